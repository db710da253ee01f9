// What the stadium sees while a board comes on, read back from the X server many times a second
// with busy processes on every core: the board on air stays in sight until the new page is
// loaded, filled and ready, then the new page shows at once, whole; a board whose page cannot be
// shown never covers it. Never black, never a page without its texts.
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <iostream>
#include <utility>

#include "BoardOnAir.h"
#include "BoardTestSupport.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/PageReveal.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/MatchState.h"
#include "foundation/Notice.h"
#include "foundation/modMain.h"
#include "platform/Dialogs.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/web/WebBrowser.h"
#include "support/RunningClock.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

const QColor kOnAir(220, 0, 0);  // the board on air, as the scoreboard stands there
const QColor kWhite(255, 255, 255);

// A goal page of one colour whose name box, once it holds a name, is a white block in the middle
// of the board (an empty box is not drawn). Its parser is held for a while at the end of the
// page, as a busy machine holds it.
QString slowGoalPage(const QColor& colour) {
  return QString(
             "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
             "body{margin:0;background:%1;width:100vw;height:100vh;overflow:hidden}"
             "#n{position:absolute;left:25%;top:25%;width:50%;height:50%;background:#fff;color:#fff}"
             "#n:empty{display:none}</style></head><body>"
             "<div name='text_player_goal_name' id='n'></div>"
             "<script>var t=Date.now();while(Date.now()-t<700){}</script></body></html>")
      .arg(colour.name());
}

// An announcement as the boards make it without a background: black, its name box coming in by
// the boards' own entrance, a fade of fadeMs, enterMs after the page is shown (a busy machine may
// begin it seconds late). The page notes on its root how far its name box had come in (its
// opacity) when it let the board come on (data-kx-entering gone): data-in-sight-at.
QString goalPageEnteringOnBlack(int enterMs, int fadeMs) {
  return QString(
      "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
      "body{margin:0;background:#000;width:100vw;height:100vh;overflow:hidden}"
      "#n{position:absolute;left:25%;top:25%;width:50%;height:50%;background:#fff;color:#fff}"
      "</style><script src='js/jquery.min.js' charset='UTF-8'></script>"
      "<script src='js/velocity.js' charset='UTF-8'></script></head><body>"
      "<div name='text_player_goal_name' id='n'></div>"
      "<script src='kx_enter.js' charset='UTF-8'></script><script>$(function(){kxIn('#n',{},%1,%2);});"
      "new MutationObserver(function(){var r=document.documentElement;"
      "if(!r.hasAttribute('data-kx-entering')&&!r.hasAttribute('data-in-sight-at'))"
      "r.setAttribute('data-in-sight-at',getComputedStyle(document.getElementById('n')).opacity);})"
      ".observe(document.documentElement,{attributes:true,attributeFilter:['data-kx-entering']});</script></body></html>")
      .arg(enterMs)
      .arg(fadeMs);
}

// A scoreboard page with the event history, red cards and clock of the home side; its parser held
// for holdMs at its end, as a busy machine holds a new page.
QString scoreboardPage(int holdMs) {
  return QString(
             "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body style='margin:0;background:#123'>"
             "<div name='text_team_home_event'></div><div name='container_card_home'></div><div name='text_chronometer'></div>"
             "<script>var t=Date.now();while(Date.now()-t<%1){}</script></body></html>")
      .arg(holdMs);
}

// One look at the stadium screen: a corner of the board and its middle.
struct Look {
  QColor corner, middle;
  bool is(const QColor& c, const QColor& m) const { return x11test::near(corner, c, 40) && x11test::near(middle, m, 40); }
  std::string text() const { return (corner.name() + "/" + middle.name()).toStdString(); }
};

class BoardComesOnX11Test : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    placeTestBoard();
  }
  void TearDown() override {
    frmBoardGoal::unload();
    BoardTest::TearDown();
  }
  QRect board() const { return kTestBoard; }

  // Looks at the screen every 10 ms while the object lives.
  class Watcher {
   public:
    explicit Watcher(const QRect& board) : board_(board) {
      timer_.setInterval(10);
      QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
      look();
      timer_.start();
    }
    QList<Look> looks;

   private:
    void look() {
      const QImage shot = platform::ScreenCapture::grabDesktop(board_);
      if (shot.isNull()) return;
      looks.append({shot.pixelColor(8, 8), shot.pixelColor(shot.width() / 2, shot.height() / 2)});
    }
    QRect board_;
    QTimer timer_;
  };

  std::unique_ptr<QWidget> boardOnAir() { return showBoardOnAir(board(), kOnAir); }

  // The scoreboard on air, its page shown; then a new page for it (its parser held holdMs) that
  // loads beneath it in a window of its own.
  void scoreboardAndItsNextPage(int holdMs, frmBoard*& onAir, frmBoard*& next) {
    modMain::DisplayType = 0;
    boardIni["TimerBeforeShow"] = "10";
    giveBuilder("BuildScoreboardPage", scoreboardPage(0));
    BoardSwitching::RestartBoard();
    onAir = &frmBoard::get();
    ASSERT_TRUE(waitUntil([&] { return onAir->isOnAir() && !onAir->isWaitingToShow(); }, 60000));
    giveBuilder("BuildScoreboardPage", scoreboardPage(holdMs));
    BoardSwitching::RestartBoard();
    next = &frmBoard::get();
    ASSERT_NE(next, onAir) << "the new page was not loaded beside the scoreboard on air";
  }
};

}  // namespace

TEST_F(BoardComesOnX11Test, AnAnnouncementShowsOnlyOnceItsPageIsFilledAndReady) {
  KX_REQUIRE_X11();
  const auto onAir = boardOnAir();
  const QColor blue(0, 0, 200), green(0, 150, 0);
  boardIni["TimerBeforeShow"] = "300";
  const x11test::BusyProcesses load(QThread::idealThreadCount());

  // Over the scoreboard: the scoreboard, then the goal with its name; nothing between.
  giveBuilder("BuildGoalPage", slowGoalPage(blue));
  frmBoardGoal& goal = frmBoardGoal::get();
  {
    Watcher watch(board());
    goal.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
    ASSERT_TRUE(waitUntil([&] { return goal.isOnAir(); }, 60000));
    const int shownAt = watch.looks.size();
    ASSERT_TRUE(waitUntil([&] { return watch.looks.size() > shownAt + 20; }, 20000));
    ASSERT_FALSE(watch.looks.isEmpty());
    EXPECT_TRUE(watch.looks.first().is(kOnAir, kOnAir)) << watch.looks.first().text();
    EXPECT_TRUE(watch.looks.last().is(blue, kWhite)) << watch.looks.last().text();
    for (const Look& l : watch.looks)
      EXPECT_TRUE(l.is(kOnAir, kOnAir) || l.is(blue, kWhite)) << "the stadium saw " << l.text();
  }

  // The goal again while it is shown: the goal on air stays until the next one is ready.
  giveBuilder("BuildGoalPage", slowGoalPage(green));
  {
    Watcher watch(board());
    goal.StartForm("V", "4", "Brook", "", "", false, "", "*", true, false);
    ASSERT_TRUE(waitUntil([&] { return !goal.isWaitingToShow(); }, 60000));
    const int shownAt = watch.looks.size();
    ASSERT_TRUE(waitUntil([&] { return watch.looks.size() > shownAt + 20; }, 20000));
    EXPECT_TRUE(watch.looks.first().is(blue, kWhite)) << watch.looks.first().text();
    EXPECT_TRUE(watch.looks.last().is(green, kWhite)) << watch.looks.last().text();
    for (const Look& l : watch.looks)
      EXPECT_TRUE(l.is(blue, kWhite) || l.is(green, kWhite)) << "the stadium saw " << l.text();
  }
}

// The page's first look, before its entrance has begun, is its black background alone, and so
// nearly are the first frames of a fade: the board on air stays until something of the
// announcement is in sight, however late its entrance begins and however slowly it fades in.
TEST_F(BoardComesOnX11Test, AnAnnouncementOnBlackShowsOnlyOnceItsEntranceHasBegun) {
  KX_REQUIRE_X11();
  const auto onAir = boardOnAir();
  boardIni["TimerBeforeShow"] = "10";
  const x11test::BusyProcesses load(QThread::idealThreadCount());
  frmBoardGoal& goal = frmBoardGoal::get();
  for (const auto& [enterMs, fadeMs] : {std::pair{200, 300}, {200, 300}, {200, 300}, {5000, 300}, {200, 4000}}) {
    SCOPED_TRACE(QString("entrance after %1 ms, a fade of %2 ms").arg(enterMs).arg(fadeMs).toStdString());
    giveBuilder("BuildGoalPage", goalPageEnteringOnBlack(enterMs, fadeMs));
    goal.hide();  // the board on air beneath each time
    Watcher watch(board());
    goal.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
    ASSERT_TRUE(waitUntil([&] { return goal.isOnAir() && !goal.isWaitingToShow(); }, 60000));
    // Nor late: it comes on once the entrance has brought the name box partly in, a tenth of the
    // way, not once it is all in (a slow fade stood on black seconds longer over the board before).
    if (fadeMs >= 4000) {
      const QString opacity = goal.wb->evaluate("return document.documentElement.getAttribute('data-in-sight-at');").toString();
      ASSERT_FALSE(opacity.isEmpty()) << "the page never let the board come on";
      EXPECT_LT(opacity.toDouble(), 0.95) << "the board came on with its name box " << opacity.toStdString() << " in";
      EXPECT_LT(goal.wb->evaluate("return getComputedStyle(document.getElementById('n')).opacity;").toString().toDouble(), 1)
          << "the board came on only once its entrance was over";
    }
    // Until the entrance is over.
    EXPECT_TRUE(waitUntil([&] { return !watch.looks.isEmpty() && watch.looks.last().is(Qt::black, kWhite); }, 20000))
        << watch.looks.last().text();
    int black = 0;
    for (const Look& l : watch.looks) black += l.is(Qt::black, Qt::black);
    EXPECT_EQ(black, 0) << "wholly black looks of " << watch.looks.size();
  }
}

// A new scoreboard page (standard to sponsor, a restart) loads beneath the one on air, which stays
// in sight meanwhile: an event and a red card the operator sends then show on it at once, not a
// second or more later with the new page.
TEST_F(BoardComesOnX11Test, ChangesSentWhileTheNextScoreboardLoadsShowOnTheScoreboardOnAir) {
  KX_REQUIRE_X11();
  frmBoard *shownFirst = nullptr, *coming = nullptr;
  ASSERT_NO_FATAL_FAILURE(scoreboardAndItsNextPage(6000, shownFirst, coming));
  frmBoard &onAir = *shownFirst, &next = *coming;
  MatchState::set(MatchState::HomeEvents, "Adams 12'");
  modMain::RedCardCount[0] = 1;
  BoardSwitching::SendChangesToBoard();
  const auto shown = [&] {
    return onAir.wb->evaluate("var e=document.getElementsByName('container_card_home')[0];"
                              "var h=document.getElementsByName('text_team_home_event')[0];"
                              "return e.getElementsByTagName('img').length+'|'+h.textContent;")
        .toString();
  };
  QString seen;
  EXPECT_TRUE(waitUntil([&] { return (seen = shown()) == "1|Adams 12'" || !next.isWaitingToShow(); }, 20000));
  EXPECT_EQ(seen, "1|Adams 12'");
  EXPECT_TRUE(next.isWaitingToShow()) << "the new page came before the check: its hold is too short here";
  // The page coming runs in a process of its own: however long it holds, the one on air goes on.
  // (Its process is started as its load begins: on a loaded machine a moment after the change.)
  EXPECT_TRUE(waitUntil([&] { return next.wb->rendererPid() > 0; }, 20000)) << "the new page's process never started";
  EXPECT_NE(next.wb->rendererPid(), onAir.wb->rendererPid());
  // The new page comes with them too.
  ASSERT_TRUE(waitUntil([&] { return next.isOnAir() && !next.isWaitingToShow(); }, 60000));
  EXPECT_EQ(next.wb->evaluate("return document.getElementsByName('container_card_home')[0].getElementsByTagName('img').length;").toInt(), 1);
  modMain::RedCardCount[0] = 0;
}

// The new scoreboard page comes on with the live values of the moment it comes on, not with
// those of its window's last tick: the clock's next second, come after the page was filled on its
// load (its window ticking no more), is the second it comes on with, not one behind.
TEST_F(BoardComesOnX11Test, TheNextScoreboardComesOnWithTheValuesOfTheMomentItComesOn) {
  KX_REQUIRE_X11();
  MatchState::set(MatchState::Clock, "10:00");
  frmBoard *onAir = nullptr, *coming = nullptr;
  ASSERT_NO_FATAL_FAILURE(scoreboardAndItsNextPage(1, onAir, coming));
  frmBoard& next = *coming;
  next.TimerBoard.stop();
  QObject::connect(next.wb, &platform::WebBrowser::documentComplete, &next,
                   [] { MatchState::set(MatchState::Clock, "10:01"); });
  ASSERT_TRUE(waitUntil([&] { return next.isOnAir() && !next.isWaitingToShow(); }, 60000));
  EXPECT_EQ(next.wb->innerHTMLByName("text_chronometer"), "10:01") << "the board came on a second behind";
}

// The running clock's every second goes to the board on air while the next scoreboard page
// starts, however long its start holds the program: here each start holds it 1.6 s (a busy
// machine's took that long), asked for at a moment drawn afresh each time. Begun at that moment,
// it held the program over two seconds' turns six times in ten, and one of them never went to the
// stadium screen.
TEST_F(BoardComesOnX11Test, EverySecondOfTheRunningClockGoesToTheBoardWhileTheNextPageStartsLong) {
  KX_REQUIRE_X11();
  modMain::DisplayType = 0;
  boardIni["TimerBeforeShow"] = "10";
  giveBuilder("BuildScoreboardPage", scoreboardPage(0));
  RunningClock clock;
  BoardSwitching::RestartBoard();
  ASSERT_TRUE(waitUntil([] { return frmBoard::get().isOnAir() && !frmBoard::get().isWaitingToShow(); }, 60000));

  // (Put back however the case ends: a later case's page loads would be held too.)
  const auto putBack = qScopeGuard([] { platform::WebBrowser::setLoadDelay(nullptr); });
  platform::WebBrowser::setLoadDelay([] {
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 1600) {
    }
    return 0;
  });
  const quint32 seed = qEnvironmentVariableIsSet("KX_START_SEED") ? quint32(qEnvironmentVariableIntValue("KX_START_SEED"))
                                                                  : QRandomGenerator::global()->generate();
  std::cout << "KX_START_SEED " << seed << "\n";
  QRandomGenerator moments(seed);
  for (int change = 0; change < 6; ++change) {
    QDeadlineTimer moment(moments.bounded(1000));
    ASSERT_TRUE(waitUntil([&] { return moment.hasExpired(); }, 5000));
    frmBoard* onAir = &frmBoard::get();
    BoardSwitching::RestartBoard();
    frmBoard* next = &frmBoard::get();
    ASSERT_NE(next, onAir) << "the new page was not loaded beside the scoreboard on air";
    ASSERT_TRUE(waitUntil([&] { return next->isOnAir() && !next->isWaitingToShow(); }, 60000));
  }
  clock.stop();
  EXPECT_TRUE(clock.missing().isEmpty()) << "seconds of the clock never sent to the board: "
                                         << clock.missing().join(' ').toStdString() << " (of " << clock.sent() << ")";
}

// A board on air started again with a page that loads but is not ready in time: the still of the
// page before, which stood over it while it loaded, goes, and the page shows as it is (it is filled
// and live), never a still for good.
TEST_F(BoardComesOnX11Test, ABoardOnAirWhoseNextPageIsNotReadyInTimeShowsThatPageNotAStill) {
  KX_REQUIRE_X11();
  const auto onAir = boardOnAir();
  boardIni["TimerBeforeShow"] = "10";
  const QColor blue(0, 0, 200), green(0, 150, 0);
  giveBuilder("BuildGoalPage", slowGoalPage(blue));
  frmBoardGoal& goal = frmBoardGoal::get();
  goal.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return goal.isOnAir() && !goal.isWaitingToShow(); }, 60000));

  const int deadline = PageReveal::deadlineMs();
  PageReveal::setDeadlineMs(1);  // no page is ready that soon
  giveBuilder("BuildGoalPage", slowGoalPage(green));
  goal.StartForm("V", "4", "Brook", "", "", false, "", "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return !goal.isWaitingToShow(); }, 60000));
  PageReveal::setDeadlineMs(deadline);
  EXPECT_TRUE(goal.isOnAir());
  Watcher watch(board());
  EXPECT_TRUE(waitUntil([&] { return !watch.looks.isEmpty() && watch.looks.last().is(green, kWhite); }, 30000))
      << "the stadium saw " << watch.looks.last().text();
}

TEST_F(BoardComesOnX11Test, AListBoardWhosePageCannotBeWrittenLeavesTheBoardOnAirInSight) {
  KX_REQUIRE_X11();
  const auto onAir = boardOnAir();
  boardIni["TimerBeforeShow"] = "10";
  giveBuilder("BuildRefereePage", slowGoalPage(Qt::blue));
  ASSERT_TRUE(QDir().mkpath(path("kx_common/html/board_gen_referee.html")));  // a folder in the page's place
  Watcher watch(board());
  frmBoardHTML::get().StartForm("RefereeList", "H", "", "*");
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  // Well past the show delay.
  ASSERT_TRUE(waitUntil([&] { return watch.looks.size() > 100; }, 30000));
  for (const Look& l : watch.looks) EXPECT_TRUE(l.is(kOnAir, kOnAir)) << "the stadium saw " << l.text();
  dialogs.expectAllAnswered();
}
