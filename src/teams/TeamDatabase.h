#pragma once
#include <QList>
#include <QString>

#include "teams/PlayerListPanel.h"

// The stored teams (TBL_TEAM) and their players (TBL_PLAYER, linked by id_team). A stored player
// keeps the event picture in imgpath and the show picture in imgpath2, the reverse of
// TBL_MATCH_PLAYER: every copy between the tables crosses them. Every change that takes more
// than one statement runs in one transaction, so a failure leaves the tables as they were.
// Failures give false (or 0) and leave their cause in Err.
namespace TeamDatabase {

struct Team {
  qint64 id = 0;
  QString name;
};

// Every stored team in the database's own order.
bool ReadTeams(QList<Team>& teams);
// The name of team id; "" when there is none.
QString TeamName(qint64 id);
// A new team named name (as given): its id, 0 on failure.
qint64 AddTeam(const QString& name);
// Renames team id: id, or -id on failure (also when there is no such team).
qint64 RenameTeam(qint64 id, const QString& name);
// Deletes team id and all its players, together or not at all.
bool DeleteTeam(qint64 id);

// The players of team id in the database's order, as list rows (section from duty by
// MatchSection, so no stored player is hidden from the list or lost by its next save).
bool ReadPlayers(qint64 teamId, QList<PlayerListRow>& rows);
// Replaces the players of team id by rows, all or nothing.
bool WritePlayers(qint64 teamId, const QList<PlayerListRow>& rows);

// The section a stored duty is taken into for the match: "P", "S", "O", "T" as they are (any
// case); any other duty counts as other players ("O"), so the row lands in the side's list
// where the operator sees it and is replaced with the side next time.
QString MatchSection(const QString& duty);
// Replaces the match players of side "H" or "V" by the players of team id, pictures crossed,
// all or nothing. False for another side or a failure.
bool TakeAsSide(qint64 teamId, const QString& side);

}  // namespace TeamDatabase
