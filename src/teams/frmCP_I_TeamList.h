#pragma once
#include "foundation/LangCaption.h"
#include "foundation/FormInstance.h"
#include "teams/PlayerListPanel.h"

// The match player list of one side, chosen when it is opened (the title only names it). Rows live
// in TBL_MATCH_PLAYER.
class frmCP_I_TeamList : public PlayerListPanel, public FormInstance<frmCP_I_TeamList> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_TeamList>;

 public:

  // Opens the panel for one side: status 2 the visitors', any other the home side; team becomes
  // the title; id has no effect here.
  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  // "H" for the home side, "V" for the visitors'.
  QString Side() const;
  // Stores the side's saved list as a new team; tells the operator how it went.
  void SaveList2TeamDB(const QString& sTeamName);

 protected:
  bool ReadRows(QList<PlayerListRow>& rows) override;
  bool WriteRows(const QList<PlayerListRow>& rows) override;
  void ClosePanel() override;
  void DeleteAll() override;
  void SaveToTeams() override;

 private:
  frmCP_I_TeamList();
  bool guest_ = false;
};
