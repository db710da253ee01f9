// The phone's commands that switch a tab or the board kind, run on the real program: after each,
// the panel in front of the main window is the one the command stands for (a board kind alone
// leaves the operator's panel in front, whatever he typed there), and the tab bar lights
// that panel's tab and no other, also once the board window it started is on the screen (that the keyboard stays with the main window meanwhile is
// followed on a real X display, x11/KeyboardStaysTest: this platform activates every window shown).
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "adscreen/frmCPBoardAd.h"
#include "boards/windows/BoardWindow.h"
#include "controls/zCommand.h"
#include "design/frmCPSettings.h"
#include "foundation/modMain.h"
#include "info/frmCPInfo.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "match/events/frmCP_I_Goal.h"
#include "platform/FlatEdit.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/Palette.h"
#include "remote/RemoteServer.h"
#include "stats/frmCPStats.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

namespace {

// The panel the operator sees: the one at the middle of the main window's panel area.
QWidget* frontPanel() {
  QWidget* area = MDIMain::get()->ClientArea();
  QWidget* at = area->childAt(area->rect().center());
  while (at && at->parentWidget() != area) at = at->parentWidget();
  return at;
}

// Whether a board window stands on the screen with its show timer run.
bool boardOnScreen() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* board = qobject_cast<BoardWindow*>(top); board && board->isVisible() && !board->TimerBeforeShow.isActive())
      return true;
  return false;
}

}  // namespace

class RemotePanelsTest : public ProgramTest {};

TEST_F(RemotePanelsTest, EachCommandLeavesItsPanelInFront) {
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  modMain::RemotePin = "804179";
  MDIMain* main = MDIMain::get();
  // The board of the start is on the screen; the main window has the keyboard.
  ASSERT_TRUE(waitUntil([main] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 10000));
  ASSERT_EQ(modMain::DisplayType, 0);

  struct Case {
    const char* query;
    QWidget* (*panel)();   // nullptr: the panel in front before
    int displayType;
    int tab;               // the tab of that panel (-1: the tab lit before)
    bool startsBoard;      // the command starts a board window
  } cases[] = {
      {"cmd=start_playlist_ad_screen", [] { return static_cast<QWidget*>(frmCPBoardAd::get()); }, 1, 4, true},
      {"cmd=start_playlist_ad_screen&value=2", [] { return static_cast<QWidget*>(frmCPBoardAd::get()); }, 1, 4, false},
      {"cmd=click&value=st", nullptr, 0, -1, true},
      {"cmd=start_playlist", [] { return static_cast<QWidget*>(frmCPMediaPlayer::get()); }, 0, 1, false},
      {"cmd=click&value=sp", nullptr, 3, -1, true},
      {"cmd=click&value=ad", nullptr, 1, -1, true},
      {"cmd=match", [] { return static_cast<QWidget*>(frmCPBoard::get()); }, 1, 0, false},
  };
  const auto litTabs = [main] {
    QList<int> lit;
    for (int i = 0; i < 6; ++i)
      if (main->zCommand[i]->BackColor() != Palette::TabGreen) lit << i;
    return lit;
  };
  for (const Case& c : cases)
    for (int from : {3, 5}) {
      SCOPED_TRACE(QString("%1 from tab %2").arg(c.query).arg(from).toStdString());
      // Each command finds the statistics or the settings panel in front; the playlist lock is free.
      main->zCommand_Click(from);
      QWidget* const fromPanel = from == 3 ? static_cast<QWidget*>(frmCPStats::get()) : frmCPSettings::get();
      ASSERT_EQ(frontPanel(), fromPanel);
      ASSERT_EQ(litTabs(), QList<int>{from});
      remote::server().Commands.Timer_Request_Timer();
      remote::server().Commands.ParseGet(QStringLiteral("pin=804179&") + c.query);
      if (c.startsBoard) EXPECT_TRUE(waitUntil([] { return boardOnScreen(); }, 10000)) << "no board window came on the screen";
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      EXPECT_EQ(modMain::DisplayType, c.displayType);
      EXPECT_EQ(frontPanel(), c.panel ? c.panel() : fromPanel)
          << (frontPanel() ? frontPanel()->metaObject()->className() : "none");
      EXPECT_EQ(litTabs(), QList<int>{c.tab < 0 ? from : c.tab});
    }
}

// The operator types a goal's minute when a phone switches the board kind: the goal panel stays
// in front with the minute typed and the keyboard in its field, the INFO tab lit, while the new
// kind's board comes on the stadium screen.
TEST_F(RemotePanelsTest, ABoardKindFromThePhoneLeavesTheGoalBeingTypedInFront) {
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  modMain::RemotePin = "804179";
  MDIMain* main = MDIMain::get();
  ASSERT_TRUE(waitUntil([main] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 10000));
  main->zCommand_Click(2);
  frmCPInfo::get()->zCmd_Click(4);
  frmCP_I_Goal* goal = frmCP_I_Goal::get();
  ASSERT_EQ(frontPanel(), goal);
  goal->fe_Min->setFocus();
  ASSERT_TRUE(waitUntil([goal] { return goal->fe_Min->hasFocus(); }, 5000));
  goal->fe_Min->selectAll();
  QTest::keyClicks(goal->fe_Min, "37");
  for (const char* kind : {"sp", "ad", "st"}) {
    SCOPED_TRACE(kind);
    remote::server().Commands.Timer_Request_Timer();
    remote::server().Commands.ParseGet(QStringLiteral("pin=804179&cmd=click&value=") + kind);
    EXPECT_TRUE(waitUntil([] { return boardOnScreen(); }, 10000)) << "no board window came on the screen";
    QCoreApplication::processEvents();
    EXPECT_EQ(frontPanel(), goal) << (frontPanel() ? frontPanel()->metaObject()->className() : "none");
    EXPECT_EQ(goal->fe_Min->text(), "37");
    // The field that takes the main window's keys (this platform activates the board window shown).
    EXPECT_EQ(main->focusWidget(), goal->fe_Min);
    EXPECT_EQ(main->MarkedTab(), 2);
  }
  EXPECT_EQ(modMain::DisplayType, 0);
}
