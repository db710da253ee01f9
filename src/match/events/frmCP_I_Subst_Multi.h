#pragma once
#include "foundation/LangCaption.h"
#include <array>

#include "foundation/FormInstance.h"
#include "match/events/EventPanel.h"

class FlexGrid;

// The multiple-substitution panel: several substitutions of one side collected as pairs (the
// player coming on, the player going off) with Add to List, and SHOW to the
// multiple-substitution board with all of them. The list lives only while the panel does; every
// start and every side change empty it. Settings: section BOARD_MULTI of kx_open.ini.
class frmCP_I_Subst_Multi : public EventPanel, public FormInstance<frmCP_I_Subst_Multi, kEventPanelRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Subst_Multi, kEventPanelRules>;

 public:
  static constexpr qint64 kRepeatRed = 255;

  FlatLabel* lbl_out = nullptr;
  FlatComboBox* cmbPlayer1 = nullptr;  // going off
  FlexGrid* fgList = nullptr;          // one pair per row: column 0 coming on, 1 going off
  ImageControl* pDel = nullptr;        // the delete marker at the selected row
  std::array<zCommand*, 3> zCmd{};     // 0 SHOW, 2 Add to List (1 unused)

  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  void LoadFormDefaults() override;
  // The rows of the players coming on and going off, as the board places them.
  QString GetInPlayers() const;
  QString GetOutPlayers() const;

  // The text colour of a player list: normal, or red after Add to List found its pick taken.
  static qint64 ListColour(const FlatComboBox* list);

  // Handlers.
  void ai_logo_Click(int index) override;
  void cmbPlayer_Click(int list);
  void fgList_RowColChange();
  void pDel_Click();
  void zCmd_Click(int index);
  void ai_windows_Click(int index) override;

 protected:
  void ClosePanel() override { unload(); }

 private:
  frmCP_I_Subst_Multi();
  void Form_Load();
  QString Rows(int column, bool in) const;
  static void SetListColour(FlatComboBox* list, bool red);
};
