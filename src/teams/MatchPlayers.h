#pragma once
#include <QList>
#include <QString>

#include "foundation/interfaces/ITeams.h"
#include "teams/PlayerListPanel.h"

// The match player lists of both sides in TBL_MATCH_PLAYER. horv is the side letter ("H" home,
// "V" guest) followed by the section's suffix: "" players, "B" substitutes, "O" other players,
// "A" trainer. imgpath holds the show picture, imgpath2 the event picture.
namespace MatchPlayers {

// The horv code of a side ("H" or "V") and a section ("P", "S", "O", "T"); "" for another section.
QString horvOf(const QString& side, const QString& section);
// The section of a horv code ("HB" -> "S"); "" when it is none of the codes.
QString sectionOf(const QString& horv);

// The side's rows in list order (by id). False when the read failed (Err holds why).
bool Read(const QString& side, QList<PlayerListRow>& rows);
// Replaces the side's rows by rows, in their order, in one transaction: on failure the old rows
// stay and Err holds why.
bool Write(const QString& side, const QList<PlayerListRow>& rows);
// Deletes the side's rows. False on failure.
bool DeleteSide(const QString& side);
// Stores the side's stored rows as a new team of TBL_TEAM named name (trimmed) with its players
// in TBL_PLAYER, the picture columns crossed; all or nothing. The new team's id, 0 on failure.
qint64 SaveToTeamDB(const QString& side, const QString& name);
// The players a picker offers: the side's players (also without a shirt number) and the
// substitutes with one, by number.
QList<MatchPlayer> PickerPlayers(const QString& side, bool* ok = nullptr);

}  // namespace MatchPlayers
