// A board window comes on air whole: its page, ready, waits for the window's parts beside it (the
// ad screen's media area) to show their first look, yet a part that never comes keeps the board
// off the screen for its longest wait at most, counted from the page's first wait for it.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "BoardTestSupport.h"
#include "support/WaitUntil.h"

namespace {

// A board window whose parts show their first look a set time after the page first waits for
// them, or never.
class PartsBoard : public BoardWindow, public BoardForm<PartsBoard> {
 public:
  // (Shorter than the program's own: the steps of the wait are the same at any length.)
  static constexpr int kMostWaitMs = 3000;
  int mostPartsWaitMs() const override { return kMostWaitMs; }
  static constexpr int kNever = -1;
  using BoardWindow::PageLoad;

  // A page of its own, shown once it is ready and its parts have come (or their time is up).
  PageLoad start(int partsAfterMs) {
    partsAfterMs_ = partsAfterMs;
    firstWait_.invalidate();
    const PageLoad load = loadPage(QStringLiteral("ST_Parts"), QStringLiteral("BuildPartsPage"), {},
                                   QStringLiteral("board_parts.html"));
    armShowTimer();
    return load;
  }
  // How long ago the page on its way first waited for the parts; -1 while it has not.
  qint64 sinceFirstWait() const { return firstWait_.isValid() ? firstWait_.elapsed() : -1; }

  void TimerBoard_Timer() override {}

 protected:
  void refill() override {}
  bool partsReady() const override {
    if (!firstWait_.isValid()) firstWait_.start();
    return partsAfterMs_ != kNever && firstWait_.elapsed() >= partsAfterMs_;
  }

 private:
  friend class FormInstance<PartsBoard, kBoardFormRules>;
  PartsBoard() : BoardWindow(QStringLiteral("PartsBoard")) { setRevealsWhenReady(); }

  int partsAfterMs_ = kNever;
  mutable QElapsedTimer firstWait_;
};

class PartsWaitTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    boardIni["TimerBeforeShow"] = "10";
    giveBuilder("BuildPartsPage",
                "<!DOCTYPE html><html><body style='margin:0;background:#0b1d3a;color:#fff'>"
                "<div name='text_title'>parts</div></body></html>");
  }
  void TearDown() override {
    PartsBoard::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardTest::TearDown();
  }
};

// The pages of one window one after the other, each timed from its own first wait for the parts.
// (Every page after the first starts as the one before it came on air, or while it still waits.)
TEST_F(PartsWaitTest, APageWaitsForItsPartsAtMostTheirTimeFromItsFirstWait) {
  constexpr int most = PartsBoard::kMostWaitMs, never = PartsBoard::kNever;
  const struct {
    const char* what;
    int partsAfterMs;     // when the parts show after the page first waits for them
    int replacedAfterMs;  // the next page starts once this one has waited so long (0: once on air)
    int earliestMs, latestMs;  // it comes on air within [earliest, latest) of its first wait
  } pages[] = {
      // (Their time once: a page is asked again at later steps, and each is no new wait.)
      {"parts that never come", never, 0, most, 2 * most},
      {"parts that come at 300 ms, after a page whose wait ran out", 300, 0, 300, most},
      {"a page replaced half way through its wait", never, most / 2, 0, 0},
      {"the page that replaced it: its own whole time", never, 0, most, 2 * most},
      {"parts that come half way, after a page whose wait ran out", most / 2, 0, most / 2, most},
  };
  PartsBoard& board = PartsBoard::get();
  qint64 onAirAt = -1;
  QObject::connect(&board, &BoardWindow::revealed, [&] { onAirAt = board.sinceFirstWait(); });
  for (const auto& page : pages) {
    SCOPED_TRACE(page.what);
    onAirAt = -1;
    ASSERT_EQ(board.start(page.partsAfterMs), PartsBoard::PageLoad::Shown) << board.lastError().toStdString();
    if (page.replacedAfterMs) {
      ASSERT_TRUE(waitUntil([&] { return board.sinceFirstWait() >= page.replacedAfterMs || onAirAt >= 0; }, 60000));
      EXPECT_EQ(onAirAt, -1) << "on air without its parts before their time was up";
      continue;
    }
    ASSERT_TRUE(waitUntil([&] { return onAirAt >= 0; }, 60000 + 3 * most)) << "never on air";
    EXPECT_GE(onAirAt, page.earliestMs) << "on air too early";
    EXPECT_LT(onAirAt, page.latestMs) << "on air too late";
  }
}

}  // namespace
