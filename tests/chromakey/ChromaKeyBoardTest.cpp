// The chroma-key board: its layout, the live copy and the fills of the scoreboard page, the
// markers of the event histories, and a failed rebuild (the page on screen stays, the operator
// is told). The suites named Live load the pages in the real web engine.
#include <QFileInfo>
#include <QTest>

#include "ChromaKeyFixture.h"
#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardSwitching.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/IChromaKey.h"
#include "platform/Clock.h"
#include "platform/web/WebBrowser.h"
#include "support/PicturesNotThere.h"
#include "support/WaitUntil.h"

TEST(ChromaKeyBoardMarkersTest, FiveMarkersBecomeIconsAndTheOthersStayText) {
  EXPECT_EQ(frmBoardCK::DrawEvents("12' A [@]<br>[@$] [!#] [#][!][@*][@!]"),
            "12' A <img class=\"img_event\" src=\"img/b.png\"/><br>[@$] [!#] "
            "<img class=\"img_event\" src=\"img/rc.png\"/><img class=\"img_event\" src=\"img/yc.png\"/>"
            "<img class=\"img_event\" src=\"img/p.png\"/><img class=\"img_event\" src=\"img/pm.png\"/>");
}

class ChromaKeyBoardLiveTest : public ChromaKeyTest {
 protected:
  frmBoardCK& startBoard() {
    BoardSwitching::RestartBoard();  // the board of the chosen kind: chroma key
    frmBoardCK& b = frmBoardCK::get();
    EXPECT_TRUE(b.wb->waitForLoaded());
    return b;
  }
  static QString slot(frmBoardCK& b, const QString& name, const QString& expected) {
    QString value;
    waitUntil([&] { return (value = b.wb->innerHTMLByName(name)) == expected; }, 20000);
    return value;
  }
};

TEST_F(ChromaKeyBoardLiveTest, TheBoardStandsAtTheBoardRectangleWithTheScoreboardInItsTopFifth) {
  frmBoardCK& b = startBoard();
  EXPECT_TRUE(b.pagePath().endsWith("kx_common/html/board_ck.html")) << b.lastError().toStdString();
  EXPECT_EQ(b.geometry(), QRect(900, 80, 800, 450));
  EXPECT_EQ(b.windowTitle(), "CK_Scoreboard_Display");
  EXPECT_EQ(b.pIE->geometry(), QRect(0, 0, 800, 90));
  EXPECT_EQ(b.pIE_1->geometry(), QRect(0, 90, 800, 360));
  EXPECT_EQ(b.wb->geometry(), QRect(0, 0, 800, 450));
  EXPECT_EQ(b.wb_1->geometry(), QRect(0, -90, 800, 450));  // both pages laid out for the whole window
  EXPECT_TRUE(b.pIE_1->isHidden());
  EXPECT_FALSE(b.pIE->isEnabled());
}

TEST_F(ChromaKeyBoardLiveTest, TheLiveCopyFollowsTheMatchAndTheAddedTimeSwitches) {
  using MatchState::set;
  frmBoardCK& b = startBoard();
  set(MatchState::Clock, "12:34");
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  set(MatchState::HomeShortName, "FC\r\nUTD");
  set(MatchState::GuestShortName, "<b>X</b>");
  set(MatchState::AddedClock, "00:00");
  set(MatchState::AddedTime, "+3");
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 5)));
  struct Case {
    const char* clock;
    const char* added;
    QString text;
    bool shown;
  } cases[] = {{"1", "1", "00:00", true}, {"1", "0", "09:05", true}, {"0", "1", "+3", true}, {"0", "0", "", false}};
  for (const auto& c : cases) {
    set(MatchState::ShowClock, c.clock);
    set(MatchState::ShowAdded, c.added);
    b.TimerBoard_Timer();
    EXPECT_EQ(slot(b, "text_injury_time", c.text), c.text) << c.clock << c.added;
    QString style;
    waitUntil([&] { return (style = b.wb->styleTextById("td_injury_time")).contains("none") != c.shown; }, 20000);
    EXPECT_EQ(style.contains("none"), !c.shown) << style.toStdString();
  }
  EXPECT_EQ(slot(b, "text_chronometer", "12:34"), "12:34");
  EXPECT_EQ(slot(b, "text_team_home_score", "2"), "2");
  EXPECT_EQ(slot(b, "text_team_home", "FC UTD"), "FC UTD");
  // The operator's text shows as typed, never as markup.
  EXPECT_EQ(slot(b, "text_team_guest", "&lt;b&gt;X&lt;/b&gt;"), "&lt;b&gt;X&lt;/b&gt;");
  Clock::useRealTime();
}

TEST_F(ChromaKeyBoardLiveTest, SetLogosPutsLogosTvLogoAndRedCardsAndSkipsMissingFiles) {
  MatchState::set(MatchState::HomeLogo, picture("logos/home \"club\".png", QColor(200, 30, 30)));
  MatchState::set(MatchState::GuestLogo, path("logos/gone.png"));
  frmCPBoardCK::get()->aiPreview0->Tag = picture("logos/tv.png", QColor(30, 30, 200));
  modMain::RedCardCount = {2, 0};
  frmBoardCK& b = startBoard();
  QString home;
  ASSERT_TRUE(waitUntil([&] { return (home = b.wb->innerHTMLByName("container_logo_home")).contains("club"); }));
  EXPECT_TRUE(home.contains("%22club%22.png")) << home.toStdString();  // the path as an escaped URL
  EXPECT_TRUE(b.wb->innerHTMLByName("container_tv_logo").contains("tv.png"));
  EXPECT_FALSE(b.wb->innerHTMLByName("container_logo_guest").contains("gone.png"));  // the placeholder stays
  EXPECT_EQ(b.wb->innerHTMLByName("container_card_home").count("rc.png"), 2);
  EXPECT_EQ(b.wb->innerHTMLByName("container_card_guest"), "");
}

// A logo on the board that is no longer there when the changes are sent (another file chosen
// that is gone, a FIFO or a device in its place, no picture) gives its place back to the page's
// placeholder: neither the logo shown before nor a broken picture stays beside the scores.
TEST_F(ChromaKeyBoardLiveTest, ALogoThatIsNotThereGivesItsPlaceBackToThePlaceholder) {
  const QString shown = picture("logos/shown.png", QColor(200, 30, 30));
  frmBoardCK& b = startBoard();
  for (const notthere::Picture& logo : notthere::pictures(path("missing"))) {
    SCOPED_TRACE(logo.kind);
    MatchState::set(MatchState::HomeLogo, shown);
    frmCPBoardCK::get()->aiPreview0->Tag = shown;
    b.SetLogos();
    ASSERT_TRUE(waitUntil([&] { return b.wb->innerHTMLByName("container_logo_home").contains("shown.png"); }));
    ASSERT_TRUE(waitUntil([&] { return b.wb->innerHTMLByName("container_tv_logo").contains("shown.png"); }));
    MatchState::set(MatchState::HomeLogo, logo.path);
    frmCPBoardCK::get()->aiPreview0->Tag = logo.path;
    b.SetLogos();
    for (const char* slot : {"container_logo_home", "container_tv_logo"}) {
      QString now;
      EXPECT_TRUE(waitUntil([&] { return !(now = b.wb->innerHTMLByName(slot)).contains("shown.png"); })) << slot;
      EXPECT_TRUE(now.contains("data:image/png")) << slot << ": " << now.toStdString();
      if (!logo.path.isEmpty()) EXPECT_FALSE(now.contains(QFileInfo(logo.path).fileName())) << slot;
    }
  }
}

TEST_F(ChromaKeyBoardLiveTest, AFailedRebuildKeepsThePageOnScreenAndTellsTheOperator) {
  frmBoardCK& b = startBoard();
  const QString shown = b.pagePath();
  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  BoardSwitching::RestartBoard();
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("\"Chroma-key scoreboard\"")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[0].contains("keeps the page it showed")) << Notice::told()[0].toStdString();
  EXPECT_EQ(b.pagePath(), shown);
  EXPECT_TRUE(b.isVisible());
}

class ChromaKeyTvLogoLiveTest : public ChromaKeyTest {};

TEST_F(ChromaKeyTvLogoLiveTest, ATvLogoChosenReachesTheBoardAndAFileThatIsNoPictureRemovesIt) {
  subsystem::get<IChromaKey>().StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();
  ASSERT_TRUE(b.wb->waitForLoaded());
  frmCPBoardCK* p = frmCPBoardCK::get();
  const QString logo = picture("images/tv logo.png", QColor(20, 160, 20));
  dialogs.answerOpenFile(logo);
  p->aiPreview0_Click();
  EXPECT_EQ(ini("BOARD_CK", "TVLogo"), logo);
  EXPECT_EQ(p->aiPreview0->Tag, logo);
  EXPECT_TRUE(dialogs.asked()[0].folder.endsWith("kx_common/images/backs"));
  EXPECT_TRUE(waitUntil([&] { return b.wb->innerHTMLByName("container_tv_logo").contains("tv%20logo.png"); }));

  // A file that is no picture by its extension takes the logo away (preview, Tag and key), and
  // from the stadium screen too.
  dialogs.answerOpenFile(path("notes.txt"));
  p->aiPreview0_Click();
  EXPECT_EQ(ini("BOARD_CK", "TVLogo"), "");
  EXPECT_EQ(p->aiPreview0->Tag, "");
  EXPECT_TRUE(waitUntil([&] { return !b.wb->innerHTMLByName("container_tv_logo").contains("tv%20logo.png"); }));
  // A cancelled dialog changes nothing.
  dialogs.answerOpenFile(QString());
  p->aiPreview0_Click();
  EXPECT_EQ(ini("BOARD_CK", "TVLogo"), "");
}
