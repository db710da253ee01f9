// The scoreboard window: what goes into which slot, and how it starts.
#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>
#include <functional>
#include <QTest>
#include <QUrl>

#include "BoardTestSupport.h"
#include "boards/pages/PagePictures.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"
#include "support/FullDisk.h"
#include "support/PicturesNotThere.h"
#include "support/WaitUntil.h"

namespace {
using MatchState::set;
}

// Fixture for the slot tests. A recording document stands in for the page, so a test sets match
// state, calls TimerBoard_Timer or SetLogos directly and reads back what reached each slot.
// doc.last holds the newest text per slot and doc.writes the writes in order. The tick fills
// names, scores, clocks and free lines, while SetLogos fills event histories, logos and red cards,
// so a test has to call the one that owns its slot.
class ScoreboardFill : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The window gets a pointer to the fixture's own recorder, so doc has to outlive every tick
    // and SetLogos call that writes through it.
    BoardWindow::setDocumentOverride(&doc);
    // Time stands still at 09:05:30. Expected texts such as 09:05 rest on this value, and a test
    // that needs time to pass moves the clock itself.
    Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 30)));
  }
  RecordingDocument doc;
};

// A separator with a visible character joins both scores in the home slot and empties the guest
// slot; otherwise each score goes to its own slot.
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
  // The last two separators give the same output, yet the fourth round still expects "2" and "1"
  // after doc.clear. A changed separator therefore has to make the tick write the scores again,
  // even if the resulting text is the same.
  for (const Case& c : cases) {
    modMain::ScoreSeparator = c.separator;
    doc.clear();
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last["text_team_home_score"], c.home) << "separator '" << c.separator << "'";
    EXPECT_EQ(doc.last["text_team_guest_score"], c.guest) << "separator '" << c.separator << "'";
  }
}

// The two switches together pick one of four sources for a single slot: both on gives the running
// added clock, only the clock switch gives the time of day, only the added switch gives the
// announced time, and neither gives nothing.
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
  // AddedTime stays "+3" in all rows, so an expected "+3" comes from the switches alone. In the
  // row with "-1" the clock switch counts as off, which leaves the announced time.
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

// Shows which helper each slot passes through and what text the helper receives, for both display
// types.
TEST_F(ScoreboardFill, TickCopiesClockNamesAndFreeLinesThroughTheTagHelpers) {
  auto& s = BoardServices::services();
  // The replacements wrap their input in a letter, so the expected text shows who was called and
  // with what. "P(FC<br>Home [O]|...)" means the line break was already converted when the name
  // reached the helper, while the [O] mark was still untouched.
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
    // Only the display type differs between the rounds, yet all slots are expected again after
    // doc.clear, so a change of display type alone must make the tick write them anew.
    modMain::DisplayType = displayType;
    doc.clear();
    frmBoard::get().TimerBoard_Timer();
    // The name slots hand this style to the helper for the pictures it puts in the text. Its em
    // units make a picture scale with the font size of the slot.
    const QString style = "margin:0 0.08em;padding:0;height:0.8em;vertical-align:-0.08em";
    EXPECT_EQ(doc.last["text_chronometer"], "44:10");
    EXPECT_EQ(doc.last["text_team_home"], "P(FC<br>Home [O]|" + style + ")");
    EXPECT_EQ(doc.last["text_team_guest"], "P(Guests|" + style + ")");
    EXPECT_EQ(doc.last["text_extra_1"], "T(Kick-off [T5]<br>Today)");
    // An empty line still goes through the helper and is written, which is how an old text
    // disappears from the slot.
    EXPECT_EQ(doc.last["text_extra_2"], "T()");
    // Event histories and logos are not polled: they wait for SetLogos.
    EXPECT_FALSE(doc.wrote("text_team_home_event"));
    EXPECT_FALSE(doc.wrote("container_logo_home"));
  }
}

// Counts helper calls as well as writes: a tick that made markup and then dropped it because it
// was equal would still fail here.
TEST_F(ScoreboardFill, AnUnchangedMatchCostsTheTickNothingYetEveryChangeReachesTheBoardAtTheNextTick) {
  // The board sits idle between changes most of a match: such a tick makes no markup at all.
  auto& s = BoardServices::services();
  int made = 0;
  // The original helpers are kept so that the counting wrappers below can pass calls on and the
  // slots show real output. The wrappers hold references to these locals and to the counter, so
  // they may run only while this test body does.
  const auto penalties = s.penaltyMarksToHTML;
  const auto tags = s.expandDateTimeTags;
  s.penaltyMarksToHTML = [&](const QString& t, const QString& style) { return ++made, penalties(t, style); };
  s.expandDateTimeTags = [&](const QString& t) { return ++made, tags(t); };
  set(MatchState::HomeName, "Riverside");
  set(MatchState::GuestName, "Hilltop");
  set(MatchState::Clock, "12:00");
  set(MatchState::Line1, "Welcome");
  set(MatchState::ShowClock, "0");
  frmBoard& board = frmBoard::get();
  board.TimerBoard_Timer();
  // Proves that the wrappers are really in the path; without it, the zero expected below could
  // also mean that they were never called.
  ASSERT_GT(made, 0);
  made = 0;
  doc.clear();
  // The clock switch is off and the free line has no time tag, so nothing on the board depends on
  // the time of day and ten further ticks have nothing to redo.
  for (int i = 0; i < 10; ++i) board.TimerBoard_Timer();
  EXPECT_EQ(made, 0) << "markup made for an unchanged match";
  EXPECT_TRUE(doc.writes.isEmpty());

  // Each change still reaches its slot at the next tick, and the unchanged ones after it stay quiet.
  struct Change {
    std::function<void()> make;
    const char* slot;
    const char* shows;
  } changes[] = {
      {[] { set(MatchState::Clock, "12:01"); }, "text_chronometer", "12:01"},
      {[] { set(MatchState::HomeScore, "1"); }, "text_team_home_score", "1"},
      {[] { set(MatchState::GuestScore, "2"); }, "text_team_guest_score", "2"},
      {[] { set(MatchState::GuestName, "Hill & Dale"); }, "text_team_guest", "Hill &amp; Dale"},
      {[] { set(MatchState::Line2, "Half time"); }, "text_extra_2", "Half time"},
      {[] { set(MatchState::AddedTime, "+4"), set(MatchState::ShowAdded, "1"); }, "text_injury_time", "+4"},
      {[] { modMain::ScoreSeparator = "-"; }, "text_team_home_score", "1-2"},
  };
  // The changes add up from row to row. Home score 1 and guest score 2 stay set from the second
  // and third rows, so the separator in the last row turns the home slot into "1-2".
  for (const Change& c : changes) {
    c.make();
    doc.clear();
    board.TimerBoard_Timer();
    EXPECT_EQ(doc.last.value(c.slot), c.shows) << c.slot;
    // The second tick has to be silent: a change is taken up once and then counts as known.
    doc.clear();
    board.TimerBoard_Timer();
    EXPECT_TRUE(doc.writes.isEmpty()) << "after " << c.slot;
  }
  modMain::ScoreSeparator.clear();

  // A value that follows the time of day is made anew at every tick.
  set(MatchState::ShowAdded, "0");
  set(MatchState::Line1, "Now [T]");
  board.TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_extra_1"), "Now 09:05:30");
  // Only the time moves here, by one second, and no match value changes. The [T] tag alone has to
  // keep this slot from being skipped as unchanged.
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 31)));
  board.TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_extra_1"), "Now 09:05:31");
  set(MatchState::Line1, "Welcome");
  set(MatchState::ShowClock, "1");
  board.TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_injury_time"), "09:05");
  // The injury slot shows hours and minutes only, so the time has to pass a full minute, from
  // 09:05:31 to 09:06:00, before a difference can be seen.
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 6, 0)));
  board.TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_injury_time"), "09:06");
}

// The home mode decides on logo and ghost together: 0 or empty shows both, 1 only the logo, 2 and
// 3 neither. The board logo has its own mode, which hides it at 1 and 2 and shows it for the other
// values tried, even for "x".
TEST_F(ScoreboardFill, LogoModesDecideWhichLogosShow) {
  set(MatchState::HomeLogo, notthere::realPicture(path("logos"), "home club.png"));
  set(MatchState::GuestLogo, notthere::realPicture(path("logos"), "guest.png"));
  set(MatchState::BoardLogo, notthere::realPicture(path("logos"), "board.png"));
  // The file name has a space on purpose: the address has to be fully encoded, so "home club.png"
  // appears as "home%20club.png".
  const QString home = R"(<img name="img_logo_home" id="img_logo_home" src=")" +
                       QUrl::fromLocalFile(path("logos/home club.png")).toString(QUrl::FullyEncoded) + R"(" /></div>)";
  // An emptied logo slot is written as a lone closing tag, not as an empty string, so the
  // comparison also tells it from a slot that was not written at all.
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
    // The ghost uses the same picture under another name and id. The replace changes both places,
    // and it works on a copy because it alters the string it is called on.
    EXPECT_EQ(doc.last["container_logo_home_ghost"],
              c.ghost ? QString(home).replace("img_logo_home", "img_logo_home_ghost") : empty);
    EXPECT_EQ(doc.last["container_logo_board"] != empty, c.board);
    // The guest side keeps its own mode (0): logo and ghost.
    EXPECT_TRUE(doc.last["container_logo_guest"].contains("logos/guest.png"));
    EXPECT_TRUE(doc.last["container_logo_guest_ghost"].contains("img_logo_guest_ghost"));
  }
  // No logo chosen: the slot is emptied, never a picture element without a file.
  set(MatchState::HomeLogoMode, "0");
  set(MatchState::HomeLogo, "");
  frmBoard::get().SetLogos();
  EXPECT_EQ(doc.last["container_logo_home"], empty);
}

// A logo that is not there shows nothing, on the standard scoreboard and the one with the sponsor
// slider, in every slot it fills: never a picture element the engine would draw as a broken
// picture beside the scores.
TEST_F(ScoreboardFill, ALogoThatIsNotThereLeavesItsSlotsEmpty) {
  const QString real = notthere::realPicture(path("logos"), "real.png");
  const char* const containers[] = {"container_logo_home", "container_logo_home_ghost", "container_logo_guest",
                               "container_logo_guest_ghost", "container_logo_board"};
  for (int displayType : {0, 3}) {
    modMain::DisplayType = displayType;
    for (const notthere::Picture& logo : notthere::pictures(path("missing"))) {
      SCOPED_TRACE(std::string(logo.kind) + " on display type " + std::to_string(displayType));
      for (MatchState::Field f : {MatchState::HomeLogo, MatchState::GuestLogo, MatchState::BoardLogo}) set(f, logo.path);
      doc.clear();
      frmBoard::get().SetLogos();
      // A logo marked as copied is a file that exists but may reach the page only as a smaller
      // copy, so it takes two steps: nothing of the original at first, then the copy once it is
      // made.
      if (logo.copied) {
        // Never the file itself, which the page would read whole: its copy at the board's size
        // once made (the program reads what it can of it), or nothing.
        for (const char* slot : containers) EXPECT_FALSE(doc.last.value(slot).contains("huge.jpg")) << slot;
        // Copies are still being made after SetLogos returns. The wait ends when none is pending,
        // and only the SetLogos call after it can put the finished copy into the slots.
        ASSERT_TRUE(waitUntil([] { return PagePictures::making() == 0; }));
        doc.clear();
        frmBoard::get().SetLogos();
        for (const char* slot : containers) {
          const QString shown = doc.last.value(slot);
          // Two results are right: an empty slot, or a picture whose address lies in the folder of
          // made copies and whose markup does not carry the data-kx-picture attribute.
          EXPECT_TRUE(shown == "</div>" || (shown.contains(QUrl::fromLocalFile(PagePictures::folder()).toString()) &&
                                            !shown.contains("data-kx-picture")))
              << slot << ": " << shown.toStdString();
        }
      } else {
        for (const char* slot : containers) EXPECT_EQ(doc.last.value(slot), "</div>") << slot;
      }
      // The same slots show a logo that is there.
      for (MatchState::Field f : {MatchState::HomeLogo, MatchState::GuestLogo, MatchState::BoardLogo}) set(f, real);
      // Run after each missing logo, so that a failure just seen cannot keep a good logo out of
      // the same slots.
      frmBoard::get().SetLogos();
      for (const char* slot : containers) EXPECT_TRUE(doc.last.value(slot).contains("real.png")) << slot;
    }
  }
}

// SetLogos does more than its name says: it also writes the event histories and one card picture
// for each red card.
TEST_F(ScoreboardFill, SetLogosWritesEventHistoriesAndRedCards) {
  BoardServices::services().eventMarkersToHTML = [](const QString& t) { return "E(" + t + ")"; };
  set(MatchState::HomeEvents, "9' Smith [@]\r\n31' Jones [!]");
  set(MatchState::GuestEvents, "");
  // The pair is home first, then guest: 0 leaves the home slot empty and 2 puts two card pictures
  // in the guest slot.
  modMain::RedCardCount = {0, 2};
  frmBoard::get().SetLogos();
  EXPECT_EQ(doc.last["text_team_home_event"], "E(9' Smith [@]<br>31' Jones [!])");
  EXPECT_EQ(doc.last["text_team_guest_event"], "E()");
  EXPECT_EQ(doc.last["container_card_home"], "");
  EXPECT_EQ(doc.last["container_card_guest"],
            R"(<img class="img_card" src="img/rc.png" /><img class="img_card" src="img/rc.png" />)");
  // The order of the system: histories, the five logos, then the cards.
  ASSERT_EQ(doc.writes.size(), 9);
  // No tick ran in this test, so the nine writes are all from SetLogos: histories at 0 and 1,
  // logos at 2 to 6, cards at 7 and 8.
  EXPECT_EQ(doc.writes[0].first, "text_team_home_event");
  EXPECT_EQ(doc.writes[2].first, "container_logo_home");
  EXPECT_EQ(doc.writes[8].first, "container_card_guest");
}

// Runs with the real helpers. Typed text has to be escaped before line breaks and bracket marks
// become markup; in the reverse order the program's own pictures and breaks would be escaped as
// well.
TEST_F(ScoreboardFill, TypedTextReachesTheBoardAsTextAndTheProgramsMarkupAsMarkup) {
  const QString hostile = "<img src=x onerror=alert(1)>";
  const QString escaped = "&lt;img src=x onerror=alert(1)&gt;";
  set(MatchState::Clock, "<b>45:00</b>");
  set(MatchState::HomeScore, "<i>");  // a score keeps three characters
  set(MatchState::GuestScore, "2&");
  set(MatchState::HomeName, "A & B\r\n" + hostile + " [O]");
  set(MatchState::GuestName, hostile);
  set(MatchState::Line1, hostile + "[T5]");
  set(MatchState::HomeEvents, "9' " + hostile + " [@]\r\n31' Jones");
  set(MatchState::ShowAdded, "1");
  set(MatchState::AddedTime, "+<u>3");
  // The separator is also typed text, so it is escaped together with the scores it joins.
  modMain::ScoreSeparator = "<s>:";
  frmBoard::get().TimerBoard_Timer();
  frmBoard::get().SetLogos();
  EXPECT_EQ(doc.last["text_chronometer"], "&lt;b&gt;45:00&lt;/b&gt;");
  // The limit of three characters counts the typed text: the home score is exactly three long and
  // arrives whole, although its escaped form has nine.
  EXPECT_EQ(doc.last["text_team_home_score"], "&lt;i&gt;&lt;s&gt;:2&amp;");
  EXPECT_EQ(doc.last["text_team_home"],
            "A &amp; B<br>" + escaped +
                " <img style=\"margin:0 0.08em;padding:0;height:0.8em;vertical-align:-0.08em\" src=\"img/success.png\"/>");
  EXPECT_EQ(doc.last["text_team_guest"], escaped);
  // [T5] gives the time of day as hours and minutes, where [T] gives it with seconds.
  EXPECT_EQ(doc.last["text_extra_1"], escaped + "09:05");
  EXPECT_EQ(doc.last["text_injury_time"], "+&lt;u&gt;3");
  EXPECT_EQ(doc.last["text_team_home_event"], "9' " + escaped + " <img class=\"img_event\" src=\"img/b.png\"/><br>31' Jones");
}

// Adds what StartForm needs to run to the end: design settings and a page builder. The builder's
// requests are collected in built, so a test can see which design was asked for and with which
// arguments.
class ScoreboardStart : public ScoreboardFill {
 protected:
  void SetUp() override {
    ScoreboardFill::SetUp();
    // Two different design numbers, so that the request shows which setting was read: the start
    // test gets 1 first and 22 once the display type is 3.
    settings = {{"ST_Scoreboard", "1"}, {"SP_Scoreboard", "22"}, {"KX_BACK_VIDEO", "/media/back.mp4"},
                {"KX_BACK_IMAGE", "/media/layer.png"}};
    giveBuilder("BuildScoreboardPage", "<html><body style='background:#000'>board</body></html>");
  }
};

// Follows one start from the setting to the visible window, then starts the same window again with
// another design and width.
TEST_F(ScoreboardStart, BuildsTheDesignOfTheDisplayTypeWritesThePageAndShowsAtOnce) {
  frmBoard& board = frmBoard::get();
  board.StartForm("*");
  EXPECT_EQ(built.value(0), "BuildScoreboardPage 1 /media/back.mp4|/media/layer.png||*");
  EXPECT_EQ(board.pagePath(), path("kx_common/html/board_st.html"));
  // The page file begins with FF FE, the byte order mark of little-endian UTF-16.
  EXPECT_TRUE(readBytes("kx_common/html/board_st.html").startsWith("\xFF\xFE<\0h\0"));
  EXPECT_TRUE(board.isVisible());
  EXPECT_EQ(board.geometry(), QRect(10, 20, 320, 180));
  // The window sits at 10,20 on the screen, but its children are placed relative to the window, so
  // they start at 0,0 with the same size.
  EXPECT_EQ(board.pIE->geometry(), QRect(0, 0, 320, 180));
  EXPECT_EQ(board.wb->geometry(), QRect(0, 0, 320, 180));
  EXPECT_TRUE(board.wb->silent());
  EXPECT_TRUE(doc.wrote("container_logo_home"));  // SetLogos ran
  EXPECT_TRUE(board.TimerBeforeShow.isActive());
  EXPECT_TRUE(board.TimerBoard.isActive());

  // Set by hand so that the handler can be seen to clear it. The handler is called directly
  // instead of waiting for the delay, and it stops its own timer, so the delay runs out once per
  // start.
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

// A half is rounded to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Text after a
// leading number is ignored, and 70000, which does not fit, gives 0 instead of wrapping round to
// 4464.
TEST_F(ScoreboardStart, BoardIdIsTheSettingAsA16BitNumber) {
  const QPair<QString, int> cases[] = {{"7", 7}, {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"", 0}, {"70000", 0}, {"9px", 9}};
  for (const auto& [text, id] : cases) {
    settings["ST_Scoreboard"] = text;
    built.clear();
    frmBoard::get().StartForm("*");
    // A request starts with the builder's name, a blank and the design number, so the second word
    // is the number to compare.
    EXPECT_EQ(built.value(0).section(' ', 1, 1).toInt(), id) << text.toStdString();
  }
}

// The delay is kept between 10 and 65535 milliseconds. Empty, unreadable, small and negative
// settings all end at 10, and a unit after the number is ignored.
TEST_F(ScoreboardStart, ShowDelayIsClampedToWhatTheTimerAccepts) {
  const QPair<QString, int> cases[] = {{"", 10},       {"abc", 10},       {"0", 10},       {"5", 10}, {"2500", 2500},
                                       {"2500ms", 2500}, {"70000", 65535}, {"-300", 10}};
  for (const auto& [text, ms] : cases) {
    boardIni["TimerBeforeShow"] = text;
    EXPECT_EQ(BoardWindow::showDelay(), ms) << text.toStdString();
  }
  // Once more through a real start, to show that the limited value is the one the timer gets.
  boardIni["TimerBeforeShow"] = "99999";
  frmBoard::get().StartForm("*");
  EXPECT_EQ(frmBoard::get().TimerBeforeShow.interval(), 65535);
  EXPECT_TRUE(frmBoard::get().TimerBeforeShow.isActive());
}

// Starts a good scoreboard, then makes a rebuild fail in three ways: at writing, inside the
// builder and for want of a builder. Each time the old page, its file path and the tick have to
// survive.
TEST_F(ScoreboardStart, AFailedRebuildKeepsTheLiveScoreboardAndTellsTheOperator) {
  frmBoard& board = frmBoard::get();
  board.StartForm("*");
  // The first page has to be fully loaded before anything fails; otherwise the later check that
  // the browser is still loaded would not speak about this page.
  ASSERT_TRUE(board.wb->waitForLoaded());
  const QUrl shown = QUrl::fromLocalFile(path("kx_common/html/board_st.html"));
  ASSERT_EQ(board.wb->url(), shown);
  EXPECT_TRUE(board.lastError().isEmpty());

  auto& s = BoardServices::services();
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    const char* error;
  };
  const Case cases[] = {
      {"full disk", [&] { s.writeTextFile = [](const QString&, const QString&) { return false; }; }, "could not be written"},
      {"design database error",
       [&] {
         s.builders["BuildScoreboardPage"] = [](const BoardServices::PageRequest&) {
           BoardServices::BuiltPage failed;
           failed.reason = "no such table: TBL_KX_DOM_CLS";
           return failed;
         };
       },
       "could not be built. no such table: TBL_KX_DOM_CLS"},
      {"no builder", [&] { s.builders.remove("BuildScoreboardPage"); }, "could not be built"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the break of the round before, so that each case fails for its own reason. The reset
    // also takes away the settings reader and the builder, which have to be given again before
    // breakIt removes or replaces one of them.
    BoardServices::resetServices();
    s.setting = [this](const QString& handle) { return settings.value(handle); };
    giveBuilder("BuildScoreboardPage", "<html><body>board</body></html>");
    c.breakIt();
    // An old error is planted on purpose: the message must carry the reason of this failure and
    // not whatever the error state held before.
    Err::set(3265, "an older error");
    board.StartForm("*");
    EXPECT_TRUE(board.lastError().contains(c.error)) << board.lastError().toStdString();
    EXPECT_FALSE(board.lastError().contains("older")) << "the error of this build, not an older one";
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains("\"Scoreboard\"")) << Notice::told()[0].toStdString();
    EXPECT_TRUE(Notice::told()[0].contains("keeps the page it showed")) << Notice::told()[0].toStdString();
    EXPECT_TRUE(Notice::told()[0].contains(c.error));
    // Emptied in every round, so that a count of one means one notice for one failed start.
    Notice::clearTold();
    // The stadium still sees the scoreboard, and it is still filled.
    EXPECT_EQ(board.pagePath(), path("kx_common/html/board_st.html"));
    EXPECT_EQ(board.wb->url(), shown);
    EXPECT_TRUE(board.wb->isLoaded());
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(board.TimerBoard.isActive());
    doc.clear();
    set(MatchState::Clock, "12:34");
    // The clock is set to the same 12:34 in each round, and from the second round on that is no
    // new value. The tick after a failed start still has to write it.
    board.TimerBoard_Timer();
    EXPECT_EQ(doc.last["text_chronometer"], "12:34");
  }
  dialogs.expectAllAnswered();
}

// While the operator's notice that a board could not be shown stands, boards fail again (the
// phone's next board switch, a restart): nothing is asked, the same message is not told again,
// another board's is added; once the notice is gone, the next failure is told again.
TEST_F(ScoreboardStart, BoardFailuresAreToldOneAtATime) {
  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  settings["ST_Referees"] = "5";
  giveBuilder("BuildRefereePage", "<html><body>referees</body></html>");
  frmBoard::get().StartForm("*");
  // Nine failed starts of the scoreboard in all leave one message, and the failed referee board
  // adds the second.
  for (int i = 0; i < 8; ++i) frmBoard::get().StartForm("*");
  frmBoardHTML::get().StartForm("RefereeList", "H", "", "*");
  const QStringList told = Notice::told();
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(told.size(), 2) << told.join("\n---\n").toStdString();
  EXPECT_TRUE(told[0].contains("\"Scoreboard\"")) << told[0].toStdString();
  EXPECT_TRUE(told[1].contains("\"Referees\"")) << told[1].toStdString();
  // The notice closed: the next failure is told again.
  Notice::closeAll();
  // Empties the record of messages, so the count below holds only what is told after the notice
  // was closed.
  Notice::clearTold();
  frmBoard::get().StartForm("*");
  EXPECT_EQ(Notice::told().size(), 1);
}

TEST_F(ScoreboardStart, AScoreboardWithoutAPageStaysOutOfSightAndSaysWhy) {
  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  frmBoard& board = frmBoard::get();
  board.StartForm("*");  // nothing shown before: nothing to keep
  EXPECT_TRUE(board.lastError().contains("could not be written")) << board.lastError().toStdString();
  // The error number is still set after StartForm returns, so a caller can see the failure there
  // as well as in lastError.
  EXPECT_NE(Err::number(), 0);
  EXPECT_TRUE(board.pagePath().isEmpty());
  // Neither a browser that never had a page nor the window's black: what the stadium sees stays,
  // also once the show delay has passed.
  EXPECT_TRUE(board.wb->isHidden());
  // Called directly in place of waiting for the delay. The handler normally ends the wait before
  // showing, so it too has to leave a window without a page hidden.
  board.TimerBeforeShow_Timer();
  EXPECT_FALSE(board.isVisible());
  // The tick runs even without a page, so the board is already being filled when a later start
  // succeeds.
  EXPECT_TRUE(board.TimerBoard.isActive());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("keeps the page it showed")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[0].contains("could not be written")) << Notice::told()[0].toStdString();

  // A page again: the browser shows it.
  BoardServices::resetServices();
  // The reset removed the replaced writer but also the settings reader, and without it the start
  // would find no design number.
  BoardServices::services().setting = [this](const QString& handle) { return settings.value(handle); };
  giveBuilder("BuildScoreboardPage", "<html><body>board</body></html>");
  board.StartForm("*");
  EXPECT_FALSE(board.pagePath().isEmpty());
  EXPECT_FALSE(board.wb->isHidden());
  dialogs.expectAllAnswered();
}

// The page folder on a disk with no room left: the board stays blank, and the operator learns
// that the disk is full rather than looking at a white board with no reason.
TEST_F(ScoreboardStart, AFullDiskIsNamedWhenThePageCannotBeWritten) {
  // Puts a small disk in place of the page folder. Where that cannot be mounted, the test is
  // skipped with the reason and does not fail.
  FullDisk disk(path("kx_common/html"), 256);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  ASSERT_TRUE(disk.fill());
  frmBoard& board = frmBoard::get();
  board.StartForm("*");
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("is full")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[0].contains("board_st.html")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(board.pagePath().isEmpty());
  // A failed write must not leave a partial page file behind either.
  EXPECT_FALSE(QFile::exists(path("kx_common/html/board_st.html")));

  // Room again: the next start shows the page.
  disk.release();
  board.StartForm("*");
  EXPECT_EQ(board.pagePath(), path("kx_common/html/board_st.html"));
  // Still the one message from the failure: a start that succeeds tells nothing.
  EXPECT_EQ(Notice::told().size(), 1);
  // Unloads the window while disk is still in scope, so the window showing a page from that folder
  // is gone before the disk object is destroyed.
  frmBoard::unload();
}

TEST_F(ScoreboardStart, BoardWindowsRefuseACloseRequest) {
  // A close from the window manager (a frame button, Alt+F4) on the stadium screen.
  frmBoard::get().StartForm("*");
  giveBuilder("BuildRefereePage", "<html><body>referees</body></html>");
  frmBoardHTML::get().StartForm("RefereeList", "H", "", "*");
  // Both windows are handled through their common base, as the refusal has to hold for each board
  // window alike.
  BoardWindow* windows[] = {&frmBoard::get(), &frmBoardHTML::get()};
  for (BoardWindow* w : windows) {
    SCOPED_TRACE(w->objectName().toStdString());
    // Shown here whatever the start left, so that being visible after the close request means
    // something.
    w->show();
    // Qt creates the event as accepted, so finding it not accepted proves that the window's
    // handler refused it. close() reports the same refusal by returning false.
    QCloseEvent request;
    QApplication::sendEvent(w, &request);
    EXPECT_FALSE(request.isAccepted());
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->TimerBoard.isActive());
  }
}
