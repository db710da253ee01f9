// The phone's commands run on the real program leave the operator where he is: the panel in front
// of the main window, the tab lit and the field with the keyboard stay his, also once the board
// window a command started is on the screen (that the keyboard stays with the main window
// meanwhile is followed on a real X display, x11/KeyboardStaysTest: this platform activates every
// window shown), while the match panel's fields show what the phone changed.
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
#include "match/FlatTextBox.h"
#include "match/frmCPBoard.h"
#include "match/events/frmCP_I_Goal.h"
#include "platform/FlatEdit.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/Palette.h"
#include "remote/RemoteServer.h"
#include "foundation/modINI.h"
#include "remote/frmCP_S_Remote.h"
#include "stats/frmCPStats.h"
#include "support/PhoneRequest.h"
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

TEST_F(RemotePanelsTest, EachCommandLeavesTheOperatorsPanelInFront) {
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  modMain::RemotePin = "804179";
  MDIMain* main = MDIMain::get();
  // The board of the start is on the screen; the main window has the keyboard.
  ASSERT_TRUE(waitUntil([main] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 10000));
  ASSERT_EQ(modMain::DisplayType, 0);

  struct Case {
    const char* query;
    int displayType;
    bool startsBoard;  // the command starts a board window
  } cases[] = {
      {"cmd=start_playlist_ad_screen", 1, true},
      {"cmd=start_playlist_ad_screen&value=2", 1, false},
      {"cmd=click&value=st", 0, true},
      {"cmd=start_playlist", 0, false},
      {"cmd=set_home_score_up", 0, false},
      {"cmd=set_chronometer&value=play", 0, false},
      {"cmd=set_chronometer&value=stop", 0, false},
      {"cmd=click&value=sp", 3, true},
      {"cmd=click&value=ad", 1, true},
      {"cmd=match", 1, false},
      {"cmd=clear_events_history", 1, false},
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
      EXPECT_EQ(frontPanel(), fromPanel) << (frontPanel() ? frontPanel()->metaObject()->className() : "none");
      EXPECT_EQ(litTabs(), QList<int>{from});
    }
}

// The operator opens REMOTE CONTROL from the match panel and types a new PIN while phones send
// every command of the table through the server: the panel stays in front with the keyboard in
// its PIN field, each digit typed lands there, nothing he typed is lost, and the save stores the
// PIN he typed; meanwhile the match panel's fields show each change the phones made.
TEST_F(RemotePanelsTest, TheOperatorTypesAPinInRemoteControlWhilePhonesSendEveryCommand) {
  ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote("804179", "10"));
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  MDIMain* main = MDIMain::get();
  ASSERT_TRUE(waitUntil([main] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 10000));
  const quint16 port = remote::server().Sck.LocalPort();
  ASSERT_NE(port, 0);
  frmCPBoard* board = frmCPBoard::get();
  board->ai_remote_Click();
  frmCP_S_Remote* settings = frmCP_S_Remote::get();
  ASSERT_EQ(frontPanel(), settings);
  settings->fe_PIN->setFocus();
  ASSERT_TRUE(waitUntil([&] { return settings->fe_PIN->hasFocus(); }, 5000));
  settings->fe_PIN->selectAll();
  QTest::keyClicks(settings->fe_PIN, "2");

  // A phone's request through the server, answered once what it did is done; each from a phone
  // of its own (a phone's next tap within half a second is a double tap).
  int phones = 0;
  const auto phone = [port, &phones](const QByteArray& query) {
    return phoneExchange(QStringLiteral("127.0.1.%1").arg(++phones), port,
                         "GET /api.html?pin=804179&" + query + "$ HTTP/1.1\r\n\r\n", 30000);
  };
  const struct {
    const char* query;
    int field;  // the match panel's field that shows the change (-1: none)
    const char* shown;
  } commands[] = {
      {"cmd=set_home_team&value=North_End", frmCPBoard::kHomeName, "North\r\nEnd"},
      {"cmd=set_guest_team&value=South", frmCPBoard::kGuestName, "South"},
      {"cmd=set_home_score&value=3", frmCPBoard::kHomeScore, "3"},
      {"cmd=set_guest_score&value=2", frmCPBoard::kGuestScore, "2"},
      {"cmd=set_home_score_up", frmCPBoard::kHomeScore, "4"},
      {"cmd=set_guest_score_down", frmCPBoard::kGuestScore, "1"},
      {"cmd=set_home_score_down", frmCPBoard::kHomeScore, "3"},
      {"cmd=set_guest_score_up", frmCPBoard::kGuestScore, "2"},
      {"cmd=line_text_1&value=Next_match", frmCPBoard::kLine1, "Next\r\nmatch"},
      {"cmd=line_text_2&value=Cup", frmCPBoard::kLine2, "Cup"},
      {"cmd=set_chronometer&value=12:34", frmCPBoard::kClock, "12:34"},
      {"cmd=set_chronometer&value=!!3", frmCPBoard::kAddedTime, "+3"},
      {"cmd=click&value=second_half", -1, ""},
      {"cmd=click&value=show_clock", -1, ""},
      {"cmd=click&value=show_added", -1, ""},
      {"cmd=set_chronometer&value=play", -1, ""},
      {"cmd=click&value=playpause", -1, ""},
      {"cmd=set_chronometer&value=stop", frmCPBoard::kClock, "00:00"},
      {"cmd=click&value=first_half", -1, ""},
      {"cmd=click&value=stop", -1, ""},
      {"cmd=clear_events_history", frmCPBoard::kHomeEvents, ""},
      {"cmd=volume&value=0", -1, ""},
      {"cmd=start_playlist&value=1", -1, ""},
      {"cmd=click&value=sp", -1, ""},
      {"cmd=start_playlist_ad_screen&value=1", -1, ""},
      {"cmd=click&value=st", -1, ""},
      {"cmd=match", -1, ""},
  };
  QString typed = QStringLiteral("2");
  for (const auto& c : commands) {
    SCOPED_TRACE(c.query);
    remote::server().Commands.Timer_Request_Timer();
    const QByteArray reply = phone(c.query);
    EXPECT_TRUE(reply.contains("<html>!")) << reply.constData();
    if (c.field >= 0) EXPECT_EQ(board->txt_team[c.field]->Text(), QString::fromUtf8(c.shown));
    QCoreApplication::processEvents();
    EXPECT_EQ(frontPanel(), settings) << (frontPanel() ? frontPanel()->metaObject()->className() : "none");
    EXPECT_EQ(main->MarkedTab(), 0);
    EXPECT_EQ(main->focusWidget(), settings->fe_PIN);
    EXPECT_EQ(settings->fe_PIN->text(), typed);
    // The operator's next key: a digit while the field has room, then one taken back.
    if (typed.size() < 5) {
      QTest::keyClicks(settings->fe_PIN, "2");
      typed += QLatin1Char('2');
    } else {
      QTest::keyClick(settings->fe_PIN, Qt::Key_Backspace);
      typed.chop(1);
    }
    EXPECT_EQ(settings->fe_PIN->text(), typed);
  }
  ASSERT_FALSE(settings->ai_Save->isHidden());
  settings->ai_Save_Click();
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Password"), typed);
  EXPECT_EQ(modMain::RemotePin, typed);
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
