#pragma once
#include "foundation/LangCaption.h"
#include <array>

#include "foundation/FormInstance.h"
#include "match/events/EventPanel.h"

// The card panel, for a yellow ("Y") or a red ("R") card: the side by its logo, the player from
// the side's player list with his picture, and SHOW or SHOW WITH PICTURE to the card board, or
// in the chroma-key mode (status 2) to the chroma-key board's card overlay. Add to Events shows
// the minute row and records the card. Settings: section BOARD_CARD of kx_open.ini. The colours
// and Tag of the player row's caption lbl_in carry the card kind.
class frmCP_I_Card : public EventPanel, public FormInstance<frmCP_I_Card, kEventPanelRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Card, kEventPanelRules>;

 public:
  FlatLabel* lblTime = nullptr;
  FlatEdit* fe_Min = nullptr;
  FlatCheckBox* cA2E = nullptr;  // add to events; shows the minute row
  FlatCheckBox* cSbS = nullptr;  // bottom score strip
  std::array<zCommand*, 2> zCmd{};  // 0 SHOW, 1 SHOW WITH PICTURE

  // id: the card kind "Y" or "R"; team: the title; status 2 the chroma-key mode.
  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  void LoadFormDefaults() override;
  // Records the card in the events list and the side's history.
  void Add2Event();

  // Handlers.
  void ai_logo_Click(int index) override;
  void cmbPlayer_Click();
  void cA2E_Click();
  void zCmd_Click(int index);
  void ai_windows_Click(int index) override;

 protected:
  void ClosePanel() override { unload(); }

 private:
  frmCP_I_Card();
  void Form_Load();
};
