#pragma once
#include "foundation/LangCaption.h"
#include <array>

#include "foundation/FormInstance.h"
#include "match/events/EventPanel.h"

// The goal panel: the scoring side by its logo, the scorer from the side's player list with his
// picture, the minute, the options (no goal animation, penalty, own goal, bottom score, add to
// events), and SHOW or SHOW WITH PICTURE to the goal board, or in the chroma-key mode (status
// 2) to the chroma-key board's goal overlay. Settings: section BOARD_GOAL of kx_open.ini.
class frmCP_I_Goal : public EventPanel, public FormInstance<frmCP_I_Goal, kEventPanelRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Goal, kEventPanelRules>;

 public:
  FlatLabel* lblTime = nullptr;
  FlatEdit* fe_Min = nullptr;
  FlatCheckBox* cNA = nullptr;   // no goal animation
  FlatCheckBox* cPT = nullptr;   // penalty goal
  FlatCheckBox* cOG = nullptr;   // own goal
  FlatCheckBox* cA2E = nullptr;  // add to events
  FlatCheckBox* cSbS = nullptr;  // bottom score strip
  std::array<zCommand*, 2> zCmd{};  // 0 SHOW, 1 SHOW WITH PICTURE

  // id is taken as the side and at once replaced by the home side; team is the title; status
  // 2 the chroma-key mode, anything else the normal mode.
  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  void LoadFormDefaults() override;
  // Records the goal in the events list and the side's history.
  void Add2Event();

  // Handlers.
  void ai_logo_Click(int index) override;
  void cmbPlayer_Click();
  void cPT_Click();
  void cOG_Click();
  void zCmd_Click(int index);
  void ai_windows_Click(int index) override;

 protected:
  void ClosePanel() override { unload(); }

 private:
  frmCP_I_Goal();
  void Form_Load();
};
