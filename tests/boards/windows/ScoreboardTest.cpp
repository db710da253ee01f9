// The scoreboard window: what goes into which slot, and how it starts.
#include <QSignalSpy>
#include <QTest>

#include "BoardTestSupport.h"
#include "boards/windows/frmBoard.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"

namespace {
using MatchState::set;
}

class ScoreboardFill : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BoardWindow::setDocumentOverride(&doc);
    Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 30)));
  }
  RecordingDocument doc;
};

TEST_F(ScoreboardFill, ScoreSeparatorDecidesWhereTheScoresGo) {
  struct Case {
    const char* separator;
    const char* home;
    const char* guest;
  } cases[] = {
      {"-", "2-1", ""},
      {" : ", "2 : 1", ""},  // blanks kept
      {"  ", "2", "1"},      // blanks only count as none
      {"", "2", "1"},
  };
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  for (const Case& c : cases) {
    modMain::ScoreSeparator = c.separator;
    doc.clear();
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last["text_team_home_score"], c.home) << "separator '" << c.separator << "'";
    EXPECT_EQ(doc.last["text_team_guest_score"], c.guest) << "separator '" << c.separator << "'";
  }
}

TEST_F(ScoreboardFill, InjuryTimeFollowsTheTwoShowSwitches) {
  struct Case {
    const char* showClock;
    const char* showAdded;
    const char* addedClock;
    const char* expected;
  } cases[] = {
      {"1", "1", "01:12", "01:12"},
      {"1", "1", "00:00", ""},      // the added clock at zero shows nothing
      {"1", "0", "01:12", "09:05"}, // time of day
      {"0", "1", "01:12", "+3"},    // the announced added time
      {"0", "0", "01:12", ""},
      {"-1", "1", "01:12", "+3"},   // a switch is on only at exactly 1
      {"", "", "01:12", ""},
  };
  set(MatchState::AddedTime, "+3");
  for (const Case& c : cases) {
    set(MatchState::ShowClock, c.showClock);
    set(MatchState::ShowAdded, c.showAdded);
    set(MatchState::AddedClock, c.addedClock);
    doc.clear();
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last["text_injury_time"], c.expected)
        << "clock " << c.showClock << " added " << c.showAdded << " at " << c.addedClock;
  }
}

TEST_F(ScoreboardFill, TickCopiesClockNamesAndFreeLinesThroughTheTagHelpers) {
  auto& s = BoardServices::services();
  s.penaltyMarksToHTML = [](const QString& t, const QString& style) { return "P(" + t + "|" + style + ")"; };
  s.expandDateTimeTags = [](const QString& t) { return "T(" + t + ")"; };
  s.eventMarkersToHTML = [](const QString& t) { return "E(" + t + ")"; };
  set(MatchState::Clock, "44:10");
  set(MatchState::HomeName, "FC\r\nHome [O]");
  set(MatchState::GuestName, "Guests");
  set(MatchState::Line1, "Kick-off [T5]\r\nToday");
  set(MatchState::Line2, "");
  set(MatchState::HomeEvents, "9' [@]");

  for (int displayType : {0, 3}) {
    modMain::DisplayType = displayType;
    doc.clear();
    frmBoard::get().TimerBoard_Timer();
    const QString style = displayType == 3 ? "margin:0;padding:0;margin-bottom:1vh;height:4vw"
                                           : "margin:0;padding:0;margin-bottom:8vh;height:4vw";
    EXPECT_EQ(doc.last["text_chronometer"], "44:10");
    EXPECT_EQ(doc.last["text_team_home"], "P(FC<br>Home [O]|" + style + ")");
    EXPECT_EQ(doc.last["text_team_guest"], "P(Guests|" + style + ")");
    EXPECT_EQ(doc.last["text_extra_1"], "T(Kick-off [T5]<br>Today)");
    EXPECT_EQ(doc.last["text_extra_2"], "T()");
    // Event histories and logos are not polled: they wait for SetLogos.
    EXPECT_FALSE(doc.wrote("text_team_home_event"));
    EXPECT_FALSE(doc.wrote("container_logo_home"));
  }
}

TEST_F(ScoreboardFill, LogoModesDecideWhichLogosShow) {
  set(MatchState::HomeLogo, "/logos/home club.png");
  set(MatchState::GuestLogo, "/logos/guest.png");
  set(MatchState::BoardLogo, "/logos/board.png");
  const QString home = R"(<img name="img_logo_home" id="img_logo_home" src="file:///logos/home%20club.png" /></div>)";
  const QString empty = "</div>";
  struct Case {
    const char* homeMode;
    const char* boardMode;
    bool logo, ghost, board;
  } cases[] = {
      {"", "", true, true, true},  // empty counts as 0
      {"0", "0", true, true, true},
      {"1", "1", true, false, false},
      {"2", "2", false, false, false},
      {"3", "x", false, false, true},
  };
  for (const Case& c : cases) {
    set(MatchState::HomeLogoMode, c.homeMode);
    set(MatchState::BoardLogoMode, c.boardMode);
    doc.clear();
    frmBoard::get().SetLogos();
    SCOPED_TRACE(std::string("home mode '") + c.homeMode + "' board mode '" + c.boardMode + "'");
    EXPECT_EQ(doc.last["container_logo_home"], c.logo ? home : empty);
    EXPECT_EQ(doc.last["container_logo_home_ghost"],
              c.ghost ? QString(home).replace("img_logo_home", "img_logo_home_ghost") : empty);
    EXPECT_EQ(doc.last["container_logo_board"] != empty, c.board);
    // The guest side keeps its own mode (0): logo and ghost.
    EXPECT_TRUE(doc.last["container_logo_guest"].contains("file:///logos/guest.png"));
    EXPECT_TRUE(doc.last["container_logo_guest_ghost"].contains("img_logo_guest_ghost"));
  }
  // No logo chosen: the slot is emptied, never a picture element without a file.
  set(MatchState::HomeLogoMode, "0");
  set(MatchState::HomeLogo, "");
  frmBoard::get().SetLogos();
  EXPECT_EQ(doc.last["container_logo_home"], empty);
}

TEST_F(ScoreboardFill, SetLogosWritesEventHistoriesAndRedCards) {
  BoardServices::services().eventMarkersToHTML = [](const QString& t) { return "E(" + t + ")"; };
  set(MatchState::HomeEvents, "9' Smith [@]\r\n31' Jones [!]");
  set(MatchState::GuestEvents, "");
  modMain::RedCardCount = {0, 2};
  frmBoard::get().SetLogos();
  EXPECT_EQ(doc.last["text_team_home_event"], "E(9' Smith [@]<br>31' Jones [!])");
  EXPECT_EQ(doc.last["text_team_guest_event"], "E()");
  EXPECT_EQ(doc.last["container_card_home"], "");
  EXPECT_EQ(doc.last["container_card_guest"],
            R"(<img class="img_card" src="img/rc.png" /><img class="img_card" src="img/rc.png" />)");
  // The order of the system: histories, the five logos, then the cards.
  ASSERT_EQ(doc.writes.size(), 9);
  EXPECT_EQ(doc.writes[0].first, "text_team_home_event");
  EXPECT_EQ(doc.writes[2].first, "container_logo_home");
  EXPECT_EQ(doc.writes[8].first, "container_card_guest");
}

class ScoreboardStart : public ScoreboardFill {
 protected:
  void SetUp() override {
    ScoreboardFill::SetUp();
    settings = {{"ST_Scoreboard", "1"}, {"SP_Scoreboard", "22"}, {"KX_BACK_VIDEO", "/media/back.mp4"},
                {"KX_BACK_IMAGE", "/media/layer.png"}};
    giveBuilder("BuildScoreboardPage", "<html><body style='background:#000'>board</body></html>");
  }
};

TEST_F(ScoreboardStart, BuildsTheDesignOfTheDisplayTypeWritesThePageAndShowsAtOnce) {
  frmBoard& board = frmBoard::get();
  board.StartForm("*");
  EXPECT_EQ(built.value(0), "BuildScoreboardPage 1 /media/back.mp4|/media/layer.png||*");
  EXPECT_EQ(board.pagePath(), path("kx_common/html/board_st.html"));
  EXPECT_TRUE(readBytes("kx_common/html/board_st.html").startsWith("\xFF\xFE<\0h\0"));
  EXPECT_TRUE(board.isVisible());
  EXPECT_EQ(board.geometry(), QRect(10, 20, 320, 180));
  EXPECT_EQ(board.pIE->geometry(), QRect(0, 0, 320, 180));
  EXPECT_EQ(board.wb->geometry(), QRect(0, 0, 320, 180));
  EXPECT_TRUE(board.wb->silent());
  EXPECT_TRUE(doc.wrote("container_logo_home"));  // SetLogos ran
  EXPECT_TRUE(board.TimerBeforeShow.isActive());
  EXPECT_TRUE(board.TimerBoard.isActive());

  modMain::PanelLoading = true;
  board.TimerBeforeShow_Timer();
  EXPECT_FALSE(modMain::PanelLoading);
  EXPECT_FALSE(board.TimerBeforeShow.isActive());

  modMain::DisplayType = 3;
  modMain::BoardWidth = 400;
  board.StartForm("#text_chronometer");
  EXPECT_EQ(built.value(1), "BuildScoreboardPage 22 /media/back.mp4|/media/layer.png||#text_chronometer");
  EXPECT_EQ(board.wb->geometry(), QRect(0, 0, 400, 180));  // a new rectangle reaches the browser
}

TEST_F(ScoreboardStart, BoardIdIsTheSettingAsA16BitNumber) {
  const QPair<QString, int> cases[] = {{"7", 7}, {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"", 0}, {"70000", 0}, {"9px", 9}};
  for (const auto& [text, id] : cases) {
    settings["ST_Scoreboard"] = text;
    built.clear();
    frmBoard::get().StartForm("*");
    EXPECT_EQ(built.value(0).section(' ', 1, 1).toInt(), id) << text.toStdString();
  }
}

TEST_F(ScoreboardStart, ShowDelayIsClampedToWhatTheTimerAccepts) {
  const QPair<QString, int> cases[] = {{"", 10},       {"abc", 10},       {"0", 10},       {"5", 10}, {"2500", 2500},
                                       {"2500ms", 2500}, {"70000", 65535}, {"-300", 10}};
  for (const auto& [text, ms] : cases) {
    boardIni["TimerBeforeShow"] = text;
    EXPECT_EQ(BoardWindow::showDelay(), ms) << text.toStdString();
  }
  boardIni["TimerBeforeShow"] = "99999";
  frmBoard::get().StartForm("*");
  EXPECT_EQ(frmBoard::get().TimerBeforeShow.interval(), 65535);
  EXPECT_TRUE(frmBoard::get().TimerBeforeShow.isActive());
}

TEST_F(ScoreboardStart, APageThatCannotBeBuiltOrWrittenLeavesNothingStaleOnScreen) {
  frmBoard& board = frmBoard::get();
  board.StartForm("*");
  ASSERT_TRUE(board.wb->waitForLoaded());
  ASSERT_EQ(board.wb->url(), QUrl::fromLocalFile(path("kx_common/html/board_st.html")));
  EXPECT_TRUE(board.lastError().isEmpty());

  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  board.StartForm("*");
  EXPECT_TRUE(board.lastError().contains("could not be written")) << board.lastError().toStdString();
  EXPECT_NE(Err::number(), 0);
  EXPECT_TRUE(board.pagePath().isEmpty());
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(board.wb->url(), QUrl("about:blank"));
  EXPECT_TRUE(board.isVisible());  // the board still shows (empty) and keeps its timers

  BoardServices::resetServices();
  BoardServices::services().setting = [](const QString&) { return QString("1"); };
  board.StartForm("*");  // no builder: nothing built
  EXPECT_TRUE(board.lastError().contains("could not be built"));
  EXPECT_TRUE(board.TimerBoard.isActive());
}
