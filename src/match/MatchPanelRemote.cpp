#include "match/MatchPanelRemote.h"

#include "foundation/interfaces/IMatchPanel.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "match/FlatTextBox.h"
#include "controls/zCommand.h"
#include "platform/ImageControl.h"

namespace match {

namespace {

// The remote control's view of the match panel: each member forwards to the one frmCPBoard.
class MatchPanelRemote : public IMatchPanel {
 public:
  void PlayPauseStop(const QString& act) override { frmCPBoard::get()->PlayPauseStop(act); }
  void BoardClick(int index) override { frmCPBoard::get()->BoardClick(index); }
  void ClearEventHistory() override { frmCPBoard::get()->ClearEventHistory(); }
  void MainTabClick(int index) override { MDIMain::get()->zCommand_Click(index); }
  QString PlayButtonTag() override { return frmCPBoard::get()->ai_time[1]->Tag; }
  bool BoardButtonVisible(int index) override {
    frmCPBoard* board = frmCPBoard::get();
    if (index < 0 || index >= static_cast<int>(board->zBoard.size()) || !board->zBoard[index]) return false;
    return !board->zBoard[index]->isHidden();
  }
};

}  // namespace

void provideMatchPanel() {
  static MatchPanelRemote impl;
  subsystem::provide<IMatchPanel>(&impl);
}

}  // namespace match
