/*
 * Edits the players of one stored team: the shared panel handles the grid, while this class links
 * its reading and writing to TeamDatabase through the team id kept by StartForm.
 */
#include "teams/frmCP_I_TeamsDB.h"

#include <QLabel>

#include "match/MDIMain.h"
#include "platform/Palette.h"
#include "platform/database/Database.h"
#include "teams/TeamDatabase.h"

frmCP_I_TeamsDB::frmCP_I_TeamsDB() : PlayerListPanel(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCP_I_TeamsDB"));
  DropListCommands();
  FillColour(pBack, Palette::Blue);
}

void frmCP_I_TeamsDB::StartForm(const QString& id, const QString& team, int) {
  lTitle->setText(team);
  // Must be set before GetData, since ReadRows finds the team through it.
  m_tag = id;
  show();
  raise();
  GetData();
}

qint64 frmCP_I_TeamsDB::TeamId() const { return static_cast<qint64>(db::val(m_tag)); }

bool frmCP_I_TeamsDB::ReadRows(QList<PlayerListRow>& rows) { return TeamDatabase::ReadPlayers(TeamId(), rows); }

bool frmCP_I_TeamsDB::WriteRows(const QList<PlayerListRow>& rows) {
  return TeamDatabase::WritePlayers(TeamId(), rows);
}

void frmCP_I_TeamsDB::ClosePanel() { unload(); }
