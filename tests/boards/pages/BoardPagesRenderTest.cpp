// Every announcement, list, event-text and overlay page, built from the shipped designs, loads
// in the real web engine without script errors, its start() animates it and it comes to rest.
// With KX_PAGE_SHOTS set, a PNG of each page mid-animation and at rest goes into that folder.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <functional>

#include "BoardPageFixture.h"
#include "PageTestScripts.h"
#include "boards/pages/AnnouncementPages.h"
#include "boards/pages/ChromaKeyOverlayPages.h"
#include "boards/pages/EventTextPage.h"
#include "boards/pages/EventsPage.h"
#include "boards/pages/InfoPage.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ResultsPages.h"
#include "boards/pages/StatsPage.h"
#include "boards/pages/TeamListPages.h"
#include "boards/pages/VarPage.h"
#include "foundation/modDatabase.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"
#include "support/web/PageContrast.h"
#include "support/WaitUntil.h"

using namespace modHTML;

namespace {

// One row of the tables the tests hand to show(). The rows are brace-initialised by position, so a
// new field belongs at the end and needs a default, as atRest has.
struct RenderedBoard {
  QString file;                        // page file in kx_common/html
  // Called inside show(), not where the row is written, so it sees the page inputs as they stand
  // at that moment.
  std::function<QString()> build;
  // A CSS selector. Where several elements match, only the first is looked at. It should name an
  // element whose markup has no style attribute of its own, since show() takes any inline style as
  // the sign that start() ran.
  QString animated;                    // an element start() animates; at rest it is fully shown
  // Split at the first "=" only, so a value may hold further "=" signs. The value is written as
  // HTML: "<br>" in it breaks the line.
  QStringList texts;                   // name=value the board window writes
  QStringList pictures;                // container=picture file the board window puts in
  std::function<void(platform::WebBrowser&)> atRest = {};  // checks of the page at rest
};

}  // namespace

// SetUp() gives every page something to show (players, officials, event, statistics, results and
// table rows, a logo file), and show() takes one board through build, load, fill, animation and
// rest. The tests are mostly tables of rows for show(); the last three drive a browser of their
// own because they compare pixels.
class BoardPagesRenderTest : public BoardPageTest {
 protected:
  void SetUp() override {
    // Comes first: the base resets the page inputs and the match record, and would wipe what is
    // filled in below.
    BoardPageTest::SetUp();
    // A team logo to look at: a shield in two colours.
    QImage logo(200, 240, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled; transparent leaves the area round
    // the shield see-through on the boards.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#C8102E"));
    // The pen is centred on the outline, so it reaches 5 px past the points; they start 10 px from
    // the picture's edge, which keeps the sides of the shield uncut.
    p.setPen(QPen(Qt::white, 10));
    p.drawPolygon(QPolygon({{10, 10}, {190, 10}, {190, 130}, {100, 230}, {10, 130}}));
    p.setBrush(Qt::white);
    // The white pen is still set, so the bar comes out 40 px wide (30 plus 5 on each side),
    // centred on x = 100 like the shield.
    p.drawRect(85, 20, 30, 190);
    p.end();
    logo.save(path("logo.png"));

    db::execute("DELETE FROM TBL_MATCH_PLAYER; DELETE FROM TBL_REFEREE");
    const char* starting[] = {"Keeper", "Right Back", "Centre Back", "Stopper", "Left Back", "Holding",
                              "Playmaker", "Right Wing", "Left Wing", "Striker", "Second Striker"};
    // Shirt numbers follow the array's order: Keeper gets 1, Second Striker 11. The bound has to
    // match the number of names.
    for (int i = 0; i < 11; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','%1',%2)")
                      .arg(i + 1)
                      .arg(db::sqlText(starting[i])));
    // Continues the numbering under 'HB': shirt 12 is Reserve 1, shirt 18 is Reserve 7. The
    // substitution boards below write the same pairing, 12 with Reserve 1.
    for (int i = 0; i < 7; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('HB','%1','Reserve %2')").arg(12 + i).arg(i + 1));
    db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Anna Referee'),('Ben Line'),('Carl Line'),('Dora Fourth')");
    setIni("BOARD_TEAM_LIST", "COLOR_HEX_0", "C8102E");
    setIni("BOARD_TEAM_LIST", "COLOR_HEX_1", "FFFFFF");
    setIni("KICK", "COLOR_HEX_1", "FFFFFF");
    setIni("KICK", "COLOR_HEX_2", "101820");
    setIni("KICK", "COLOR_HEX_3", "F5B700");

    PageInputs::Record& in = PageInputs::fallback();
    // The first row holds headings. A home event fills the second and third cells, a guest event
    // the last two, and a "\n" puts a second line into a name cell. The number that ends the
    // second list differs in each of the five events, so the page is built with five different
    // values there.
    in.events.add({"", "home", "min", "icon", "min", "guest"})
        .add({"", "Striker\nassist Playmaker", "12", "", "", ""}, {"", "", "", "0"})
        .add({"", "", "", "", "34", "Guest Nine"}, {"", "", "", "5"})
        .add({"", "Right Wing", "1-1", "", "", ""}, {"", "", "", "3"})
        .add({"", "Reserve 2\nStopper", "60", "", "", ""}, {"", "", "", "4"})
        .add({"", "", "", "", "77", "Guest Five"}, {"", "", "", "6"});
    // The rows cover a percentage, plain counts, two equal sides (7 and 7) and a side at zero, the
    // cases in which a pair of bars differs most in shape.
    in.stats.add({"", "home", "name", "guest"})
        .add({"", "55%", "Possession", "45%"})
        .add({"", "14", "Shots", "6"})
        .add({"", "5", "Shots on target", "2"})
        .add({"", "7", "Corners", "7"})
        .add({"", "0", "Red cards", "1"});
    // A "DATE" row carries only its text in the fourth cell, while a match row has nine cells. The
    // three matches have two logos, one logo and none, and the last has "-" in place of a score.
    in.results.add({"", "kind", "", "home", "result", "guest", "", "", ""})
        .add({"", "DATE", "", "Saturday 12 December"})
        .add({"", "15:30", "", "Home FC", "2 : 1", "Guest United", "", path("logo.png"), path("logo.png")})
        .add({"", "18:00", "", "River Town", "0 : 0", "Hill City", "", path("logo.png"), ""})
        .add({"", "DATE", "", "Sunday 13 December"})
        .add({"", "14:00", "", "Lake Rovers", "-", "Port Athletic", "", "", ""});
    in.table.add({"Pos", "", "Team", "P", "Pts", "logo"});
    // 24 clubs with points falling from 72 to 3 (75 - 3i). Club 4 is the one whose name carries a
    // "*", and every third row has no logo, so rows with and without a picture stand side by side.
    for (int i = 1; i <= 24; ++i)
      in.table.add({QString::number(i), "", (i == 4 ? "Home FC*" : "Club " + QString::number(i)), "30",
                    QString::number(75 - i * 3), i % 3 ? path("logo.png") : ""});
    in.layout = "ABC";
    // Two lines on purpose: the event-text test allows two lines at rest and looks for "Welcome"
    // from the first or "Enjoy" from the second.
    in.kickText = "Welcome to the stadium\r\nEnjoy the match";
    in.decisionHandle = "NG";
    MatchState::set(MatchState::HomeEvents, "12' Striker [@]\r\n60' Right Wing [@*]");
    MatchState::set(MatchState::GuestEvents, "34' Guest Nine [!]");
  }

  // Loads file, lets the board window's fills happen, checks and (optionally) photographs it.
  void show(const RenderedBoard& b, const QString& shot) {
    // Names the page file in each failure below. A failed ASSERT leaves only this method, so the
    // caller's loop still goes on to its next board.
    SCOPED_TRACE(b.file.toStdString());
    const QString page = b.build();
    ASSERT_FALSE(page.isEmpty()) << "build failed: " << Err::description().toStdString();
    // Written into the program's own html folder, so that relative links in the page, such as
    // those to its scripts, resolve as they do for the real board.
    ASSERT_TRUE(modINI::WriteTextFile(path("kx_common/html/" + b.file), page));

    platform::WebBrowser browser;
    // Has to be in place before navigating, because injected scripts run in documents loaded
    // afterwards. What it gathers is read from data-errors near the end.
    browser.view()->page()->scripts().insert(errorCollector());
    browser.resize(960, 540);
    browser.show();
    browser.navigate(path("kx_common/html/" + b.file));
    ASSERT_TRUE(browser.waitForLoaded(30000));

    // What the board window does right after navigating.
    for (const QString& t : b.texts) browser.setInnerHTMLByName(t.section('=', 0, 0), t.section('=', 1));
    // Replaces whatever the container held. With object-fit:contain the logo keeps its 200 x 240
    // shape inside a container of any proportions.
    for (const QString& p : b.pictures)
      browser.setInnerHTMLByName(p.section('=', 0, 0), "<img src=\"" + FileUrl(p.section('=', 1)) +
                                                          "\" style=\"width:100%;height:100%;object-fit:contain\"/>");
    // start() ran with the animation library: the element it animates carries the library's
    // inline style (jQuery calls the ready handler a moment after the load may be reported).
    const bool animated = waitUntil([&] {
      // The selector arrives in the script as args. The test for a missing element lets the wait
      // go on instead of raising a script error in the page.
      return browser.evaluate("var e = document.querySelector(args); return !!e && e.style.cssText.length > 0;",
                              b.animated).toBool();
    });
    EXPECT_TRUE(animated) << "start() did not animate " << b.animated.toStdString();

    pauseForPageShot(450);
    snap(browser, shot + "_mid");
    // The element ends shown; the rest of the entry animation matters only to a screenshot.
    const auto endState = [&] {
      // Joins the two values into one string: "1visible" when fully shown, "0.5visible" half way
      // through a fade, "1hidden" when hidden.
      return browser.evaluate("var s = getComputedStyle(document.querySelector(args)); return s.opacity + s.visibility;",
                              b.animated).toString();
    };
    // The result is not used: if the time runs out, the EXPECT on the same value further down
    // fails and prints the state the element was left in.
    waitUntil([&] { return endState() == "1visible"; });
    pauseForPageShot(4200);
    snap(browser, shot + "_rest");
    // Read again after the pause, so an element that was shown once and then faded or hid again
    // also fails.
    EXPECT_EQ(endState(), "1visible");
    // Read this late so that errors raised by the fills and during the animation count as well,
    // not only those of loading.
    EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
    // Every text of the shipped design reads at 4.5:1 or more (large text 3:1) on its box.
    EXPECT_EQ(browser.evaluate(QStringLiteral("return ") + QLatin1String(kPageContrastScript) + QLatin1Char(';')).toString(),
              QString());
    // Calling an empty std::function throws, and most boards give no check of their own.
    if (b.atRest) b.atRest(browser);
  }

 private:
  static void snap(platform::WebBrowser& browser, const QString& name) {
    const QString dir = qEnvironmentVariable("KX_PAGE_SHOTS");
    // Without the variable no picture is taken, so an ordinary run writes no files.
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    browser.snapshot().save(dir + "/" + name + ".png");
  }
};
// Announcement boards get their texts and logos from the window after loading, so each row lists
// those writes beside its builder. The names must match the markup letter for letter, odd
// spellings such as "contaniner_goal_banner_ball_1" included.
TEST_F(BoardPagesRenderTest, AnnouncementPages) {
  const QString logo = path("logo.png"), ball = path("kx_common/html/img/b.png");
  // The score strip shared by the goal and card boards, appended to each one's own texts.
  const QStringList score{"text_team_home=Home FC", "text_team_guest=Guest United", "text_team_home_score=2",
                          "text_team_guest_score=1", "text_chronometer=67:12"};
  const RenderedBoard boards[] = {
      {"board_goal.html", [] { return BuildGoalPage(1, boardId("ST_Goal"), "", "", "*", true, false); }, "#container_player",
       QStringList{"text_title=GOAL", "text_goal_banner=GOAL", "text_goal_min=Minute 67", "text_player_goal_num=9",
                   "text_player_goal_name=Striker", "text_current_team_name=Home FC"} + score,
       {"container_current_team_logo=" + logo, "container_current_team_logo_ghost=" + logo,
        "contaniner_goal_banner_ball_1=" + ball, "contaniner_goal_banner_ball_2=" + ball, "contaniner_goal_banner_ball_3=" + ball}},
      {"board_card.html", [] { return BuildCardPage(1, boardId("ST_Card"), "", "", "*", true); }, "#container_player",
       QStringList{"text_title=YELLOW CARD", "text_player_card_num=4", "text_player_card_name=Stopper",
                   "text_current_team_name=Home FC"} + score,
       {"container_card_type=" + path("kx_common/html/img/yc.png"), "container_current_team_logo=" + logo,
        "container_current_team_logo_ghost=" + logo}},
      {"board_substitution.html", [] { return BuildSubstitutionPage(1, boardId("ST_Substitution"), "", "", "*", false); },
       "#container_player_in_name",
       {"text_title=PLAYER CHANGE", "text_player_in_num=12", "text_player_in_name=Reserve 1", "text_player_out_num=8",
        "text_player_out_name=Right Wing", "text_current_team_name=Home FC"},
       {"container_current_team_logo=" + logo, "container_current_team_logo_ghost=" + logo}},
      {"board_multi.html",
       [] {
         QString in, out;
         // Three pairs: shirts 12 to 14 (Reserve 1 to 3) come in, shirts 7 to 9 go out. The rows
         // are passed to the builder as ready markup, not written afterwards like the other texts.
         for (int i = 0; i < 3; ++i) {
           in += QStringLiteral("\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">%1</div>\r\n<div class=\"player_in_name\">Reserve %2</div>\r\n</div>").arg(12 + i).arg(i + 1);
           // The marker %1 stands twice and one arg() fills both, giving for example "7" and
           // "Starter 7".
           out += QStringLiteral("\r\n<div class=\"row\">\r\n<div class=\"player_out_num\">%1</div>\r\n<div class=\"player_out_name\">Starter %1</div>\r\n</div>").arg(7 + i);
         }
         return BuildMultiSubstitutionPage(1, boardId("ST_Multi"), "", "", in, out, "*");
       },
       "#container_in", {"text_title=PLAYER CHANGE", "text_current_team_name=Home FC"},
       {"container_current_team_logo_ghost=" + logo}},
  };
  // "board_goal.html" gives the picture name "board_goal". The second goal board below uses the
  // same page file, so it passes a name of its own to keep from overwriting these pictures.
  for (const RenderedBoard& b : boards) show(b, b.file.section('.', 0, 0));
  // The goal without its banner animation.
  show({"board_goal.html", [] { return BuildGoalPage(1, boardId("ST_Goal"), "", "", "*", false, true); }, "#container_player",
        {"text_title=GOAL", "text_player_goal_num=9", "text_player_goal_name=Striker", "text_current_team_name=Home FC"},
        {"container_current_team_logo=" + logo}},
       "board_goal_no_animation");
}

TEST_F(BoardPagesRenderTest, TeamListRefereeAndEventTextPages) {
  const QString logo = path("logo.png");
  show({"board_gen_tllong.html", [] { return BuildTeamListPage(1, boardId("ST_Team_List_L"), "", "", "H", "*"); },
        ".starting tr", {"text_team_title=Home FC", "text_trainer_title=Coach Carter"},
        {"container_current_team_logo_ghost=" + logo}},
       "board_gen_tllong");
  show({"board_gen_referee.html", [] { return BuildRefereePage(1, boardId("ST_Referees"), "", "", "*"); }, ".referee",
        {"text_title=REFEREES"}, {"container_logo_referee=" + logo}},
       "board_gen_referee");
  for (const QString& effect : {"-None-", "Glitch", "Textualizer", "Crazy", "Waving"}) {
    // These inputs are set before show() because the page builder runs in there; they stay set
    // until the next round or the next SetUp().
    PageInputs::fallback().kickAnimation = effect;
    PageInputs::fallback().kickFontSize = "12";
    PageInputs::fallback().kickLineHeight = "14";
    // The effect's text, at rest, reads on its lines: no line broken into letters.
    auto readable = [effect](platform::WebBrowser& browser) {
      // Textualizer scatters and gathers its lines in turn: read while a line is held.
      const int most = QString(effect) == "Textualizer" ? 1 : 2;
      // Lives outside the wait so that the last reading, good or bad, is the one the expectations
      // below judge and print.
      QVariantMap text;
      waitUntil([&] {
        text =
          browser
              .evaluate("var e = document.getElementById('text_kick'); var r = document.createRange();"
                        "r.selectNodeContents(e); var tops = {}, n = 0, w = 0;"
                        "Array.from(r.getClientRects()).forEach(function (q) {"
                        "  if (q.width < 1 || q.height < 1) return;"
                        "  var k = Math.round(q.top / 8); if (!tops[k] && !tops[k - 1] && !tops[k + 1]) ++n; tops[k] = 1; });"
                        "w = r.getBoundingClientRect().width;"
                        "return {lines: n, width: w, page: window.innerWidth, text: e.textContent};")
              .toMap();
        // Lines are counted by the tops of the letter boxes in steps of 8 px; a box within one
        // step of a known one adds no line. Tops of 100 and 104 both fall in step 13 and make one
        // line, while 160 falls in step 20 and starts another. Letters scattered over many heights
        // therefore count as many lines.
        const int lines = text.value("lines").toInt();
        // Zero is refused too: between two lines an effect may show nothing for a moment, which is
        // no reading of the text.
        return lines >= 1 && lines <= most;
      }, 8000);
      SCOPED_TRACE(effect.toStdString());
      const QString shown = text.value("text").toString();
      // Either word will do, as an effect that shows one line at a time may be holding the first
      // or the second.
      EXPECT_TRUE(shown.contains("Welcome") || shown.contains("Enjoy")) << shown.toStdString();
      // Textualizer shows one line at a time; the others show both.
      EXPECT_LE(text.value("lines").toInt(), most);
      EXPECT_GE(text.value("lines").toInt(), 1);
      // On a page 960 px wide the text has to span more than 240 px, which letters stacked in a
      // narrow column would not.
      EXPECT_GT(text.value("width").toDouble(), text.value("page").toDouble() / 4) << "a readable line is wide";
    };
    // No texts are written here, since the event text is built into the page from the inputs. The
    // dashes are dropped for the picture's name, so "-None-" becomes "None".
    show({"board_gen_kick.html", [] { return BuildKickPage(1, boardId("ST_Kick"), "", "", "*"); }, "#container_logo", {},
          {"container_logo=" + logo, "container_sponsor=" + logo}, readable},
         "board_gen_kick_" + QString(effect).remove('-'));
  }
}

// Several slots of these overlays end in an underscore (text_player_goal_name_,
// container_current_team_logo_) where the full boards have none, so a row copied from the
// announcement test needs its names changed.
TEST_F(BoardPagesRenderTest, ChromaKeyOverlayPages) {
  const QString logo = path("logo.png");
  const RenderedBoard boards[] = {
      {"board_ck_goal.html", [] { return BuildChromaKeyGoalPage(1, boardId("CK_Goal"), "", "", "*", true, false); },
       "#container_lower",
       {"text_title=GOAL", "text_player_goal_num=9", "text_player_goal_name_=Striker", "text_current_team_name=Home FC"},
       {"container_current_team_logo_=" + logo, "container_goal_img=" + path("kx_common/html/img/b.png")}},
      {"board_ck_card.html", [] { return BuildChromaKeyCardPage(0, boardId("CK_Card"), "", "", "*", true); }, "#container_lower",
       {"text_title=RED CARD", "text_player_card_num=4", "text_player_card_name_=Stopper", "text_current_team_name=Home FC"},
       {"container_current_team_logo_=" + logo, "container_card_type=" + path("kx_common/html/img/rc.png")}},
      {"board_ck_substitution.html",
       [] { return BuildChromaKeySubstitutionPage(1, boardId("CK_Substitution"), "", "", "*", true); }, "#container_player_out",
       {"text_title=PLAYER CHANGE", "text_player_in_num=12", "text_player_in_name_=Reserve 1", "text_player_out_num=8",
        "text_player_out_name_=Right Wing", "text_current_team_name=Home FC"},
       {"container_current_team_logo_=" + logo}},
      {"board_ck_event.html", [] { return BuildChromaKeyEventsPage(boardId("CK_Events"), "*"); }, "#container_score",
       {"text_team_home=Home FC", "text_team_guest=Guest United", "text_team_home_score=2", "text_team_guest_score=1"},
       {"home_logo=" + logo, "guest_logo=" + logo}},
  };
  for (const RenderedBoard& b : boards) show(b, b.file.section('.', 0, 0));
}

// The rows of the events, statistics, results and table pages come from the inputs filled in
// SetUp() when the page is built; the window adds at most the score line, the clocks and the
// logos. That is why results and table have no writes at all.
TEST_F(BoardPagesRenderTest, ListPages) {
  const QString logo = path("logo.png");
  const QStringList score{"text_team_home=Home FC", "text_team_guest=Guest United", "text_team_home_score=2",
                          "text_team_guest_score=1"};
  const RenderedBoard boards[] = {
      {"board_gen_event.html", [] { return BuildEventsPage(1, boardId("ST_Events"), "", "", "*"); }, "#table_events tr", score, {}},
      {"board_gen_stats.html", [] { return BuildStatsPage(1, boardId("ST_Stats"), "", "", "*"); }, ".bar_home", score, {}},
      {"board_gen_info.html", [] { return BuildInfoPage(1, boardId("ST_Info"), "", "", "*"); }, ".info_line",
       {"text_clock_1=HALF TIME", "text_clock_2=19:45", "info_text=Next home match:<br>Saturday 15:30"},
       {"container_logo_home=" + logo, "container_logo_guest=" + logo, "container_logo_home_ghost=" + logo,
        "container_logo_guest_ghost=" + logo, "container_logo_board=" + logo}},
      {"board_gen_var.html", [] { return BuildVarPage(1, boardId("ST_VAR"), "", "", "*"); }, ".info_line p", {},
       {"container_logo_board=" + logo, "container_sponsor=" + logo}},
      {"board_gen_results.html", [] { return BuildResultsPage(1, boardId("ST_Results"), "", "", "*"); }, "#table_results tr", {}, {}},
      {"board_gen_table.html", [] { return BuildTablePage(1, boardId("ST_Table"), "", "", "*"); }, "#table_table tr", {}, {}},
  };
  for (const RenderedBoard& b : boards) show(b, b.file.section('.', 0, 0));
}

// Held before its entrance, the results board shows its background alone: no part of the table
// (its centre column's colour) stands on the board before the rows it belongs to; once the rows
// are in, their score cells carry that colour.
TEST_F(BoardPagesRenderTest, TheResultsTableShowsNothingBeforeItsRowsComeIn) {
  // The second colour has to equal the score cells' colour in the shipped results design; if the
  // design changes it, this value must follow.
  const QColor back("#1E6E3C"), score("#16345E");
  QImage picture(320, 180, QImage::Format_RGB32);
  picture.fill(back);
  ASSERT_TRUE(picture.save(path("back.png")));
  const QString page = BuildResultsPage(1, boardId("ST_Results"), path("back.png"), "", "*");
  ASSERT_TRUE(WritePageFile(path("kx_common/html/board_gen_results.html"), page));
  // Makes sure the page really holds a match row from SetUp(), so that an empty table cannot pass
  // for one that is merely held back.
  ASSERT_TRUE(page.contains("<td class=\"td_score\">2 : 1</td>"));

  platform::WebBrowser browser;
  browser.resize(960, 540);
  browser.show();
  // Set before navigating, so that the page cannot start its entrance before the hold is in force.
  browser.holdEntrances();
  int answered = -1;
  // Connected before the question is asked, so the answer cannot slip by unheard.
  QObject::connect(&browser, &platform::WebBrowser::pageReady, [&](int q) { answered = q; });
  browser.navigate(path("kx_common/html/board_gen_results.html"));
  ASSERT_TRUE(browser.waitForLoaded(30000));
  const int question = browser.askReady();
  // Compares numbers instead of waiting for any signal, so that only the answer to this question
  // ends the wait.
  ASSERT_TRUE(waitUntil([&] { return answered == question; }, 30000));

  // The share of the picture within a few levels of a colour.
  const auto shareOf = [](const QImage& shot, const QColor& c) {
    // Looks at every second pixel both ways, a quarter of the picture, which keeps the repeated
    // polling quick.
    int n = 0;
    for (int y = 0; y < shot.height(); y += 2)
      for (int x = 0; x < shot.width(); x += 2) {
        const QColor p = shot.pixelColor(x, y);
        // Each channel may be off by 6 levels, room for small differences in how the engine draws
        // a colour; the comparison adds 1 or 0.
        n += qAbs(p.red() - c.red()) <= 6 && qAbs(p.green() - c.green()) <= 6 && qAbs(p.blue() - c.blue()) <= 6;
      }
    // The number of samples, rounded up for odd sides: a width of 961 is sampled at 0, 2, ... 960,
    // which is 481 columns. An empty picture gives 0/0, which is not greater than any limit, so
    // the waits below simply go on.
    return double(n) / ((shot.width() + 1) / 2 * ((shot.height() + 1) / 2));
  };
  // Its first look drawn: the background in sight.
  QImage held;
  // The picture that ends the wait is kept in held, and the strict check that follows judges that
  // same picture, not a later one.
  ASSERT_TRUE(waitUntil([&] { return shareOf(held = browser.snapshot(), back) > 0.5; }, 20000));
  // At 960 x 540 there are 129,600 samples, so at most 129 may differ from the background.
  EXPECT_GE(shareOf(held, back), 0.999) << "a part of the board stands before its entrance";

  browser.releaseEntrances();
  // More than half a percent is asked, over 648 samples at 960 x 540: enough for whole cells, more
  // than a few stray pixels.
  EXPECT_TRUE(waitUntil([&] { return shareOf(browser.snapshot(), score) > 0.005; }, 20000))
      << "the score cells lost their colour";
}

// The chosen background picture or video covers the whole announcement board, at any size of
// the board window (the markup names the design's 800 x 450), whatever the picture's shape: what
// is drawn at the board's corners is the picture.
TEST_F(BoardPagesRenderTest, BackgroundFillsTheBoardAtAnySize) {
  const QColor colour("#1F5FD6");
  // The two shapes fail in different directions: fitted in whole, the 4:3 picture would leave
  // strips at the sides and the wide one strips above and below. Either way the corners would lose
  // the colour.
  for (const QSize picture : {QSize(240, 180), QSize(640, 180)}) {  // 4:3, and wider than the board
    QImage back(picture, QImage::Format_RGB32);
    back.fill(colour);
    ASSERT_TRUE(back.save(path("back.png")));
    const QString page = BuildGoalPage(1, boardId("ST_Goal"), path("back.png"), "", "*", true, false);
    ASSERT_TRUE(WritePageFile(path("kx_common/html/board_goal.html"), page));
    for (const QSize size : {QSize(960, 540), QSize(1280, 720), QSize(640, 360)}) {
      SCOPED_TRACE(QStringLiteral("%1x%2 picture on a %3x%4 board")
                       .arg(picture.width()).arg(picture.height()).arg(size.width()).arg(size.height())
                       .toStdString());
      // A new browser for each size, so nothing drawn for the size before can satisfy the wait
      // below.
      platform::WebBrowser browser;
      browser.resize(size);
      browser.show();
      browser.navigate(path("kx_common/html/board_goal.html"));
      ASSERT_TRUE(browser.waitForLoaded(30000));
      // One pixel in from each edge: the last column is width - 1, so width - 2 is its neighbour.
      const QList<QPoint> corners{{1, 1}, {size.width() - 2, 1}, {1, size.height() - 2},
                                  {size.width() - 2, size.height() - 2}};
      QStringList drawn;
      const bool covered = waitUntil([&] {
        const QImage shot = browser.snapshot();
        // Emptied on every attempt, so the failure message lists the four corners of the last
        // picture only.
        drawn.clear();
        for (const QPoint& p : corners) drawn << shot.pixelColor(p).name();
        // All four corners must match exactly. That works because the picture is a single colour,
        // which scaling leaves unchanged, and PNG keeps it without loss.
        return drawn.count(colour.name()) == corners.size();
      });
      EXPECT_TRUE(covered) << "corners: " << drawn.join(' ').toStdString();
    }
  }
}

// The frame a design preview puts round the chosen element shows on an element of any colour,
// also one at the edge of the board: at its edge there are pixels far from its own colour.
TEST_F(BoardPagesRenderTest, TheDesignFrameShowsOnAnElementOfAnyColour) {
  // Red is also the page's background, so a frame in that colour alone would vanish there; white
  // and black are the extremes, and middle grey is the hardest, as no colour is far from it.
  const QStringList colours{"#FF0000", "#FFFFFF", "#000000", "#808080"};
  QString body;
  // The squares start at 0, 200, 400 and 600 px and all touch the top edge; the first also touches
  // the left edge. A frame drawn outside an element would be clipped there.
  for (int i = 0; i < colours.size(); ++i)
    body += QStringLiteral("<div class=\"chosen\" style=\"position:absolute;left:%1px;top:0;width:180px;height:180px;"
                           "box-sizing:border-box;background:%2\"></div>")
                .arg(i * 200)
                .arg(colours[i]);
  const QString page = "<!DOCTYPE html><html><head><style>body{margin:0;overflow:hidden;background:#FF0000}" +
                       DesignHighlightRule(".chosen") + "</style></head><body>" + body + "</body></html>";
  QFile file(path("kx_common/html/frame_test.html"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(page.toUtf8());
  // Closing writes out what is still buffered; the browser reads the file from disk next.
  file.close();
  platform::WebBrowser browser;
  browser.resize(800, 200);
  browser.show();
  browser.navigate(file.fileName());
  ASSERT_TRUE(browser.waitForLoaded(30000));
  // Pixels of the band two pixels wide inside the element's edge that stand out from its colour.
  const auto standingOut = [](const QImage& shot, int left, const QColor& own) {
    int n = 0, all = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = left; x < left + 180; ++x) {
        // The band is 1424 pixels: 180 x 180 less the inner 176 x 176.
        const bool band = x < left + 2 || x >= left + 178 || y < 2 || y >= 178;
        if (!band) continue;
        ++all;
        const QColor c = shot.pixelColor(x, y);
        // The distance is that of the channel that differs most, so a change in one channel is
        // enough.
        const int d = qMax(qAbs(c.red() - own.red()), qMax(qAbs(c.green() - own.green()), qAbs(c.blue() - own.blue())));
        // The limit has to stay below 128: from #808080 black is 128 levels away and white 127, so
        // a higher one could never be met on the grey square.
        if (d >= 100) ++n;
      }
    return all ? n * 100 / all : 0;
  };
  QStringList shares;
  const bool seen = waitUntil([&] {
    const QImage shot = browser.snapshot();
    // A snapshot taken before the window has its full size would be read outside its bounds, so it
    // only counts as "not yet".
    if (shot.width() < 800 || shot.height() < 200) return false;
    shares.clear();
    bool all = true;
    for (int i = 0; i < colours.size(); ++i) {
      const int share = standingOut(shot, i * 200, QColor(colours[i]));
      shares << QStringLiteral("%1 %2%").arg(colours[i]).arg(share);
      // At least 30 percent, 428 of the 1424 pixels, which leaves room for a dashed or
      // two-coloured frame. The share is worked out before this line, so the message lists every
      // colour even after one has failed.
      all = all && share >= 30;
    }
    return all;
  });
  EXPECT_TRUE(seen) << "share of the edge that stands out: " << shares.join(", ").toStdString();
}
