#include "match/MatchSubsystem.h"

#include "controls/zCommand.h"
#include "foundation/frmSplash.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "match/MDIMain.h"
#include "match/OperatorView.h"
#include "match/frmCPBoard.h"
#include "platform/ImageControl.h"

namespace {

// The fifth tab shows "Ad" or "CK" with the board that owns it (board switching sets it).
struct MainWindow final : IMainWindow {
  void SelectToTab(int index) override { MDIMain::get()->SelectToTab(index); }
  void SetFifthTabText(const QString& text) override { fifthTab()->setText(text); }
  void SetFifthTabTag(const QString& tag) override { fifthTab()->Tag = tag; }
  void ShowFifthTab() override { fifthTab()->show(); }
  void HideFifthTab() override { fifthTab()->hide(); }
  void SetTabText(int index, const QString& text) override {
    if (zCommand* tab = tabAt(index)) tab->setText(text);
  }
  void SetTabStatus(int index, const QString& text) override { SetTabText(index, text); }
  void SetTabColor(int index, qint64 color) override {
    if (zCommand* tab = tabAt(index)) tab->setColor(color);
  }
  QString TabTag(int index) override {
    zCommand* tab = tabAt(index);
    return tab ? tab->Tag : QString();
  }
  void SetTabCaptions() override { MDIMain::get()->SetTabCaptions(); }
  QWidget* ClientArea() override { return MDIMain::get()->ClientArea(); }
  std::shared_ptr<void> KeepOperatorView() override { return std::make_shared<OperatorView>(); }

 private:
  static zCommand* fifthTab() { return MDIMain::get()->zCommand[4]; }
  static zCommand* tabAt(int index) {
    const auto& tabs = MDIMain::get()->zCommand;
    return index >= 0 && index < static_cast<int>(tabs.size()) ? tabs[index] : nullptr;
  }
};

struct MatchPanel final : IMatchPanel {
  void Show() override { frmCPBoard::get()->ShowPanel(); }
  // A panel that is not loaded starts with the idle look anyway: no need to load it for this.
  void ResetSendLook() override {
    if (frmCPBoard::isLoaded()) frmCPBoard::get()->ResetSendLook();
  }
  // What the remote control's commands do on the panel.
  void PlayPauseStop(const QString& act) override { frmCPBoard::get()->PlayPauseStop(act); }
  void BoardClick(int index) override { frmCPBoard::get()->BoardClick(index); }
  void WhenBoardChosen(std::function<void(const QString&)> done) override {
    frmCPBoard::get()->WhenBoardChosen(std::move(done));
  }
  void ClearEventHistory() override { frmCPBoard::get()->ClearEventHistory(); }
  void MainTabClick(int index) override { MDIMain::get()->zCommand_Click(index); }
  void MatchTabEffects() override { MDIMain::get()->MatchTabEffects(); }
  bool SaveNow(QString* failure) override {
    if (!frmCPBoard::isLoaded()) return true;
    return frmCPBoard::get()->SaveNow(failure);
  }
  QString PlayButtonTag() override { return frmCPBoard::get()->ai_time[1]->Tag; }
  bool BoardButtonVisible(int index) override {
    frmCPBoard* board = frmCPBoard::get();
    if (index < 0 || index >= static_cast<int>(board->zBoard.size()) || !board->zBoard[index]) return false;
    return !board->zBoard[index]->isHidden();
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
