// The show delay ([BOARD] TimerBeforeShow) is the operator's to time a board by: an announcement
// never shows before it, counted from the end of its start (page built, written, navigated and
// filled), and a chroma-key overlay never before one and a half times it after its last fill;
// either shows later when its page is ready only later.
#include <QElapsedTimer>
#include <QTimer>

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoardGoal.h"
#include "chromakey/frmBoardCK.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/modINI.h"
#include "match/frmCPBoard.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"

namespace {

// How long after a show timer was armed a signal first came. The test's clock starts only after
// the program armed the timer, and on a busy machine some milliseconds can pass in between: what
// the timer has already run is counted in.
class FirstTime {
 public:
  explicit FirstTime(const QTimer& timer) : timer_(timer) {}
  // Called as soon as the test sees the timer armed.
  void armed() {
    clock_.start();
    ranBefore_ = timer_.isActive() ? qMax(0, timer_.interval() - timer_.remainingTime()) : 0;
  }
  void mark() {
    if (ms < 0) ms = clock_.elapsed() + ranBefore_;
  }
  qint64 ms = -1;

 private:
  const QTimer& timer_;
  QElapsedTimer clock_;
  qint64 ranBefore_ = 0;
};

class ShowDelayTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  }
  static void setDelay(int ms) { modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "TimerBeforeShow", QString::number(ms)); }
};

// Round delays, as operators set them: a timer allowed 5 % of slack ends them on a round
// fraction of the second within that slack, early about every second time.
const int kDelays[] = {500, 1000, 500, 500, 1000, 500, 500, 1000, 500, 500};

TEST_F(ShowDelayTest, AnAnnouncementNeverShowsBeforeItsDelay) {
  for (const int delay : kDelays) {
    SCOPED_TRACE(delay);
    setDelay(delay);
    BoardSwitching::CloseOverlayBoards(QString());
    frmBoardGoal& board = frmBoardGoal::get();
    FirstTime shown(board.TimerBeforeShow);
    QObject::connect(&board, &BoardWindow::revealed, [&] { shown.mark(); });
    board.StartForm("H", "9", "Adams", "", "23'", false, "", "*", true, false);
    shown.armed();  // the start armed the delay just before it returned
    ASSERT_FALSE(board.isOnAir());
    ASSERT_TRUE(waitUntil([&] { return board.isOnAir(); }, 30000));
    EXPECT_GE(shown.ms, delay - 1);  // the timer's remaining time is in whole milliseconds
  }
}

TEST_F(ShowDelayTest, AChromaKeyOverlayNeverShowsBeforeOneAndAHalfDelays) {
  frmCPBoard::get()->zBoard_Click(2);
  for (const int delay : kDelays) {
    SCOPED_TRACE(delay);
    setDelay(delay);
    frmBoardCK& board = frmBoardCK::get();
    // The reveal counts from the overlay's last fill: at the end of its start, and again when its
    // page has loaded (the board fills it and arms the timer, then this clock starts).
    FirstTime shown(board.TimerBeforeShow_1);
    const QMetaObject::Connection fill =
        QObject::connect(board.wb_1, &platform::WebBrowser::documentComplete, [&] { shown.armed(); });
    const QMetaObject::Connection show = QObject::connect(&board, &frmBoardCK::overlayRevealed, [&] { shown.mark(); });
    subsystem::get<IChromaKey>().StartGoalOverlay("H", "9", "Adams", "23'", "*");
    shown.armed();
    ASSERT_TRUE(waitUntil([&] { return shown.ms >= 0; }, 30000));
    QObject::disconnect(fill);
    QObject::disconnect(show);
    EXPECT_GE(shown.ms, delay * 3 / 2 - 1);
  }
}

}  // namespace
