// The scoreboard on air watched for life (BoardLife) on a real X display: a board whose page's
// process ends, whose page stops answering, whose picture stands still while its clock moves, or
// that is no longer on the screen at all is replaced at once by a live one; the watch looks once a
// second, as in the program.
#include <QPointer>
#include <QTimer>
#include <csignal>

#include "BoardOnAir.h"
#include "BoardTestSupport.h"
#include "boards/windows/BoardLife.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

// A scoreboard of one colour with its clock in large white digits and its home name; cover puts a
// still picture over the whole page (a picture that does not follow its clock). A home name
// "HANG" holds its page for good.
QString scoreboardPage(bool cover = false) {
  return QString(
             "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
             "body{margin:0;background:#0a3;width:100vw;height:100vh;overflow:hidden;font:bold 40px sans-serif;color:#fff}"
             "#c{position:absolute;left:10%;top:30%}#cover{position:fixed;left:0;top:0;right:0;bottom:0;background:#a30;z-index:9}"
             "</style></head><body><div name='text_chronometer' id='c'></div><div name='text_team_home' id='h'></div>%1"
             "<script>new MutationObserver(function(){if(document.getElementById('h').textContent==='HANG')for(;;){}})"
             ".observe(document.getElementById('h'),{childList:true,subtree:true,characterData:true});</script>"
             "</body></html>")
      .arg(cover ? "<div id='cover'></div>" : "");
}

class BoardLifeX11Test : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    placeTestBoard();
    modMain::DisplayType = 0;
    modMain::PanelLoading = false;
    boardIni["TimerBeforeShow"] = "10";
    watch_.setInterval(1000);
    QObject::connect(&watch_, &QTimer::timeout, [] { BoardLife::look(); });
  }
  void TearDown() override {
    watch_.stop();
    BoardTest::TearDown();
  }

  // The scoreboard started, on air with its page loaded; the watch looks from now on.
  frmBoard* scoreboardOnAir(const QString& page) {
    giveBuilder("BuildScoreboardPage", page);
    BoardSwitching::RestartBoard();
    frmBoard* board = &frmBoard::get();
    EXPECT_TRUE(waitUntil([&] { return board->isOnAir() && !board->isWaitingToShow() && board->wb->isLoaded(); }, 60000));
    watch_.start();
    return board;
  }

  // A live scoreboard other than the one before is on air, and shows the clock written now.
  static bool replacedByALiveOne(const QPointer<frmBoard>& before, const QString& clock) {
    MatchState::set(MatchState::Clock, clock);
    if (!waitUntil([&] {
          return frmBoard::isLoaded() && &frmBoard::get() != before.data() && frmBoard::get().isOnAir() &&
                 !frmBoard::get().isWaitingToShow();
        }, 60000))
      return false;
    return waitForSlot(frmBoard::get().wb, "text_chronometer", clock) == clock;
  }

  QTimer watch_;
};

}  // namespace

TEST_F(BoardLifeX11Test, AScoreboardWhosePageProcessEndsIsStartedAfresh) {
  KX_REQUIRE_X11();
  const QPointer<frmBoard> first = scoreboardOnAir(scoreboardPage());
  ASSERT_TRUE(first);
  const qint64 process = first->wb->rendererPid();
  ASSERT_GT(process, 0);
  const int found = BoardLife::staleFound();
  ASSERT_EQ(::kill(static_cast<pid_t>(process), SIGKILL), 0);
  EXPECT_TRUE(waitUntil([&] { return BoardLife::staleFound() > found; }, 20000));
  EXPECT_TRUE(BoardLife::lastCause().contains("process")) << BoardLife::lastCause().toStdString();
  EXPECT_TRUE(replacedByALiveOne(first, "12:34"));
  EXPECT_NE(frmBoard::get().wb->rendererPid(), process);
}

TEST_F(BoardLifeX11Test, AScoreboardWhosePageStopsAnsweringIsReplaced) {
  KX_REQUIRE_X11();
  const QPointer<frmBoard> first = scoreboardOnAir(scoreboardPage());
  ASSERT_TRUE(first);
  const int found = BoardLife::staleFound();
  MatchState::set(MatchState::HomeName, "HANG");
  first->TimerBoard_Timer();
  // Once it holds: the page on air takes no more, the next one the name as it is now.
  ASSERT_TRUE(waitUntil([&] { return first->shownSlot("text_team_home") == "HANG"; }, 5000));
  MatchState::set(MatchState::HomeName, "Home");
  EXPECT_TRUE(waitUntil([&] { return BoardLife::staleFound() > found; }, 30000));
  EXPECT_TRUE(BoardLife::lastCause().contains("did not answer")) << BoardLife::lastCause().toStdString();
  EXPECT_TRUE(replacedByALiveOne(first, "23:45"));
}

TEST_F(BoardLifeX11Test, AScoreboardGoneFromTheScreenIsStartedAgain) {
  KX_REQUIRE_X11();
  frmBoard* board = scoreboardOnAir(scoreboardPage());
  const int found = BoardLife::staleFound();
  // Taken off with nothing in its place: the stadium sees the backdrop's last look of it.
  board->hide();
  EXPECT_TRUE(waitUntil([&] { return BoardLife::staleFound() > found; }, 20000));
  EXPECT_TRUE(BoardLife::lastCause().contains("no board")) << BoardLife::lastCause().toStdString();
  EXPECT_TRUE(waitUntil([] { return frmBoard::isLoaded() && frmBoard::get().isOnAir() && !frmBoard::get().isWaitingToShow(); }, 60000));
}

// A picture that stays the same while the clock on the page moves (here a still over the page; on
// a stadium screen a picture the screen no longer takes) is a frozen board: started afresh once.
// The same design again is left alone for a while: a design may draw its clock where no change
// shows, and is not restarted in a loop for it.
TEST_F(BoardLifeX11Test, APictureThatStandsStillWhileItsClockMovesIsStartedAfreshOnce) {
  KX_REQUIRE_X11();
  const QPointer<frmBoard> first = scoreboardOnAir(scoreboardPage(true));
  ASSERT_TRUE(first);
  const int found = BoardLife::staleFound();
  for (int second = 1; second <= 12 && BoardLife::staleFound() == found; ++second) {
    const QString clock = QString("00:%1").arg(second, 2, 10, QChar('0'));
    MatchState::set(MatchState::Clock, clock);
    BoardWindow::copyLiveValuesNow();
    ASSERT_EQ(waitForSlot(frmBoard::get().wb, "text_chronometer", clock), clock);
    BoardLife::look();  // a question to the page with the clock it shows now
    const int asked = BoardLife::staleFound();
    waitUntil([&] { return BoardLife::staleFound() != asked; }, 1500);
  }
  ASSERT_EQ(BoardLife::staleFound(), found + 1);
  EXPECT_TRUE(BoardLife::lastCause().contains("picture")) << BoardLife::lastCause().toStdString();
  EXPECT_TRUE(replacedByALiveOne(first, "00:20"));
  for (int second = 21; second <= 28; ++second) {
    MatchState::set(MatchState::Clock, QString("00:%1").arg(second));
    BoardWindow::copyLiveValuesNow();
    waitForSlot(frmBoard::get().wb, "text_chronometer", QString("00:%1").arg(second));
    BoardLife::look();
  }
  EXPECT_EQ(BoardLife::staleFound(), found + 1);
}
