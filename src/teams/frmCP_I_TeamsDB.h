#pragma once
#include "foundation/FormInstance.h"
#include "teams/PlayerListPanel.h"

// The player list of one stored team: the player-list panel over the TBL_PLAYER rows of the
// team whose id StartForm keeps in the form's Tag. Add Row, Delete Row and SAVE CHANGES only.
class frmCP_I_TeamsDB : public PlayerListPanel, public FormInstance<frmCP_I_TeamsDB> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_TeamsDB>;

 public:
  // Opens (or reuses) the panel for team id: team becomes the title; status has no effect.
  void StartForm(const QString& id, const QString& team, int status);
  // The shown team's id as stored in Tag (0 when it is no number).
  qint64 TeamId() const;

 protected:
  bool ReadRows(QList<PlayerListRow>& rows) override;
  bool WriteRows(const QList<PlayerListRow>& rows) override;
  void ClosePanel() override;

 private:
  frmCP_I_TeamsDB();
  QString m_tag;
};
