#include "match/MatchSubsystem.h"

#include "controls/zCommand.h"
#include "foundation/frmSplash.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"

namespace {

// The fifth tab shows "Ad" or "CK" with the board that owns it (board switching sets it).
struct MainWindow final : IMainWindow {
  void SelectToTab(int index) override { MDIMain::get()->SelectToTab(index); }
  void SetFifthTabText(const QString& text) override { fifthTab()->setText(text); }
  void SetFifthTabTag(const QString& tag) override { fifthTab()->Tag = tag; }
  void ShowFifthTab() override { fifthTab()->show(); }
  void HideFifthTab() override { fifthTab()->hide(); }

 private:
  static zCommand* fifthTab() { return MDIMain::get()->zCommand[4]; }
};

struct MatchPanel final : IMatchPanel {
  void Show() override { frmCPBoard::get()->ShowPanel(); }
  // A panel that is not loaded starts with the idle look anyway: no need to load it for this.
  void ResetSendLook() override {
    if (frmCPBoard::isLoaded()) frmCPBoard::get()->ResetSendLook();
  }
};

}  // namespace

namespace match {

void init() {
  static MainWindow mainWindow;
  static MatchPanel matchPanel;
  subsystem::provide<IMainWindow>(&mainWindow);
  subsystem::provide<IMatchPanel>(&matchPanel);
  frmSplash::setStartSequence([] { MDIMain::get()->StartForm(); });
}

}  // namespace match
