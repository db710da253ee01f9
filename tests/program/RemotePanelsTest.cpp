// The phone's commands that switch a tab or the board kind, run on the real program: after each,
// the panel in front of the main window is the one the command stands for, and the tab bar lights
// that panel's tab and no other, also once the board window it started is on the screen (that the keyboard stays with the main window meanwhile is
// followed on a real X display, x11/KeyboardStaysTest: this platform activates every window shown).
#include <QApplication>
#include <QPointer>

#include "adscreen/frmCPBoardAd.h"
#include "boards/windows/BoardWindow.h"
#include "controls/zCommand.h"
#include "design/frmCPSettings.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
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
    QWidget* (*panel)();
    int displayType;
    int tab;               // the tab of that panel
    bool startsBoard;      // the command starts a board window
  } cases[] = {
      {"cmd=start_playlist_ad_screen", [] { return static_cast<QWidget*>(frmCPBoardAd::get()); }, 1, 4, true},
      {"cmd=start_playlist_ad_screen&value=2", [] { return static_cast<QWidget*>(frmCPBoardAd::get()); }, 1, 4, false},
      {"cmd=click&value=st", [] { return static_cast<QWidget*>(frmCPBoard::get()); }, 0, 0, true},
      {"cmd=start_playlist", [] { return static_cast<QWidget*>(frmCPMediaPlayer::get()); }, 0, 1, false},
      {"cmd=click&value=sp", [] { return static_cast<QWidget*>(frmCPBoard::get()); }, 3, 0, true},
      {"cmd=click&value=ad", [] { return static_cast<QWidget*>(frmCPBoard::get()); }, 1, 0, true},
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
      ASSERT_EQ(frontPanel(), from == 3 ? static_cast<QWidget*>(frmCPStats::get()) : frmCPSettings::get());
      ASSERT_EQ(litTabs(), QList<int>{from});
      remote::server().Commands.Timer_Request_Timer();
      remote::server().Commands.ParseGet(QStringLiteral("pin=804179&") + c.query);
      if (c.startsBoard) EXPECT_TRUE(waitUntil([] { return boardOnScreen(); }, 10000)) << "no board window came on the screen";
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      EXPECT_EQ(modMain::DisplayType, c.displayType);
      EXPECT_EQ(frontPanel(), c.panel()) << (frontPanel() ? frontPanel()->metaObject()->className() : "none");
      EXPECT_EQ(litTabs(), QList<int>{c.tab});
    }
}
