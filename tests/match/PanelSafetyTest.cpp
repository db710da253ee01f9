#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

#include "foundation/Notice.h"
#include "boards/windows/frmBoard.h"
#include "controls/frmGuard.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/ImageControl.h"

namespace {

using namespace MatchState;

// The match panel as the operator meets it in the running program: the main window shown, the
// panel in front, real presses and the real timers.
class PanelSafetyTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    MatchPanelTest::SetUp();
    p = panel();
    main = MDIMain::get();
  }
  void showMainWindow() {
    main->move(300, 200);
    main->show();
    p->ShowPanel();
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }
  QString saved(const char* key) { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", key); }
  void makeIniReadOnly() {
    writeIni("kx_open.ini", "[BOARD]\nHome=Before\n");
    QFile::setPermissions(modINI::OpenIniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  frmCPBoard* p = nullptr;
  MDIMain* main = nullptr;
};

TEST_F(PanelSafetyTest, TheMatchIsSavedAFewSecondsAfterTheLastChange) {
  EXPECT_FALSE(p->TimerSave.isActive());  // restoring the last match is no change
  set(HomeName, "Northbridge\r\nUnited");
  set(GuestEvents, "[@] 12'");
  EXPECT_TRUE(p->TimerSave.isActive());
  EXPECT_LE(p->TimerSave.interval(), 5000);
  EXPECT_EQ(saved("Home"), "");  // not at every keystroke
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved("Home") == QString::fromUtf8("Northbridge¨United"); }, 15000));
  EXPECT_EQ(saved("Guest Scorer"), "[@] 12'");
  EXPECT_EQ(saved("Display Type"), "0");

  // Logos and the board kind count as changes too; the shoot-out saves nothing over the match.
  set(HomeLogo, path("kx_common/images/logos/none.png"));
  EXPECT_TRUE(p->TimerSave.isActive());
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Home Logo"), path("kx_common/images/logos/none.png"));
  p->zCommand_Click(4);
  p->ai_penalty_Click(0);
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Home"), QString::fromUtf8("Northbridge¨United"));
}

TEST_F(PanelSafetyTest, AFailingSaveIsToldOncePerSaveAndOncePerRunOfAutosaves) {
  makeIniReadOnly();
  set(HomeName, "Northbridge");
  // Autosaves that keep failing tell the operator once, not every few seconds.
  p->TimerSave_Timer();
  p->TimerSave_Timer();
  EXPECT_EQ(Notice::told().size(), 1);
  // The close: one message for the whole save (the notice that stands says it already), and the
  // file as it was.
  frmCPBoard::unload();
  EXPECT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(saved("Home"), "Before");
  dialogs.expectAllAnswered();
}

// A save that failed is tried again every few seconds until it goes through, without asking the
// operator again; once it went through, the next failure is told again.
TEST_F(PanelSafetyTest, AFailedSaveIsTriedAgainUntilItGoesThrough) {
  // The save timer fires once: it is no longer running when its handler saves.
  const auto fire = [&] {
    p->TimerSave.stop();
    p->TimerSave_Timer();
  };
  makeIniReadOnly();
  set(HomeName, "Northbridge");
  fire();
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(p->TimerSave.isActive()) << "no second try";
  EXPECT_LE(p->TimerSave.interval(), 5000);
  fire();
  EXPECT_TRUE(p->TimerSave.isActive());
  EXPECT_EQ(Notice::told().size(), 1);

  // Writable again (room freed on the disk): the panel's own timer saves the match, and stops.
  QFile::setPermissions(modINI::OpenIniPath(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(QTest::qWaitFor([&] { return saved("Home") == "Northbridge"; }, 15000));
  EXPECT_FALSE(p->TimerSave.isActive());

  // The operator closed the notice; the next failure is told again.
  Notice::closeAll();
  Notice::clearTold();
  makeIniReadOnly();
  set(HomeName, "Eastbridge");
  fire();
  EXPECT_EQ(Notice::told().size(), 1);
  QFile::setPermissions(modINI::OpenIniPath(), QFile::ReadOwner | QFile::WriteOwner);
  dialogs.expectAllAnswered();
}

TEST_F(PanelSafetyTest, QuestionsStandOverTheMainWindowNotTheStadiumScreen) {
  showMainWindow();
  QRect shownAt;
  whileGuard([&] {
    shownAt = frmGuard::get()->geometry();
    frmGuard::get()->zCmdNo_Click();
  });
  main->ai_title_Click(2);  // the close button asks first
  const QRect panelArea(main->ClientArea()->mapToGlobal(QPoint(0, 0)), main->ClientArea()->size());
  EXPECT_EQ(shownAt, panelArea);
  EXPECT_TRUE(ended.empty());
}

TEST_F(PanelSafetyTest, MarkerButtonPressInsertsAtTheCaretAndKeepsTheHistoryFocused) {
  showMainWindow();
  FlatTextBox* history = p->txt_team[frmCPBoard::kHomeEvents];
  set(HomeEvents, "Mara 12'");
  history->setFocus();
  history->moveCursor(QTextCursor::End);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p->ai_event[0]->isHidden(); }, 5000));
  QTest::mouseClick(p->ai_event[0], Qt::LeftButton);
  QTest::mouseClick(p->ai_event[5], Qt::LeftButton);
  EXPECT_EQ(get(HomeEvents), "Mara 12'[@][#]");
  EXPECT_TRUE(history->hasFocus());
  EXPECT_FALSE(p->ai_event[0]->isHidden());
}

TEST_F(PanelSafetyTest, AfterABoardKindClickTheKeyboardStaysWithThePanel) {
  showMainWindow();
  QList<QWindow*> focused;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, main, [&focused](QWindow* w) { focused << w; });
  p->zBoard_Click(0);
  ASSERT_TRUE(frmBoard::isLoaded());
  // The board window shows on top and never takes the keyboard, not even when asked to.
  frmBoard::get().TimerBeforeShow_Timer();
  ASSERT_TRUE(frmBoard::get().isVisible());
  frmBoard::get().activateWindow();
  QCoreApplication::processEvents();
  EXPECT_FALSE(focused.contains(frmBoard::get().windowHandle()));
  EXPECT_EQ(QGuiApplication::focusWindow(), main->windowHandle());
  p->txt_team[frmCPBoard::kHomeName]->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "Lions");
  EXPECT_EQ(get(HomeName), "Lions");
}

}  // namespace
