#include <QDeadlineTimer>
#include <QTest>

#include "boards/windows/frmBoard.h"
#include "foundation/MatchState.h"
#include "match/FlatTextBox.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/Clock.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

namespace {

// The match panel against the real scoreboard page in the web engine: what the operator types
// reaches the stadium screen through the board's own 300 ms copy.
class PanelToBoardTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    MatchPanelTest::SetUp();
    BoardWindow::setDocumentOverride(nullptr);
  }

  // Waits (letting the board's timer run) until the element holds the expected HTML.
  QString waitForElement(const QString& name, const QString& expected) {
    QString html;
    waitUntil([&] { return (html = frmBoard::get().wb->innerHTMLByName(name)) == expected; });
    return html;
  }
};

TEST_F(PanelToBoardTest, ATypedTeamNameReachesTheScoreboardPage) {
  frmCPBoard* p = panel();
  ASSERT_TRUE(frmBoard::isLoaded());
  ASSERT_TRUE(frmBoard::get().wb->waitForLoaded());
  EXPECT_TRUE(frmBoard::get().pagePath().endsWith("board_st.html"));

  p->txt_team[0]->setFocus();
  QTest::keyClicks(p->txt_team[0], "North");
  QTest::keyClick(p->txt_team[0], Qt::Key_Return);
  QTest::keyClicks(p->txt_team[0], "bridge");
  QTest::keyClicks(p->txt_team[1], "Riverside & Co");
  EXPECT_EQ(waitForElement("text_team_home", "North<br>bridge"), "North<br>bridge");
  EXPECT_EQ(waitForElement("text_team_guest", "Riverside &amp; Co"), "Riverside &amp; Co");
}

TEST_F(PanelToBoardTest, ARunningClockAndAScoreReachTheScoreboardPage) {
  frmCPBoard* p = panel();
  ASSERT_TRUE(frmBoard::get().wb->waitForLoaded());
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  p->zCommand_Click(1);  // second half from 45:00
  p->ai_time_Click(1);
  Clock::advanceMs(75 * 1000);
  // Both the chronometer's and the board's timers run on their own now.
  EXPECT_EQ(waitForElement("text_chronometer", "46:15"), "46:15");
  p->ai_u_Click(1);
  p->ai_u_Click(1);
  EXPECT_EQ(waitForElement("text_team_guest_score", "2"), "2");
  EXPECT_EQ(waitForElement("text_team_home_score", "0"), "0");
  p->ai_time_Click(1);
}

}  // namespace
