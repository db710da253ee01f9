// The board windows end to end in the real web engine: pages load, fill and follow the match.
#include <QDir>
#include <QImage>
#include <QTest>

#include "BoardTestSupport.h"
#include "SamplePages.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/WebBrowser.h"

namespace {



// Polls the page until the element holds the expected text or the time is up.
QString waitForSlot(platform::WebBrowser* wb, const QString& name, const QString& expected, int timeoutMs = 3000) {
  QString value;
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    value = wb->innerHTMLByName(name);
    if (value == expected) break;
    QTest::qWait(50);
  }
  return value;
}

}  // namespace

class LiveBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    settings = {{"ST_Scoreboard", "1"}};
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 200;
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    QDir().mkpath(path("logos"));
    logo.save(path("logos/home club.png"));
    logo.fill(QColor(30, 90, 220));
    logo.save(path("logos/guest.png"));
  }
};

TEST_F(LiveBoardTest, ScoreboardLoadsFillsAndFollowsTheMatch) {
  giveBuilder("BuildScoreboardPage", kScoreboardPage);
  using MatchState::set;
  set(MatchState::HomeName, "Riverside");
  set(MatchState::GuestName, "Hilltop [O]");
  set(MatchState::HomeLogo, path("logos/home club.png"));
  set(MatchState::GuestLogo, path("logos/guest.png"));
  set(MatchState::HomeEvents, "12' Adams [@]\r\n40' Brook");
  modMain::RedCardCount = {1, 0};

  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_TRUE(board.isVisible());
  // SetLogos ran again on the loaded document.
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_event",
                        R"(12' Adams <img class="img_event" src="img/b.png"><br>40' Brook)"),
            R"(12' Adams <img class="img_event" src="img/b.png"><br>40' Brook)");
  EXPECT_TRUE(board.wb->innerHTMLByName("container_logo_home").contains("home%20club.png"));
  EXPECT_EQ(board.wb->innerHTMLByName("container_card_home"), R"(<img class="img_card" src="img/rc.png">)");

  // A goal: the next ticks bring it to the page without anyone asking.
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  set(MatchState::Clock, "67:12");
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_score", "2"), "2");
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "67:12"), "67:12");
  EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest_score"), "1");
  EXPECT_TRUE(board.wb->innerHTMLByName("text_team_guest").contains("success.png"));

  // An edit of an event history waits for the send.
  set(MatchState::GuestEvents, "70' Cole [!]");
  QTest::qWait(700);
  EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest_event"), "");
  BoardSwitching::SendChangesToBoard();
  EXPECT_TRUE(waitForSlot(board.wb, "text_team_guest_event", R"(70' Cole <img class="img_event" src="img/yc.png">)")
                  .contains("yc.png"));

  // What the stadium sees, for a look.
  set(MatchState::Line1, "Matchday 12");
  set(MatchState::ShowAdded, "1");
  set(MatchState::AddedTime, "+3");
  waitForSlot(board.wb, "text_injury_time", "+3");
  QImage shot;
  for (int i = 0; i < 40 && (shot.isNull() || shot.pixelColor(320, 100) == QColor(Qt::black)); ++i) {
    QTest::qWait(50);
    shot = board.grab().toImage();
  }
  EXPECT_EQ(shot.size(), QSize(640, 200));
  EXPECT_TRUE(shot.save(screenshotPath("scoreboard.png")));
}

TEST_F(LiveBoardTest, ListBoardShowsAfterTheDelayAndKeepsItsTickPerType) {
  giveBuilder("BuildEventsPage",
              "<html><body style='background:#222;color:#fff'><div name='text_chronometer'></div>"
              "<div name='text_team_home_score'></div></body></html>");
  giveBuilder("BuildInfoPage",
              "<html><body style='background:#222;color:#fff'><div name='info_text'></div>"
              "<div name='text_clock_1'></div><div name='text_clock_2'></div>"
              "<div name='container_logo_board'>built</div></body></html>");
  boardIni["TimerBeforeShow"] = "200";
  MatchState::set(MatchState::Clock, "10:00");
  PageInputs::Record& info = PageInputs::fallback();
  info.infoText = "Welcome\r\nto the match";
  info.line2Text = "Enjoy";
  info.line1Clock = "1";

  frmBoardHTML& board = frmBoardHTML::get();
  board.StartForm("Events", "H", "", "*");
  EXPECT_FALSE(board.isVisible());
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "10:00"), "10:00");
  // The page lacks the name slots: the writes around them still land.
  MatchState::set(MatchState::HomeScore, "4");
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_score", "4"), "4");
  QTest::qWait(250);
  EXPECT_TRUE(board.isVisible());
  EXPECT_EQ(board.geometry(), QRect(10, 20, 640, 200));

  // Switching to the info board while shown: the page is replaced and the tick follows.
  board.StartForm("Info", "", "", "*");
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_TRUE(board.isVisible());
  EXPECT_EQ(waitForSlot(board.wb, "info_text", "Welcome<br>to the match"), "Welcome<br>to the match");
  EXPECT_EQ(board.wb->innerHTMLByName("container_logo_board"), "");  // no board logo: emptied
  const QTime now = Clock::time();
  const QString hhmm = QString("%1:%2").arg(now.hour(), 2, 10, QChar('0')).arg(now.minute(), 2, 10, QChar('0'));
  const QString line1 = waitForSlot(board.wb, "text_clock_1", hhmm);
  EXPECT_TRUE(line1 == hhmm || line1.size() == 5) << line1.toStdString();  // the minute may turn meanwhile
  EXPECT_EQ(waitForSlot(board.wb, "text_clock_2", "Enjoy"), "Enjoy");
  EXPECT_TRUE(board.wb->innerHTMLByName("text_chronometer").isNull());
}
