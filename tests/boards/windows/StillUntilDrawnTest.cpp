// A board on air is replaced under a still of it: the still goes only once the window's own
// picture shows the next page, however late the view draws the engine's frames.
#include "AnnouncementTestSupport.h"
#include "platform/web/WebBrowser.h"
#include "support/web/HeldViewPicture.h"
#include "support/WaitUntil.h"

class StillUntilDrawnTest : public AnnouncementTestBase {
 protected:
  void SetUp() override {
    AnnouncementTestBase::SetUp();
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 360;
    boardIni["TimerBeforeShow"] = "10";
  }
};

// Every reveal of the window, not only its first, checks the window's picture before the still
// goes: here the view's picture lags behind the engine from that check on, until it is let go.
TEST_F(StillUntilDrawnTest, TheStillGoesOnlyOnceTheWindowsPictureShowsTheNextPage) {
  const QColor blue(0, 0, 200), red(200, 0, 0);
  giveBuilder("BuildGoalPage", colouredGoalPage("#0000c8"));
  frmBoardGoal& board = frmBoardGoal::get();
  board.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return board.isOnAir() && shownColour(board) == blue; }, 30000));
  if (!HeldViewPicture::drawnInSoftware(board.wb)) GTEST_SKIP() << "the view draws through OpenGL here: every read of its picture draws it afresh";

  // From the window's first look for its mark on, the view draws nothing more of its page.
  HeldViewPicture held(board.wb, HeldViewPicture::From::FirstCornerLook);
  QColor atReveal;
  QObject::connect(&board, &BoardWindow::revealed, [&] { atReveal = shownColour(board); });
  giveBuilder("BuildGoalPage", colouredGoalPage("#c80000"));
  board.StartForm("V", "4", "Brook", "", "", false, "", "*", true, false);
  // The next page loads, is filled and says it is ready under the still; then the window looks
  // for its mark in the view's picture, which does not come while the view is held.
  waitUntil([&] { return !board.isWaitingToShow() || held.cornerLooks() >= 5; }, 30000);
  EXPECT_TRUE(board.isWaitingToShow()) << "the still went before the window's picture showed the next page's mark";
  EXPECT_EQ(shownColour(board), blue);

  held.release();
  ASSERT_TRUE(waitUntil([&] { return !board.isWaitingToShow(); }, 15000)) << "the next page never showed";
  EXPECT_TRUE(board.isOnAir());
  EXPECT_EQ(atReveal, red) << "as the still went the stadium saw " << atReveal.name().toStdString();
}
