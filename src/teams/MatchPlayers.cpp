/*
 * Reads, replaces and deletes one side's rows of TBL_MATCH_PLAYER and copies them into a new
 * stored team. A row's side and section are packed into its horv code: horvOf builds the code for
 * writing, sectionOf takes the section out of it when a team is stored, and sideCondition selects
 * the four codes of a side. The functions that write in several steps run them in one transaction
 * and report through a FirstError. List order rests on the ids, so rows are inserted in the order
 * they are to be listed.
 */
#include "teams/MatchPlayers.h"

#include "platform/database/Database.h"
#include "platform/Err.h"

namespace MatchPlayers {

namespace {

// Anything but exactly "H" counts as the guests' side. The terms are joined by OR without
// brackets: a caller adding an AND has to bracket the whole condition, or the AND would bind to
// one term alone.
QString sideCondition(const QString& side) {
  const QString s = side == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("V");
  return QStringLiteral("horv='%1' OR horv='%1B' OR horv='%1A' OR horv='%1O'").arg(s);
}

}  // namespace

QString horvOf(const QString& side, const QString& section) {
  const QString s = side == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("V");
  if (section == QLatin1String("P")) return s;
  if (section == QLatin1String("S")) return s + 'B';
  if (section == QLatin1String("O")) return s + 'O';
  if (section == QLatin1String("T")) return s + 'A';
  return QString();
}

// The code is upper-cased first, so "hb" gives "S" as well.
QString sectionOf(const QString& horv) {
  const QString h = horv.toUpper();
  if (h == QLatin1String("H") || h == QLatin1String("V")) return QStringLiteral("P");
  if (h == QLatin1String("HB") || h == QLatin1String("VB")) return QStringLiteral("S");
  if (h == QLatin1String("HO") || h == QLatin1String("VO")) return QStringLiteral("O");
  if (h == QLatin1String("HA") || h == QLatin1String("VA")) return QStringLiteral("T");
  return QString();
}

bool Read(const QString& side, QList<PlayerListRow>& rows) {
  rows.clear();
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_MATCH_PLAYER WHERE ") + sideCondition(side) +
               QStringLiteral(" ORDER BY id")))
    return false;
  // The section is taken from duty, which Write fills beside horv, and is not worked out from the
  // code.
  for (; !rs.eof(); rs.moveNext())
    rows << PlayerListRow{rs.field("duty").toString(), rs.field("bnum").toString(), rs.field("nme").toString(),
                          rs.field("imgpath2").toString(), rs.field("imgpath").toString(), rs.text("id")};
  return true;
}

bool Write(const QString& side, const QList<PlayerListRow>& rows) {
  db::FirstError error;
  const bool ok = db::inTransaction([&] {
    if (!db::execute(QStringLiteral("DELETE FROM TBL_MATCH_PLAYER WHERE ") + sideCondition(side))) return error.fail();
    for (const PlayerListRow& row : rows) {
      db::Recordset rs;
      // The condition on id -1 is there to open a recordset with the table's columns for addNew,
      // not to find a row.
      if (!rs.open(QStringLiteral("SELECT * FROM TBL_MATCH_PLAYER WHERE id=-1"))) return error.fail();
      rs.addNew();
      rs.setField(QStringLiteral("horv"), horvOf(side, row.section));
      rs.setField(QStringLiteral("bnum"), row.bnum);
      rs.setField(QStringLiteral("nme"), row.nme);
      rs.setField(QStringLiteral("duty"), row.section);
      rs.setField(QStringLiteral("imgpath"), row.imgShow);
      rs.setField(QStringLiteral("imgpath2"), row.imgEvents);
      if (!rs.update()) return error.fail();
    }
    return true;
  });
  return error.report(ok);
}

bool DeleteSide(const QString& side) {
  return db::execute(QStringLiteral("DELETE FROM TBL_MATCH_PLAYER WHERE ") + sideCondition(side));
}

qint64 SaveToTeamDB(const QString& side, const QString& name) {
  db::FirstError error;
  qint64 teamId = 0;
  const bool ok = db::inTransaction([&] {
    db::Recordset team;
    if (!team.open(QStringLiteral("SELECT * FROM TBL_TEAM WHERE id=-1"))) return error.fail();
    team.addNew();
    team.setField(QStringLiteral("team"), name.trimmed());
    if (!team.update()) return error.fail();
    // Each player row below is tied to the team by this id.
    teamId = team.newId();
    team.close();

    // The match rows are read completely and their recordset is closed before the inserts begin.
    // codes runs parallel to rows: codes[i] is the horv of rows[i].
    QList<PlayerListRow> rows;
    QStringList codes;
    db::Recordset match;
    if (!match.open(QStringLiteral("SELECT * FROM TBL_MATCH_PLAYER WHERE ") + sideCondition(side) +
                    QStringLiteral(" ORDER BY id")))
      return error.fail();
    for (; !match.eof(); match.moveNext()) {
      rows << PlayerListRow{QString(), match.field("bnum").toString(), match.field("nme").toString(),
                            match.field("imgpath2").toString(), match.field("imgpath").toString(), QString()};
      codes << match.field("horv").toString();
    }
    match.close();
    for (int i = 0; i < rows.size(); ++i) {
      db::Recordset player;
      if (!player.open(QStringLiteral("SELECT * FROM TBL_PLAYER WHERE id=-1"))) return error.fail();
      player.addNew();
      player.setField(QStringLiteral("id_team"), teamId);
      player.setField(QStringLiteral("bnum"), rows[i].bnum);
      player.setField(QStringLiteral("nme"), rows[i].nme);
      // The stored teams keep the event picture in imgpath and the show picture in imgpath2.
      player.setField(QStringLiteral("imgpath"), rows[i].imgEvents);
      player.setField(QStringLiteral("imgpath2"), rows[i].imgShow);
      // A stored team has no side, so "HB" and "VB" both become "S".
      player.setField(QStringLiteral("duty"), sectionOf(codes[i]));
      if (!player.update()) return error.fail();
    }
    return true;
  });
  // teamId may already be set when a later step fails, so it is handed out only when the whole
  // transaction succeeded.
  return error.report(ok) ? teamId : 0;
}

QList<MatchPlayer> PickerPlayers(const QString& side, bool* ok) {
  const QString s = side == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("V");
  QList<MatchPlayer> players;
  db::Recordset rs;
  // Every player of the side, a starting player without a number too (listed as "(-)"), and
  // the substitutes that have a number; "-" sorts as 0, before the numbers.
  const bool fine = rs.open(QStringLiteral("SELECT * FROM TBL_MATCH_PLAYER WHERE horv='%1' OR (horv='%1B' AND bnum<>'-') "
                                           "ORDER BY VAL(bnum), id")
                                .arg(s));
  // After a failed open the list stays empty; only ok tells that from a side without players.
  for (; fine && !rs.eof(); rs.moveNext())
    players << MatchPlayer{rs.field("id").toLongLong(), rs.field("horv").toString(), rs.field("bnum").toString(),
                           rs.field("nme").toString(), rs.field("imgpath2").toString(), rs.field("imgpath").toString()};
  if (ok) *ok = fine;
  return players;
}

}  // namespace MatchPlayers
