/*
 * Reads and writes the stored teams and their players through recordsets and SQL statements. Reads
 * select whole rows and copy them field by field; inserts open a query meant to match nothing and
 * add a row to it. Deleting a team and replacing its players run inside db::inTransaction. Copying
 * a team to a match side passes the result of ReadPlayers on to MatchPlayers::Write.
 */
#include "teams/TeamDatabase.h"

#include "foundation/modDatabase.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "teams/MatchPlayers.h"

namespace TeamDatabase {

namespace {

QString idText(qint64 id) { return db::sqlNumber(id); }

}  // namespace

bool ReadTeams(QList<Team>& teams) {
  teams.clear();
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_TEAM"))) return false;
  for (; !rs.eof(); rs.moveNext()) teams << Team{rs.field("id").toLongLong(), rs.field("team").toString()};
  return true;
}

// A failed read and an unknown id both give the empty string, so the result alone cannot tell them
// apart.
QString TeamName(qint64 id) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_TEAM WHERE id=") + idText(id)) || rs.eof()) return QString();
  return rs.field("team").toString();
}

qint64 AddTeam(const QString& name) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_TEAM WHERE id=-1"))) return 0;
  rs.addNew();
  rs.setField(QStringLiteral("team"), name);
  if (!rs.update()) return 0;
  return rs.newId();
}

qint64 RenameTeam(qint64 id, const QString& name) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_TEAM WHERE id=") + idText(id))) return -id;
  // An unknown id opens without failure but yields no row, so the error is set here to give the
  // caller a cause; id 7 then returns -7.
  if (rs.eof()) {
    Err::set(3021, modDatabase::LangMessage("Msg_Team_Gone", "The team is no longer stored."));
    return -id;
  }
  rs.setField(QStringLiteral("team"), name);
  if (!rs.update()) return -id;
  return id;
}

bool DeleteTeam(qint64 id) {
  // Declared outside the lambda so that a failure noted by fail() is still at hand for report()
  // once the transaction has ended.
  db::FirstError error;
  const bool ok = db::inTransaction([&] {
    if (!db::execute(QStringLiteral("DELETE FROM TBL_TEAM WHERE id=") + idText(id))) return error.fail();
    if (!db::execute(QStringLiteral("DELETE FROM TBL_PLAYER WHERE id_team=") + idText(id))) return error.fail();
    return true;
  });
  return error.report(ok);
}

bool ReadPlayers(qint64 teamId, QList<PlayerListRow>& rows) {
  rows.clear();
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_PLAYER WHERE id_team=") + idText(teamId))) return false;
  for (; !rs.eof(); rs.moveNext())
    rows << PlayerListRow{MatchSection(rs.field("duty").toString()), rs.field("bnum").toString(), rs.field("nme").toString(),
                          rs.field("imgpath").toString(),        rs.field("imgpath2").toString(), rs.text("id")};
  return true;
}

bool WritePlayers(qint64 teamId, const QList<PlayerListRow>& rows) {
  db::FirstError error;
  const bool ok = db::inTransaction([&] {
    if (!db::execute(QStringLiteral("DELETE FROM TBL_PLAYER WHERE id_team=") + idText(teamId))) return error.fail();
    // row.id is not written: each row goes in as a new record, so ids loaded before a save must
    // not be relied on after it.
    for (const PlayerListRow& row : rows) {
      db::Recordset rs;
      if (!rs.open(QStringLiteral("SELECT * FROM TBL_PLAYER WHERE id=-1"))) return error.fail();
      rs.addNew();
      rs.setField(QStringLiteral("id_team"), teamId);
      rs.setField(QStringLiteral("bnum"), row.bnum);
      rs.setField(QStringLiteral("nme"), row.nme);
      rs.setField(QStringLiteral("duty"), row.section);
      rs.setField(QStringLiteral("imgpath"), row.imgEvents);
      rs.setField(QStringLiteral("imgpath2"), row.imgShow);
      if (!rs.update()) return error.fail();
    }
    return true;
  });
  return error.report(ok);
}

// For example " s " becomes "S", while "GK" or an empty duty becomes "O".
QString MatchSection(const QString& duty) {
  const QString d = duty.trimmed().toUpper();
  if (d == QLatin1String("P") || d == QLatin1String("S") || d == QLatin1String("O") || d == QLatin1String("T")) return d;
  return QStringLiteral("O");
}

bool TakeAsSide(qint64 teamId, const QString& side) {
  if (side != QLatin1String("H") && side != QLatin1String("V")) return false;
  QList<PlayerListRow> players;
  if (!ReadPlayers(teamId, players)) return false;
  // These ids belong to TBL_PLAYER, not to the match table, so the rows go over as new ones. A
  // team without players passes on an empty list.
  for (PlayerListRow& p : players) p.id.clear();
  // The match list keeps each picture in its own meaning: MatchPlayers::Write stores imgEvents
  // in imgpath2 and imgShow in imgpath.
  return MatchPlayers::Write(side, players);
}

}  // namespace TeamDatabase
