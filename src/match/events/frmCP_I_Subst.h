#pragma once
#include "foundation/LangCaption.h"
#include <array>

#include "foundation/FormInstance.h"
#include "match/events/EventPanel.h"

// The substitution panel: the side by its logo, the player coming on and the player going off
// from the side's player list with their pictures, and SHOW or SHOW WITH PICTURE to the
// substitution board, or in the chroma-key mode (status 2) to the chroma-key board's
// substitution overlay. Add to Events shows the minute row and appends the substitution to the
// events list (the histories take no substitutions). Settings: section BOARD_SUBST.
class frmCP_I_Subst : public EventPanel, public FormInstance<frmCP_I_Subst, kEventPanelRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Subst, kEventPanelRules>;

 public:
  FlatLabel* lbl_out = nullptr;
  FlatComboBox* cmbPlayer1 = nullptr;  // going off
  FlatLabel* lblTime = nullptr;
  FlatEdit* fe_Min = nullptr;
  FlatCheckBox* cA2E = nullptr;
  FlatCheckBox* cSbS = nullptr;
  std::array<zCommand*, 2> zCmd{};  // 0 SHOW, 1 SHOW WITH PICTURE

  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  void LoadFormDefaults() override;
  // Appends the substitution to the events list.
  void Add2Event();

  // Handlers.
  void ai_logo_Click(int index) override;
  void cmbPlayer_Click(int list);  // 0 cmbPlayer, 1 cmbPlayer1
  void cA2E_Click();
  void zCmd_Click(int index);
  void ai_windows_Click(int index) override;

 protected:
  void ClosePanel() override { unload(); }

 private:
  frmCP_I_Subst();
  void Form_Load();
};
