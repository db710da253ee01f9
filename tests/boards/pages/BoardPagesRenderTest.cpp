// Every announcement, list, event-text and overlay page, built from the shipped designs, loads
// in the real web engine without script errors, its start() animates it and it comes to rest.
// With KX_PAGE_SHOTS set, a PNG of each page mid-animation and at rest goes into that folder.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <functional>

#include "BoardPageFixture.h"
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
#include "support/WaitUntil.h"

using namespace modHTML;

namespace {

// Notes every script error and content-policy refusal of a page, from its very start, in an attribute of the document
// (the browser control reads the page from a world of its own, which sees only the document).
QWebEngineScript errorCollector() {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(QStringLiteral(
      "window.addEventListener('error', function (e) {"
      "  var root = document.documentElement;"
      "  root.setAttribute('data-errors', (root.getAttribute('data-errors') || '') + e.message + ' ' + e.filename + ':' + e.lineno + '\\n');"
      "});"
      // A script of the page that its content policy refused counts as an error too.
      "document.addEventListener('securitypolicyviolation', function (e) {"
      "  var root = document.documentElement;"
      "  root.setAttribute('data-errors', (root.getAttribute('data-errors') || '') + 'refused ' + e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile + ':' + e.lineNumber + '\\n');"
      "});"));
  return script;
}

int boardId(const QString& handle) {
  return modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE=" + db::sqlText(handle)).toInt();
}

struct Board {
  QString file;                        // page file in kx_common/html
  std::function<QString()> build;
  QString animated;                    // an element start() animates; at rest it is fully shown
  QStringList texts;                   // name=value the board window writes
  QStringList pictures;                // container=picture file the board window puts in
  std::function<void(platform::WebBrowser&)> atRest = {};  // checks of the page at rest
};

}  // namespace

class BoardPagesRenderTest : public BoardPageTest {
 protected:
  void SetUp() override {
    BoardPageTest::SetUp();
    // A team logo to look at: a shield in two colours.
    QImage logo(200, 240, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#C8102E"));
    p.setPen(QPen(Qt::white, 10));
    p.drawPolygon(QPolygon({{10, 10}, {190, 10}, {190, 130}, {100, 230}, {10, 130}}));
    p.setBrush(Qt::white);
    p.drawRect(85, 20, 30, 190);
    p.end();
    logo.save(path("logo.png"));

    db::execute("DELETE FROM TBL_MATCH_PLAYER; DELETE FROM TBL_REFEREE");
    const char* starting[] = {"Keeper", "Right Back", "Centre Back", "Stopper", "Left Back", "Holding",
                              "Playmaker", "Right Wing", "Left Wing", "Striker", "Second Striker"};
    for (int i = 0; i < 11; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','%1',%2)")
                      .arg(i + 1)
                      .arg(db::sqlText(starting[i])));
    for (int i = 0; i < 7; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('HB','%1','Reserve %2')").arg(12 + i).arg(i + 1));
    db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Anna Referee'),('Ben Line'),('Carl Line'),('Dora Fourth')");
    setIni("BOARD_TEAM_LIST", "COLOR_HEX_0", "C8102E");
    setIni("BOARD_TEAM_LIST", "COLOR_HEX_1", "FFFFFF");
    setIni("KICK", "COLOR_HEX_1", "FFFFFF");
    setIni("KICK", "COLOR_HEX_2", "101820");
    setIni("KICK", "COLOR_HEX_3", "F5B700");

    PageInputs::Record& in = PageInputs::fallback();
    in.events.add({"", "home", "min", "icon", "min", "guest"})
        .add({"", "Striker\nassist Playmaker", "12", "", "", ""}, {"", "", "", "0"})
        .add({"", "", "", "", "34", "Guest Nine"}, {"", "", "", "5"})
        .add({"", "Right Wing", "1-1", "", "", ""}, {"", "", "", "3"})
        .add({"", "Reserve 2\nStopper", "60", "", "", ""}, {"", "", "", "4"})
        .add({"", "", "", "", "77", "Guest Five"}, {"", "", "", "6"});
    in.stats.add({"", "home", "name", "guest"})
        .add({"", "55%", "Possession", "45%"})
        .add({"", "14", "Shots", "6"})
        .add({"", "5", "Shots on target", "2"})
        .add({"", "7", "Corners", "7"})
        .add({"", "0", "Red cards", "1"});
    in.results.add({"", "kind", "", "home", "result", "guest", "", "", ""})
        .add({"", "DATE", "", "Saturday 12 December"})
        .add({"", "15:30", "", "Home FC", "2 : 1", "Guest United", "", path("logo.png"), path("logo.png")})
        .add({"", "18:00", "", "River Town", "0 : 0", "Hill City", "", path("logo.png"), ""})
        .add({"", "DATE", "", "Sunday 13 December"})
        .add({"", "14:00", "", "Lake Rovers", "-", "Port Athletic", "", "", ""});
    in.table.add({"Pos", "", "Team", "P", "Pts", "logo"});
    for (int i = 1; i <= 24; ++i)
      in.table.add({QString::number(i), "", (i == 4 ? "Home FC*" : "Club " + QString::number(i)), "30",
                    QString::number(75 - i * 3), i % 3 ? path("logo.png") : ""});
    in.layout = "ABC";
    in.kickText = "Welcome to the stadium\r\nEnjoy the match";
    in.decisionHandle = "NG";
    MatchState::set(MatchState::HomeEvents, "12' Striker [@]\r\n60' Right Wing [@*]");
    MatchState::set(MatchState::GuestEvents, "34' Guest Nine [!]");
  }

  // Loads file, lets the board window's fills happen, checks and (optionally) photographs it.
  void show(const Board& b, const QString& shot) {
    SCOPED_TRACE(b.file.toStdString());
    const QString page = b.build();
    ASSERT_FALSE(page.isEmpty()) << "build failed: " << Err::description().toStdString();
    ASSERT_TRUE(modINI::WriteTextFile(path("kx_common/html/" + b.file), page));

    platform::WebBrowser browser;
    browser.view()->page()->scripts().insert(errorCollector());
    browser.resize(960, 540);
    browser.show();
    browser.navigate(path("kx_common/html/" + b.file));
    ASSERT_TRUE(browser.waitForLoaded(30000));

    // What the board window does right after navigating.
    for (const QString& t : b.texts) browser.setInnerHTMLByName(t.section('=', 0, 0), t.section('=', 1));
    for (const QString& p : b.pictures)
      browser.setInnerHTMLByName(p.section('=', 0, 0), "<img src=\"" + FileUrl(p.section('=', 1)) +
                                                          "\" style=\"width:100%;height:100%;object-fit:contain\"/>");
    // start() ran with the animation library: the element it animates carries the library's
    // inline style (jQuery calls the ready handler a moment after the load may be reported).
    const bool animated = waitUntil([&] {
      return browser.evaluate("var e = document.querySelector(args); return !!e && e.style.cssText.length > 0;",
                              b.animated).toBool();
    });
    EXPECT_TRUE(animated) << "start() did not animate " << b.animated.toStdString();

    pauseForPageShot(450);
    snap(browser, shot + "_mid");
    // The element ends shown; the rest of the entry animation matters only to a screenshot.
    const auto endState = [&] {
      return browser.evaluate("var s = getComputedStyle(document.querySelector(args)); return s.opacity + s.visibility;",
                              b.animated).toString();
    };
    waitUntil([&] { return endState() == "1visible"; });
    pauseForPageShot(4200);
    snap(browser, shot + "_rest");
    EXPECT_EQ(endState(), "1visible");
    EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
    if (b.atRest) b.atRest(browser);
  }

 private:
  static void snap(platform::WebBrowser& browser, const QString& name) {
    const QString dir = qEnvironmentVariable("KX_PAGE_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    browser.snapshot().save(dir + "/" + name + ".png");
  }
};
TEST_F(BoardPagesRenderTest, AnnouncementPages) {
  const QString logo = path("logo.png"), ball = path("kx_common/html/img/b.png");
  const QStringList score{"text_team_home=Home FC", "text_team_guest=Guest United", "text_team_home_score=2",
                          "text_team_guest_score=1", "text_chronometer=67:12"};
  const Board boards[] = {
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
         for (int i = 0; i < 3; ++i) {
           in += QStringLiteral("\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">%1</div>\r\n<div class=\"player_in_name\">Reserve %2</div>\r\n</div>").arg(12 + i).arg(i + 1);
           out += QStringLiteral("\r\n<div class=\"row\">\r\n<div class=\"player_out_num\">%1</div>\r\n<div class=\"player_out_name\">Starter %1</div>\r\n</div>").arg(7 + i);
         }
         return BuildMultiSubstitutionPage(1, boardId("ST_Multi"), "", "", in, out, "*");
       },
       "#container_in", {"text_title=PLAYER CHANGE", "text_current_team_name=Home FC"},
       {"container_current_team_logo_ghost=" + logo}},
  };
  for (const Board& b : boards) show(b, b.file.section('.', 0, 0));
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
    PageInputs::fallback().kickAnimation = effect;
    PageInputs::fallback().kickFontSize = "12";
    PageInputs::fallback().kickLineHeight = "14";
    // The effect's text, at rest, reads on its lines: no line broken into letters.
    auto readable = [effect](platform::WebBrowser& browser) {
      // Textualizer scatters and gathers its lines in turn: read while a line is held.
      const int most = QString(effect) == "Textualizer" ? 1 : 2;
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
        const int lines = text.value("lines").toInt();
        return lines >= 1 && lines <= most;
      }, 8000);
      SCOPED_TRACE(effect.toStdString());
      const QString shown = text.value("text").toString();
      EXPECT_TRUE(shown.contains("Welcome") || shown.contains("Enjoy")) << shown.toStdString();
      // Textualizer shows one line at a time; the others show both.
      EXPECT_LE(text.value("lines").toInt(), most);
      EXPECT_GE(text.value("lines").toInt(), 1);
      EXPECT_GT(text.value("width").toDouble(), text.value("page").toDouble() / 4) << "a readable line is wide";
    };
    show({"board_gen_kick.html", [] { return BuildKickPage(1, boardId("ST_Kick"), "", "", "*"); }, "#container_logo", {},
          {"container_logo=" + logo, "container_sponsor=" + logo}, readable},
         "board_gen_kick_" + QString(effect).remove('-'));
  }
}

TEST_F(BoardPagesRenderTest, ChromaKeyOverlayPages) {
  const QString logo = path("logo.png");
  const Board boards[] = {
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
  for (const Board& b : boards) show(b, b.file.section('.', 0, 0));
}

TEST_F(BoardPagesRenderTest, ListPages) {
  const QString logo = path("logo.png");
  const QStringList score{"text_team_home=Home FC", "text_team_guest=Guest United", "text_team_home_score=2",
                          "text_team_guest_score=1"};
  const Board boards[] = {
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
  for (const Board& b : boards) show(b, b.file.section('.', 0, 0));
}

TEST_F(BoardPagesRenderTest, LongNamesKeepTheColumnsOfTheListTables) {
  const QString longName = "Northbridge United Football Club Academy Reserves";
  PageInputs::Record& in = PageInputs::fallback();
  in.results = PageInputs::Grid();
  in.results.add({"", "kind", "", "home", "result", "guest", "", "", ""})
      .add({"", "DATE", "", "Saturday 12 December"})
      .add({"", "15:30", "", longName, "2 : 1", longName, "", path("logo.png"), path("logo.png")})
      .add({"", "18:00", "", "River Town", "0 : 0", "Hill City", "", "", ""});
  in.table = PageInputs::Grid();
  in.table.add({"Pos", "", "Team", "P", "Pts", "logo"})
      .add({"1", "", longName, "30", "75", ""})
      .add({"2", "", "Club 2", "30", "70", ""});
  in.events = PageInputs::Grid();
  in.events.add({"", "home", "min", "icon", "min", "guest"})
      .add({"", longName + "\n" + longName, "12", "", "", ""}, {"", "", "", "0"})
      .add({"", "", "", "", "34", longName}, {"", "", "", "5"});
  db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','99'," + db::sqlText(longName) + ")");

  // Each table stays in its box, no cell breaks its text over lines, and the long name is cut.
  auto columnsHold = [longName](const QString& table) {
    return [table, longName](platform::WebBrowser& browser) {
      const QVariantMap m =
          browser
              .evaluate("var t = document.querySelector(args[0]), box = t.parentElement, lines = 0, cut = true;"
                        "t.querySelectorAll('td').forEach(function (td) {"
                        "  var lh = parseFloat(getComputedStyle(td).lineHeight) || parseFloat(getComputedStyle(td).fontSize) * 1.3;"
                        "  var r = document.createRange(); r.selectNodeContents(td);"
                        "  var tops = {}; Array.from(r.getClientRects()).forEach(function (q) { if (q.width > 0) tops[Math.round(q.top)] = 1; });"
                        "  var n = Object.keys(tops).length; if (td.querySelector('div')) n = Math.max(0, n - 1);"
                        "  if (n > 1 && !td.querySelector('img')) lines = Math.max(lines, n);"
                        "  var cells = td.querySelector('div') ? td.querySelectorAll('div') : [td];"
                        "  cells.forEach(function (c) { if (c.textContent.indexOf(args[1]) !== 0) return; var s = getComputedStyle(c);"
                        "    if (c.scrollWidth > c.clientWidth && (s.textOverflow !== 'ellipsis' || s.overflowX !== 'hidden')) cut = false; });"
                        "});"
                        "return {table: t.getBoundingClientRect().width, box: box.clientWidth, lines: lines, cut: cut};",
                        QJsonArray{table, longName})
              .toMap();
      SCOPED_TRACE(table.toStdString());
      EXPECT_LE(m.value("table").toDouble(), m.value("box").toDouble() + 1) << "the table keeps to its box";
      EXPECT_EQ(m.value("lines").toInt(), 0) << "a cell broke its text over lines";
      EXPECT_TRUE(m.value("cut").toBool()) << "a long name that does not fit is cut with an ellipsis";
    };
  };
  const Board boards[] = {
      {"board_gen_results.html", [] { return BuildResultsPage(1, boardId("ST_Results"), "", "", "*"); }, "#table_results tr",
       {}, {}, columnsHold("#table_results")},
      {"board_gen_table.html", [] { return BuildTablePage(1, boardId("ST_Table"), "", "", "*"); }, "#table_table tr", {}, {},
       columnsHold("#table_table")},
      {"board_gen_event.html", [] { return BuildEventsPage(1, boardId("ST_Events"), "", "", "*"); }, "#table_events tr",
       {"text_team_home=" + longName, "text_team_guest=Guest United", "text_team_home_score=2", "text_team_guest_score=1"},
       {}, columnsHold("#table_events")},
      {"board_gen_tllong.html", [] { return BuildTeamListPage(1, boardId("ST_Team_List_L"), "", "", "H", "*"); },
       ".starting tr", {"text_team_title=" + longName, "text_trainer_title=Coach Carter"}, {}, columnsHold(".starting")},
  };
  for (const Board& b : boards) show(b, "long_" + b.file.section('.', 0, 0));
}

TEST_F(BoardPagesRenderTest, LongNamesFitTheAnnouncementBoards) {
  const QString player = "Maximilian Oluwaseun Papadopoulos-Northbridge";
  const QString team = "Northbridge United Football Club";
  // Each named text, at rest, inside the box it sits in; the clock of extra time at its design's size.
  auto fits = [](const QStringList& names) {
    return [names](platform::WebBrowser& browser) {
      for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString where =
            browser
                .evaluate("var e = document.getElementsByName(args)[0]; if (!e) return 'missing';"
                          "var b = e.parentElement, s = getComputedStyle(b), o = b.getBoundingClientRect();"
                          "var l = o.left + b.clientLeft + parseFloat(s.paddingLeft), t = o.top + b.clientTop + parseFloat(s.paddingTop);"
                          "var w = b.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);"
                          "var h = b.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);"
                          "var r = document.createRange(); r.selectNodeContents(e); var g = r.getBoundingClientRect();"
                          "var q = {left: g.left, top: g.top, right: g.right, bottom: g.bottom};"
                          // A name too long for its box ends in an ellipsis: what shows ends where it is cut.
                          "[e, b].forEach(function (c) { var cs = getComputedStyle(c);"
                          "  if (cs.overflowX === 'hidden' && cs.textOverflow === 'ellipsis' && cs.whiteSpace === 'nowrap')"
                          "    q.right = Math.min(q.right, c.getBoundingClientRect().right); });"
                          "if (args === 'text_chronometer' && e.style.fontSize) return 'the clock needed a smaller font';"
                          "return q.left >= l - 0.5 && q.right <= l + w + 0.5 && q.top >= t - 0.5 && q.bottom <= t + h + 0.5"
                          "  ? 'inside' : 'text ' + [q.left, q.top, q.right, q.bottom].map(Math.round) +"
                          "    ' box ' + [l, t, l + w, t + h].map(Math.round);",
                          name)
                .toString();
        EXPECT_EQ(where, "inside");
      }
    };
  };
  const QStringList score{"text_team_home=" + team, "text_team_guest=Calder Rovers<br>Athletic",
                          "text_team_home_score=2", "text_team_guest_score=1", "text_chronometer=120:00"};
  const QStringList strip{"text_team_home", "text_team_guest", "text_chronometer"};
  const Board boards[] = {
      {"board_goal.html", [] { return BuildGoalPage(1, boardId("ST_Goal"), "", "", "*", true, false); }, "#container_player",
       QStringList{"text_title=GOAL", "text_goal_banner=GOAL", "text_player_goal_num=10", "text_player_goal_name=" + player,
                   "text_current_team_name=" + team} + score,
       {}, fits(QStringList{"text_player_goal_name", "text_current_team_name"} + strip)},
      {"board_card.html", [] { return BuildCardPage(1, boardId("ST_Card"), "", "", "*", true); }, "#container_player",
       QStringList{"text_title=YELLOW CARD", "text_player_card_num=4", "text_player_card_name=" + player,
                   "text_current_team_name=" + team} + score,
       {}, fits(QStringList{"text_player_card_name", "text_current_team_name"} + strip)},
      {"board_substitution.html", [] { return BuildSubstitutionPage(1, boardId("ST_Substitution"), "", "", "*", false); },
       "#container_player_in_name",
       {"text_title=PLAYER CHANGE", "text_player_in_num=12", "text_player_in_name=" + player, "text_player_out_num=8",
        "text_player_out_name=" + player, "text_current_team_name=" + team},
       {}, fits({"text_player_in_name", "text_player_out_name", "text_current_team_name"})},
  };
  for (const Board& b : boards) show(b, "long_" + b.file.section('.', 0, 0));
}

// The chosen background picture or video covers the whole announcement board, at any size of
// the board window (the markup names the design's 800 x 450), whatever the picture's shape: what
// is drawn at the board's corners is the picture.
TEST_F(BoardPagesRenderTest, BackgroundFillsTheBoardAtAnySize) {
  const QColor colour("#1F5FD6");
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
      platform::WebBrowser browser;
      browser.resize(size);
      browser.show();
      browser.navigate(path("kx_common/html/board_goal.html"));
      ASSERT_TRUE(browser.waitForLoaded(30000));
      const QList<QPoint> corners{{1, 1}, {size.width() - 2, 1}, {1, size.height() - 2},
                                  {size.width() - 2, size.height() - 2}};
      QStringList drawn;
      const bool covered = waitUntil([&] {
        const QImage shot = browser.snapshot();
        drawn.clear();
        for (const QPoint& p : corners) drawn << shot.pixelColor(p).name();
        return drawn.count(colour.name()) == corners.size();
      });
      EXPECT_TRUE(covered) << "corners: " << drawn.join(' ').toStdString();
    }
  }
}

// A 40-character name on every announcement board and the info lines: each text box whose design
// holds one line shows its text on one line inside the box, at no less than 0.4 of the design's
// font size; what does not fit then ends in an ellipsis.
TEST_F(BoardPagesRenderTest, LongTextsStayOnOneReadableLine) {
  const QString name = "Maximilian Oluwaseun Papadopoulos-Northb";  // 40 characters
  const QString team = "Northbridge United Football Club Academy";  // 40 characters
  ASSERT_EQ(name.size(), 40);
  ASSERT_EQ(team.size(), 40);
  auto oneLine = [](const QStringList& selectors) {
    return [selectors](platform::WebBrowser& browser) {
      for (const QString& selector : selectors) {
        SCOPED_TRACE(selector.toStdString());
        QString found;
        // The fit runs a frame after a write or a resize: wait for the page to settle.
        waitUntil([&] {
          found =
              browser
                  .evaluate(
                      "var all = document.querySelectorAll(args); if (!all.length) return 'missing'; var out = [];"
                      "all.forEach(function (e) {"
                      "  var own = getComputedStyle(e), b = own.display === 'inline' ? e.parentElement : e;"
                      "  var s = getComputedStyle(b), o = b.getBoundingClientRect(), p = e.parentElement.getBoundingClientRect();"
                      "  var l = o.left + b.clientLeft + parseFloat(s.paddingLeft), w = b.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);"
                      "  var r = document.createRange(); r.selectNodeContents(e);"
                      "  var tops = {}; Array.from(r.getClientRects()).forEach(function (q) { if (q.width > 0) tops[Math.round(q.top / 4)] = 1; });"
                      "  var lines = Object.keys(tops).length, q = r.getBoundingClientRect();"
                      "  var size = parseFloat(own.fontSize), kept = e.style.fontSize; e.style.fontSize = '';"
                      "  var design = parseFloat(getComputedStyle(e).fontSize); e.style.fontSize = kept;"
                      "  var cut = false;"
                      "  for (var c = e; c && c !== e.parentElement.parentElement; c = c.parentElement) {"
                      "    var cs = getComputedStyle(c);"
                      "    if (cs.overflowX === 'hidden' && cs.textOverflow === 'ellipsis' && cs.whiteSpace === 'nowrap' &&"
                      "        c.getBoundingClientRect().right <= l + w + 0.5) cut = true; }"
                      "  if (lines !== 1) out.push(lines + ' lines');"
                      "  if (size < design * 0.4 - 0.5) out.push('font ' + size + ' of ' + design);"
                      "  if (q.left < l - 0.5 || (q.right > l + w + 0.5 && !cut)) out.push('text ' + Math.round(q.left) + '..' + Math.round(q.right) + ' box ' + Math.round(l) + '..' + Math.round(l + w));"
                      "  if (q.top < p.top - 0.5 || q.top > window.innerHeight) out.push('starts at ' + Math.round(q.top));"
                      "});"
                      "return out.join(', ') || 'one readable line';",
                      selector)
                  .toString();
          return found == "one readable line";
        }, 5000);
        EXPECT_EQ(found, "one readable line");
      }
    };
  };
  const QStringList score{"text_team_home=" + team, "text_team_guest=" + team, "text_team_home_score=2",
                          "text_team_guest_score=1", "text_chronometer=67:12"};
  const QStringList strip{"#text_team_home", "#text_team_guest"};
  QString in, out;
  for (int i = 0; i < 3; ++i) {
    in += QStringLiteral("<div class=\"row\"><div class=\"player_in_num\">%1</div><div class=\"player_in_name\">%2</div></div>")
              .arg(12 + i).arg(i == 1 ? name : "Reserve");
    out += QStringLiteral("<div class=\"row\"><div class=\"player_out_num\">%1</div><div class=\"player_out_name\">%2</div></div>")
               .arg(7 + i).arg(i == 1 ? name : "Starter");
  }
  const Board boards[] = {
      {"board_goal.html", [] { return BuildGoalPage(1, boardId("ST_Goal"), "", "", "*", true, false); }, "#container_player",
       QStringList{"text_title=GOAL", "text_player_goal_num=10", "text_player_goal_name=" + name,
                   "text_current_team_name=" + team} + score,
       {}, oneLine(QStringList{"#text_player_goal_name", "#text_current_team_name"} + strip)},
      {"board_card.html", [] { return BuildCardPage(1, boardId("ST_Card"), "", "", "*", true); }, "#container_player",
       QStringList{"text_title=YELLOW CARD", "text_player_card_num=4", "text_player_card_name=" + name,
                   "text_current_team_name=" + team} + score,
       {}, oneLine(QStringList{"#text_player_card_name", "#text_current_team_name"} + strip)},
      {"board_substitution.html", [] { return BuildSubstitutionPage(1, boardId("ST_Substitution"), "", "", "*", false); },
       "#container_player_in_name",
       {"text_title=PLAYER CHANGE", "text_player_in_num=12", "text_player_in_name=" + name, "text_player_out_num=8",
        "text_player_out_name=" + name, "text_current_team_name=" + team},
       {}, oneLine({"#text_player_in_name", "#text_player_out_name", "#text_current_team_name"})},
      {"board_multi.html", [in, out] { return BuildMultiSubstitutionPage(1, boardId("ST_Multi"), "", "", in, out, "*"); },
       "#container_in", {"text_title=PLAYER CHANGE", "text_current_team_name=" + team}, {},
       [oneLine](platform::WebBrowser& browser) {
         oneLine({".player_in_name", ".player_out_name", "#text_current_team_name"})(browser);
         // The numbers keep one column: the same place in their row (the rows slide in) and width.
         const QString columns =
             browser
                 .evaluate("var out = [];"
                           "['.player_in_num', '.player_out_num'].forEach(function (c) {"
                           "  var edges = {}; document.querySelectorAll(c).forEach(function (e) {"
                           "    var r = e.getBoundingClientRect(), row = e.parentElement.getBoundingClientRect();"
                           "    edges[Math.round(r.left - row.left) + '/' + Math.round(r.width)] = 1; });"
                           "  out.push(Object.keys(edges).length); });"
                           "return out.join(',');")
                 .toString();
         EXPECT_EQ(columns, "1,1") << "a long name moved the numbers";
       }},
  };
  for (const Board& b : boards) show(b, "long40_" + b.file.section('.', 0, 0));

  // The info lines, in each layout; the first line with 27 characters too.
  for (const QString& layout : {"ABC123", "ABC", "abc"}) {
    for (const QString& line : {QString("HALF TIME - NEXT MATCH SAT."), team}) {
      SCOPED_TRACE((layout + " " + line).toStdString());
      PageInputs::fallback().layout = layout;
      const QStringList lines = layout == "ABC123" ? QStringList{"#text_clock_1"} : QStringList{"#text_clock_1", "#text_clock_2"};
      show({"board_gen_info.html", [] { return BuildInfoPage(1, boardId("ST_Info"), "", "", "*"); }, ".info_line",
            {"text_clock_1=" + line, "text_clock_2=" + line, "info_text=Next home match"}, {}, oneLine(lines)},
           "long_info_" + layout + QString::number(line.size()));
    }
  }
}
