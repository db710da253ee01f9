// The operator's hand on the whole program while board pages load slowly (each takes 1 to 3 s,
// as on a busy machine): panels closed, tabs changed and board kinds chosen while a board that a
// panel asked for is on its way, with phones sending commands and busy processes on every core.
// Nothing crashes (the sanitized pass runs these too), and what the operator left stays: the
// match as set, and the board of the kind chosen on the screen.
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <iostream>

#include "StressSupport.h"
#include "RemoteFixture.h"
#include "remote/frmCP_S_Remote.h"
#include "controls/zCommand.h"
#include "platform/FlatCheckBox.h"
#include "platform/ImageControl.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardGoal.h"
#include "adscreen/frmBoardAd.h"
#include "chromakey/frmBoardCK.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "info/frmCPInfo.h"
#include "match/MDIMain.h"
#include "match/events/frmCP_I_Goal.h"
#include "match/frmCPBoard.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "remote/RemoteServer.h"
#include "support/PlaylistFiles.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"

namespace {

using namespace stress;

const std::string kHandPin = "611093";
// What the hand makes at the least while the phones send their commands: acts at random moments
// (half a minute's worth) and slow page loads of the boards those acts and commands ask for (a
// minute of the hand made some 120 acts and 75 loads on a busy machine).
constexpr int kHandActs = 60;
constexpr int kHandLoads = 30;

unsigned seedOf(const char* variable) {
  const unsigned seed = qEnvironmentVariableIsSet(variable) ? qgetenv(variable).toUInt() : QRandomGenerator::global()->generate();
  std::cout << "seed " << seed << " (" << variable << " repeats the run)" << std::endl;
  return seed;
}

// Each kind's board as it stands now (for a failure's message).
QString boardsNow() {
  QStringList kinds;
  for (int kind = 0; kind < 3; ++kind) {
    const BoardWindow* board = kindBoard(kind);
    kinds << (board ? QStringLiteral("kind %1: shown %2, on air %3, waiting %4, error \"%5\"")
                          .arg(kind).arg(board->isVisible()).arg(board->isOnAir()).arg(board->isWaitingToShow())
                          .arg(board->lastError())
                    : QStringLiteral("kind %1: not loaded").arg(kind));
  }
  return kinds.join(", ");
}

// The goal panel from the INFO tab, as the operator opens it.
frmCP_I_Goal* openGoalPanel() {
  MDIMain::get()->zCommand_Click(2);
  frmCPInfo::get()->zCmd_Click(4);
  return frmCP_I_Goal::isLoaded() ? frmCP_I_Goal::get() : nullptr;
}

// The ways the operator leaves the goal panel.
struct Leave {
  const char* name;
  std::function<void()> act;
};
const std::vector<Leave>& leaves() {
  static const std::vector<Leave> all = {
      {"the back arrow", [] { if (frmCP_I_Goal::isLoaded()) QTest::mouseClick(frmCP_I_Goal::get()->ai_back, Qt::LeftButton); }},
      {"Esc", [] { if (frmCP_I_Goal::isLoaded()) QTest::keyClick(frmCP_I_Goal::get(), Qt::Key_Escape); }},
      {"the INFO tab", [] { MDIMain::get()->zCommand_Click(2); }},
  };
  return all;
}

}  // namespace

class OperatorHandTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote(QString::fromStdString(kHandPin), "10"));
  }
  void TearDown() override {
    platform::WebBrowser::setLoadDelay(nullptr);
    Dialogs::setProvider(&dialogs);
    remote::server().Reset();
    ProgramTest::TearDown();
  }
  // Every page from now on takes 1 to 3 s to start loading; loads counts them.
  void slowPages(std::mt19937& random) {
    platform::WebBrowser::setLoadDelay([this, &random] {
      ++loads;
      return std::uniform_int_distribution<int>(1000, 3000)(random);
    });
  }
  // The match as the operator set it: what no close of a panel may change.
  static QStringList match() {
    QStringList values;
    for (auto f : {MatchState::HomeScore, MatchState::GuestScore, MatchState::HomeName, MatchState::GuestName})
      values << MatchState::get(f);
    return values;
  }
  int loads = 0;
};

// SHOW on the goal panel, then the panel left (its back arrow, Esc, the INFO tab) 0 to 1 s later,
// while the goal board's page is still on its way: the goal board comes on as SHOW asked, over
// the scoreboard, and the match is as it was.
TEST_F(OperatorHandTest, AGoalPanelLeftWhileItsBoardLoadsLeavesBoardAndMatchAsTheOperatorDid) {
  std::mt19937 random(seedOf("KX_HAND_SEED"));
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  ASSERT_TRUE(waitUntil([] { return kindBoard(modMain::DisplayType) && kindBoard(modMain::DisplayType)->isOnAir(); }, 30000));
  const QStringList before = match();
  slowPages(random);
  for (int round = 0; round < 6; ++round) {
    const Leave& leave = leaves()[round % leaves().size()];
    SCOPED_TRACE(leave.name);
    frmCP_I_Goal* goal = openGoalPanel();
    ASSERT_TRUE(goal);
    goal->cA2E->setValue(1);  // Add to Events: the handler goes on after the board's start
    bool left = false;
    QTimer::singleShot(std::uniform_int_distribution<int>(0, 1000)(random), [&] {
      leave.act();
      left = true;
    });
    QTest::mouseClick(goal->zCmd[0], Qt::LeftButton);  // SHOW
    ASSERT_TRUE(waitUntil([&] { return left; }, 5000));
    ASSERT_TRUE(waitUntil([] { return frmBoardGoal::isLoaded() && frmBoardGoal::get().isOnAir(); }, 30000))
        << "the goal board did not come on";
    EXPECT_TRUE(kindBoard(modMain::DisplayType) != nullptr) << "the scoreboard beneath went";
    EXPECT_EQ(match(), before);
    MDIMain::get()->zCommand_Click(0);  // MATCH: the goal board goes
    ASSERT_TRUE(waitUntil([] { return !frmBoardGoal::isLoaded(); }, 10000));
  }
}

// A phone's board switch while a flood of connections takes every element of the server (idle
// ones and slow ones, from many hosts, and wrong PINs), and another phone's tap that comes while
// the switch is on its way: the switch is answered once its board is on the stadium screen, the
// tap is answered and counted, and the same switch sent again after its connection was closed
// unanswered is told that it ran.
TEST_F(OperatorHandTest, ABoardSwitchBesideAFloodOfConnectionsIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  ASSERT_TRUE(waitUntil([] { return kindBoard(modMain::DisplayType) && kindBoard(modMain::DisplayType)->isOnAir(); }, 30000));
  remote::RemoteServer& server = remote::server();
  server.Sck.MaxElements = 24;  // a flood the size of the server, quickly
  server.ResendWindowMs = 5000;
  const quint16 port = server.Sck.LocalPort();
  // Every page from now on takes a second and a half to start loading.
  platform::WebBrowser::setLoadDelay([] { return 1500; });
  const auto request = [&](const char* from, const QByteArray& query) {
    return std::make_unique<PendingReply>(QString::fromLatin1(from), port,
                                          "GET /api.html?pin=" + QByteArray(kHandPin.c_str()) + "&" + query + "$ HTTP/1.1\r\n\r\n");
  };
  // Hosts all over the network, one connection each: idle, slow (a request that never ends) and
  // wrong PINs.
  std::vector<std::unique_ptr<QTcpSocket>> flood;
  int hosts = 0;
  const auto floodFrom = [&](int count) {
    for (int i = 0; i < count; ++i, ++hosts) {
      auto s = std::make_unique<QTcpSocket>();
      s->bind(QHostAddress(QStringLiteral("127.0.%1.%2").arg(60 + hosts / 250).arg(1 + hosts % 250)));
      s->connectToHost(QHostAddress::LocalHost, port);
      if (hosts % 3 == 1) s->write("GET /api.html?pin=80");
      if (hosts % 3 == 2) s->write("GET /api.html?pin=000000&cmd=match$ HTTP/1.1\r\n\r\n");
      flood.push_back(std::move(s));
    }
  };
  const auto flooded = [&](int ms) {
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
      floodFrom(6);
      waitUntil([] { return false; }, 50);
    }
  };
  const auto answered = [](const std::unique_ptr<PendingReply>& r) {
    const bool closed = r->done();  // (collects what came)
    return closed && !r->reply.isEmpty();
  };

  for (const char* kind : {"sp", "ad", "st"}) {
    SCOPED_TRACE(kind);
    const int guestBefore = MatchState::get(MatchState::GuestScore).toInt();
    auto choice = request("127.0.0.4", QByteArray("cmd=click&value=") + kind);
    ASSERT_TRUE(waitUntil([&] { return frmCP_S_Remote::get()->LogText().contains(QLatin1String("value=") + kind); }, 10000));
    auto tap = request("127.0.0.5", "cmd=set_guest_score_up");
    flooded(1000);
    ASSERT_TRUE(waitUntil([&] { return answered(choice) & answered(tap); }, 30000))
        << "choice: " << choice->reply.constData() << "; tap: " << tap->reply.constData();
    EXPECT_TRUE(choice->reply.endsWith("<html>!click</html>")) << choice->reply.constData();
    EXPECT_TRUE(tap->reply.endsWith("<html>!set_guest_score_up</html>")) << tap->reply.constData();
    EXPECT_EQ(MatchState::get(MatchState::GuestScore), QString::number(guestBefore + 1));
    for (auto& s : flood) s->abort();
    flood.clear();
  }
  // The same switch sent again after its first connection was closed with no reply (the browser
  // does so): it waits for the first's board and is told it ran; the board kind switched once.
  auto first = request("127.0.0.4", "cmd=click&value=sp");
  ASSERT_TRUE(waitUntil([&] { return frmCP_S_Remote::get()->LogText().count(QLatin1String("value=sp")) >= 2; }, 10000));
  first->socket.abort();
  auto again = request("127.0.0.4", "cmd=click&value=sp");
  ASSERT_TRUE(waitUntil([&] { return answered(again); }, 30000)) << again->reply.constData();
  EXPECT_TRUE(again->reply.endsWith("<html>!click</html>")) << again->reply.constData();
  EXPECT_EQ(modMain::DisplayType, 3);
  platform::WebBrowser::setLoadDelay(nullptr);
}

// Clicks through the real panels at random moments until the phones are done (KX_HAND_SECONDS at
// the most): SHOW and leaving the goal panel, tabs, board kinds, the ad screen, the chroma-key
// board, media play and stop, while every page loads slowly, two phones tap the score and one
// switches board kinds, and busy processes load every core. Afterwards the board of the kind
// chosen last comes on, and each score is the taps its phone was answered for.
// (A suite of its own: it runs as an entry of its own, apart from the suites of remote_tests_web.)
class OperatorHandStressTest : public OperatorHandTest {};

TEST_F(OperatorHandStressTest, TheOperatorsHandWhileBoardsLoadSlowly) {
  std::mt19937 random(seedOf("KX_HAND_SEED"));
  const QString clip = testclips::clip(1, 160, 90);
  ASSERT_FALSE(clip.isEmpty());
  writeBytes("i_playlist_0.txt", playlistFiles::listBytes(playlistFiles::line(1, clip, "MPEG-4 video", "")));
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  ASSERT_TRUE(remote::server().Listening());
  const quint16 port = remote::server().Sck.LocalPort();
  remote::server().BusyWindowMs = 100;
  OperatorReads reads;
  Dialogs::setProvider(&reads);
  slowPages(random);

  Stop stop;
  Phone tapHome, tapGuest, director;
  const std::string pin = "pin=" + kHandPin;
  for (int i = 0; i < 20; ++i) {
    tapHome.queries.push_back(pin + "&cmd=set_home_score_up");
    tapGuest.queries.push_back(pin + "&cmd=set_guest_score_up");
  }
  const std::vector<std::string> commands = {"cmd=click&value=st", "cmd=click&value=sp", "cmd=click&value=ad",
                                             "cmd=click&value=show_clock", "cmd=start_playlist_ad_screen&value=1",
                                             "cmd=match"};
  tapHome.address = "127.0.0.4";
  tapGuest.address = "127.0.0.5";
  director.address = "127.0.0.6";
  for (int i = 0; i < 40; ++i) director.queries.push_back(pin + "&" + pick(random, commands));

  // The operator's hand: each act at a random moment, whatever is on its way.
  int clicks = 0;
  const std::vector<std::function<void()>> acts = {
      [&] {
        if (frmCP_I_Goal* goal = openGoalPanel()) QTest::mouseClick(goal->zCmd[0], Qt::LeftButton);
      },
      [&] { leaves()[std::uniform_int_distribution<size_t>(0, leaves().size() - 1)(random)].act(); },
      [&] { MDIMain::get()->zCommand_Click(std::uniform_int_distribution<int>(0, 5)(random)); },  // a tab
      [&] { QTest::mouseClick(frmCPBoard::get()->zBoard[std::uniform_int_distribution<int>(0, 3)(random)], Qt::LeftButton); },
      [&] { frmCPBoard::get()->zBoard_Click(2); },  // the chroma-key board
      [&] { frmCPBoard::get()->zBoard_Click(1); },  // the ad screen
      [&] { frmCPMediaPlayer::get()->zCmdPlay_Click(); },
      [&] { frmCPMediaPlayer::get()->zCmdControl_Click(1); },
  };
  BusyProcesses busy;
  for (Phone* p : {&tapHome, &tapGuest, &director}) p->start(port, stop, static_cast<unsigned>(random()), 400);
  QTimer hand;
  hand.setSingleShot(true);
  QObject::connect(&hand, &QTimer::timeout, [&] {
    if (reads.open == 0) {
      acts[std::uniform_int_distribution<size_t>(0, acts.size() - 1)(random)]();
      ++clicks;
    }
    hand.start(std::uniform_int_distribution<int>(50, 600)(random));
  });
  hand.start(100);
  // The hand goes on until every phone has sent all its commands and it has made its share of
  // acts and page loads; KX_HAND_SECONDS bounds the run (a busy machine gets there later).
  const int seconds = qEnvironmentVariableIsSet("KX_HAND_SECONDS") ? qEnvironmentVariableIntValue("KX_HAND_SECONDS") : 60;
  QElapsedTimer ran;
  ran.start();
  waitUntil([&] {
    const bool phonesDone = tapHome.done && tapGuest.done && director.done;
    return phonesDone && clicks >= kHandActs && loads >= kHandLoads;
  }, seconds * 1000);
  const qint64 handMs = ran.elapsed();
  hand.stop();
  stop.all();
  for (Phone* p : {&tapHome, &tapGuest, &director}) {
    while (!p->done) QTest::qWait(10);
    p->join();
  }
  const size_t commandsSent = tapHome.bodies.size() + tapGuest.bodies.size() + director.bodies.size();
  std::cout << clicks << " clicks, " << loads << " pages loaded, " << commandsSent << " phone commands, "
            << reads.told << " message boxes in " << handMs / 1000.0 << " s" << (reads.texts.isEmpty() ? "" : ": ")
            << reads.texts.join(" | ").toStdString() << std::endl;

  // Once the hand is off and the last pages are in, the board of the kind chosen is on the screen.
  platform::WebBrowser::setLoadDelay(nullptr);
  EXPECT_TRUE(waitUntil([] {
    BoardWindow* board = kindBoard(modMain::DisplayType);
    return board && board->isOnAir() && !board->isWaitingToShow();
  }, 30000)) << "no board of the kind " << modMain::DisplayType << " on the screen; " << boardsNow().toStdString()
             << "; told: " << reads.texts.join(" | ").toStdString();
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QString::number(tapHome.answered("<html>!set_home_score_up</html>")));
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QString::number(tapGuest.answered("<html>!set_guest_score_up</html>")));
}
