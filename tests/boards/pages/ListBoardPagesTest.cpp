// Generated text of the events, statistics, info, VAR, results and league table pages.
#include <functional>

#include "BoardPageFixture.h"
#include "boards/pages/EventsPage.h"
#include "boards/pages/InfoPage.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ResultsPages.h"
#include "boards/pages/StatsPage.h"
#include "boards/pages/VarPage.h"
#include "foundation/vb.h"
#include "platform/Err.h"

using namespace modHTML;

namespace {
// The markup between two texts of a page.
QString between(const QString& page, const QString& from, const QString& to) {
  // A text that is not found must not look like an empty stretch, since InfoTopLineByLayout
  // expects "" for some layouts. The end text is searched only behind the start text, so an
  // earlier copy of it on the page does not count. With a start text missing, the second search
  // may still hit something, which is why both positions are tested.
  const int a = page.indexOf(from);
  const int b = page.indexOf(to, a + from.size());
  return a < 0 || b < 0 ? QString("<missing>") : page.mid(a + from.size(), b - a - from.size());
}
}  // namespace

TEST_F(BoardPageTest, EventIconForEveryCode) {
  const QString img = "<img class=\"img_event\" src=\"" + FileUrl(path("kx_common/html/img/"));
  struct Case {
    QString code, file;
  };
  // The code is read by its leading number, so "5.0", "3abc" and " 6" find icons 5, 3 and 6. "5.5"
  // matches no code and gives no icon; it is not rounded to 5 or 6. "x" reads as 0 and gives
  // b.png, while "" also has the value 0 but must give nothing: empty is a case apart from zero.
  const Case cases[] = {{"0", "b.png"},  {"1", "rb.png"}, {"2", "pm.png"},  {"3", "p.png"},   {"4", "pc.png"},
                        {"5", "yc.png"}, {"6", "rc.png"}, {"7", "ryc.png"}, {"5.0", "yc.png"}, {"3abc", "p.png"},
                        {" 6", "rc.png"}, {"8", ""},      {"9", ""},        {"-1", ""},        {"5.5", ""},
                        {"", ""},        {"x", "b.png"}};
  for (const Case& c : cases)
    EXPECT_EQ(EventIconTag(c.code), c.file.isEmpty() ? QString() : img + c.file + "\" />") << c.code.toStdString();
  // The shipped icons are there for every code.
  for (const QString& f : {"b", "rb", "pm", "p", "pc", "yc", "rc", "ryc"})
    EXPECT_TRUE(QFile::exists(path("kx_common/html/img/" + f + ".png"))) << f.toStdString();
}

TEST_F(BoardPageTest, EventMinuteAndNameCells) {
  struct Minute {
    QString text, cell;
  };
  // A dash makes the cell a score ("1-0" gets td_goal), while a plus stays a minute. Line breaks
  // are dropped from the text but do not make it empty: "\n" gives an empty td_min, and only a
  // really empty text gives td_blank.
  const Minute minutes[] = {{"", "<td class=\"td_blank\"></td>"},
                            {"45+2", "<td class=\"td_min\">45+2</td>"},
                            {"1-0", "<td class=\"td_goal\">1-0</td>"},
                            {"\n", "<td class=\"td_min\"></td>"},
                            {"12\r\n", "<td class=\"td_min\">12</td>"}};
  for (const Minute& m : minutes) EXPECT_EQ(EventMinuteCell(m.text), m.cell) << m.text.toStdString();

  struct Name {
    QString text, side, cell;
  };
  // 22 characters taken 8 times, 176 in all: a long name goes to the page whole, neither cut nor
  // split.
  const QString longName = QString("Very Long Player Name ").repeated(8);
  // The split is at "\n" alone, so with "\r\n" the "\r" stays at the end of the first line. One or
  // two lines give a cell text, three give none. The side compares exactly: "h" is not "H" and
  // falls to the row_v classes.
  const Name names[] = {{"", "H", ""},
                        {"Nine", "H", "<div class=\"row_h_first\">Nine</div>"},
                        {"A\nB", "V", "<div class=\"row_v_first\">A</div><div class=\"row_v_second\">B</div>"},
                        {"A\r\nB", "H", "<div class=\"row_h_first\">A\r</div><div class=\"row_h_second\">B</div>"},
                        {"A\nB\nC", "H", ""},
                        {"Nine", "h", "<div class=\"row_v_first\">Nine</div>"},
                        {longName, "H", "<div class=\"row_h_first\">" + longName + "</div>"}};
  for (const Name& n : names) EXPECT_EQ(EventNameCell(n.text, n.side), n.cell) << n.text.toStdString();
}

TEST_F(BoardPageTest, LeadingNumberRule) {
  struct Case {
    QString text;
    double value;
  };
  // Blanks inside the number are skipped (" 1 2" is 12), and reading stops at the first character
  // that does not fit: a comma, a percent sign, a second point. Text with no leading number is 0,
  // not an error. Prefixes choose the base: &H1F is 16 + 15 = 31, &O17 is 8 + 7 = 15.
  const Case cases[] = {{"12", 12},   {" 1 2", 12}, {"\t7\n", 7},  {"1,5", 1},  {"12.5%", 12.5}, {"abc", 0},
                        {"", 0},      {"-3", -3},   {"&H1F", 31},  {"&O17", 15}, {"2e2", 200},   {"5.5.5", 5.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.value) << c.text.toStdString();
}

TEST_F(BoardPageTest, EventsPageOneRowPerGridRow) {
  addClass(kBoard, "css", ".td_home", {"width:31"});
  // A reference, so rows added below are seen by the next build without handing the grid over
  // again.
  PageInputs::Grid& g = PageInputs::fallback().events;
  // Row 0 holds the column heads and is never an event: with this row alone the table must come
  // out empty.
  g.add({"", "home", "m", "icon", "m", "guest"});
  EXPECT_TRUE(BuildEventsPage(1, kBoard, "", "", "*").contains(
      "<table class=\"table_events\" id=\"table_events\"></table></div>"));
  // The second list goes with the cells column by column; its entry 3, under the icon column,
  // holds the event code. Code "0" has an icon, "8" has none, and the third row has an empty code.
  g.add({"", "Nine\nAssist", "12", "", "", ""}, {"", "", "", "0"})
      .add({"", "", "", "", "", ""}, {"", "", "", "8"})
      .add({"", "", "", "", "", ""}, {"", "", "", ""});  // a row saved without icon
  const QString page = BuildEventsPage(1, kBoard, "", "", "*");
  EXPECT_TRUE(page.contains(ScoreLineMarkup() + "<div id=\"container_events\">"));
  const QString rows = between(page, "id=\"table_events\">", "</table></div>");
  // A grid row without texts or icon still gives a row of five cells, so the rows of the page keep
  // step with those of the grid. The unknown code and the empty one look the same.
  const QString empty = "<tr><td class=\"td_home\"></td><td class=\"td_blank\"></td><td class=\"td_img\"></td>"
                        "<td class=\"td_blank\"></td><td class=\"td_guest\"></td></tr>";
  EXPECT_EQ(rows, "<tr><td class=\"td_home\"><div class=\"row_h_first\">Nine</div><div class=\"row_h_second\">Assist</div></td>"
                  "<td class=\"td_min\">12</td><td class=\"td_img\">" + EventIconTag("0") + "</td>"
                  "<td class=\"td_blank\"></td><td class=\"td_guest\"></td></tr>" + empty + empty);
  // The declaration was stored as a bare 31; width is measured across the board, so it gets vw.
  EXPECT_TRUE(page.contains(".td_home{\r\nwidth:31vw;\r\n}"));
  EXPECT_TRUE(page.contains("<script src=\"board_gen_event.js\""));
}

TEST_F(BoardPageTest, StatisticsRows) {
  struct Case {
    QString home, guest, row;  // row "" when not shown
  };
  const QString normal = "<div class=\"tag_normal\"><span class=\"text_normal\">";
  const QString win = "<div class=\"tag_win\"><span class=\"text_win\">";
  // A side at zero or below shows a blank text and one gap as wide as its whole half, 35vw, in
  // place of gap and bar. The other side so keeps its position.
  const QString none = normal + "&nbsp;</span></div><div class=\"bar_blank\" style=\"width:35vw\"></div>";
  auto bar = [](const QString& cls, int w) { return "<div class=\"" + cls + "\" style=\"width:" + QString::number(w) + "vw\"></div>"; };
  // Each half is 35vw, and a bar takes its side's share of the sum, in whole units. 55 : 45 gives
  // 19.25 and 15.75, so bars of 19 and 16 with gaps of 16 and 19. 1 : 1 gives 17.5 each, rounded
  // to 18 with a gap of 17. The home side runs text, gap, bar and the guest side mirrors it, so
  // the bars meet in the middle. The larger value gets the win classes; equal values get none.
  const Case cases[] = {
      {"55%", "45%", win + "55%</span></div>" + bar("bar_blank", 16) + bar("bar_home", 19) + bar("bar_guest", 16) +
                         bar("bar_blank", 19) + normal + "45%</span></div>"},
      {"1", "1", normal + "1</span></div>" + bar("bar_blank", 17) + bar("bar_home", 18) + bar("bar_guest", 18) +
                     bar("bar_blank", 17) + normal + "1</span></div>"},
      {"0", "3", none + bar("bar_guest", 35) + bar("bar_blank", 0) + win + "3</span></div>"},
      {"0", "0", ""},
      {"", "", ""},
      {"12.5", "0", win + "12.5</span></div>" + bar("bar_blank", 0) + bar("bar_home", 35) + none},
      // A negative value of the other side no longer pushes a bar beyond its half.
      {"3", "-1", win + "3</span></div>" + bar("bar_blank", 0) + bar("bar_home", 35) + none},
      // Large values neither fail nor wrap the sum (which hid the row).
      {"20000", "20000", normal + "20000</span></div>" + bar("bar_blank", 17) + bar("bar_home", 18) + bar("bar_guest", 18) +
                             bar("bar_blank", 17) + normal + "20000</span></div>"},
      {"40000", "10000", win + "40000</span></div>" + bar("bar_blank", 7) + bar("bar_home", 28) + bar("bar_guest", 7) +
                             bar("bar_blank", 28) + normal + "10000</span></div>"},
  };
  for (const Case& c : cases) {
    const QString row = StatsRowMarkup(c.home, "Shots", c.guest);
    EXPECT_EQ(row, c.row.isEmpty() ? QString()
                                   : "<div class=\"row_stats\"><span class=\"text_stats\">Shots</span>" + c.row + "</div>")
        << c.home.toStdString() << " : " << c.guest.toStdString();
  }
  PageInputs::Grid& g = PageInputs::fallback().stats;
  g.add({"", "home", "name", "guest"});
  EXPECT_TRUE(BuildStatsPage(1, kBoard, "", "", "*").contains(ScoreLineMarkup() + "<div id=\"container_stats\"></div>"));
  // Three rows for two on the page: 0 : 0 is left out, but a row with an empty name is kept, since
  // the values decide and not the name.
  g.add({"", "2", "Corners", "1"}).add({"", "0", "Offside", "0"}).add({"", "1", "", "1"});
  const QString page = BuildStatsPage(1, kBoard, "", "", "*");
  EXPECT_EQ(page.count("class=\"row_stats\""), 2);
  EXPECT_TRUE(page.contains("<div id=\"container_stats\">\r\n<div class=\"row_stats\"><span class=\"text_stats\">Corners"));
  EXPECT_TRUE(page.contains("<span class=\"text_stats\"></span>"));
}

TEST_F(BoardPageTest, InfoTopLineByLayout) {
  const QString one = "<div class=\"top_line\"><span class=\"single_big_text\" id=\"text_clock_1\" name=\"text_clock_1\"></span></div>";
  const QString big1 = "<div class=\"top_line\"><div class=\"multi_row\"><span class=\"multi_big_text\" id=\"text_clock_1\" "
                       "name=\"text_clock_1\"></span></div><div class=\"multi_row\"><span class=\"multi_small_text\" "
                       "id=\"text_clock_2\" name=\"text_clock_2\"></span></div></div>";
  const QString big2 = "<div class=\"top_line\"><div class=\"multi_row\"><span class=\"multi_small_text\" id=\"text_clock_1\" "
                       "name=\"text_clock_1\"></span></div><div class=\"multi_row\"><span class=\"multi_big_text\" "
                       "id=\"text_clock_2\" name=\"text_clock_2\"></span></div></div>";
  struct Case {
    QString layout, top;
  };
  // Letter case and digits choose the top line: capitals with digits give the single clock text,
  // capitals alone make the first line big, small letters alone the second. Mixed case, small
  // letters with digits and an empty layout give no top line, while the rest of the page is built
  // as usual.
  const Case cases[] = {{"ABC123", one}, {"ABC", big1}, {"abc", big2}, {"Abc", ""}, {"abc123", ""}, {"", ""}};
  for (const Case& c : cases) {
    PageInputs::fallback().layout = c.layout;
    const QString page = BuildInfoPage(1, kBoard, "", "", "*");
    // The stretch runs from the opening of the form to the home logo, so it holds the top line and
    // nothing else. For a layout without one it must be "", which differs from the "<missing>" of
    // a changed page.
    const QString body = between(page, "id=\"formplay\">\r\n", "<div name=\"container_logo_home\"");
    EXPECT_EQ(body, c.top) << c.layout.toStdString();
    EXPECT_TRUE(page.contains("<div name=\"container_logo_guest_ghost\" id=\"container_logo_guest_ghost\"><img "
                              "name=\"img_logo_guest_ghost\" id=\"img_logo_guest_ghost\" src=\"" + EmptyPicture + "\" /></div>"
                              "<div class=\"info_line\"><div class=\"multi_row\" name=\"container_logo_board\""));
    EXPECT_TRUE(page.contains("<span class=\"info_text\" id=\"info_text\" name=\"info_text\"></span></div></div>\r\n</body>"));
  }
}

TEST_F(BoardPageTest, VarLinesOfTheChosenKind) {
  // The ids run against the row numbers, so the expected order first, &nbsp;, third proves that
  // row sorts the lines and not id or insertion.
  db::execute("INSERT INTO TBL_VAR (id,handle,txt,row) VALUES (901,'ZZ','third',3),(902,'ZZ','first',1),(903,'ZZ','&nbsp;',2)");
  db::execute("INSERT INTO TBL_VAR_CSS (id_cls,nme,data) VALUES (902,'font-size','5vh'),(902,'color','red')");
  PageInputs::fallback().decisionHandle = "ZZ";
  EXPECT_EQ(BuildVarLineStyle("902"), "color:red;font-size:5vh;");
  EXPECT_EQ(BuildVarLineStyle("903"), "");
  EXPECT_EQ(BuildVarLines(), "<p style='color:red;font-size:5vh;'>first</p><p style=''>&nbsp;</p><p style=''>third</p>");
  const QString pageSlots[] = {"<div name=\"container_logo_board\" id=\"container_logo_board\">",
                           "<div name=\"container_sponsor\" id=\"container_sponsor\">"};
  // No kind chosen, an unknown kind, and one with a quote that would end a text in SQL. All three
  // must give an empty info line, with the slots for board logo and sponsor still on the page.
  for (const QString& handle : {QString(""), QString("XX"), QString("C'G")}) {
    PageInputs::fallback().decisionHandle = handle;
    const QString page = BuildVarPage(1, kBoard, "", "", "*");
    EXPECT_TRUE(page.contains("<div class=\"info_line\"></div>")) << handle.toStdString();
    for (const QString& s : pageSlots) EXPECT_TRUE(page.contains(s));
  }
  // The shipped kinds each have their lines.
  for (const QString& handle : {"CG", "NG", "DG", "CP", "NP", "DP"}) {
    PageInputs::fallback().decisionHandle = handle;
    // Only the number of lines is checked, so their wording may change without touching this test.
    EXPECT_GE(BuildVarLines().count("<p style='"), 2) << handle.toStdString();
  }
}

TEST_F(BoardPageTest, ResultsRowsUntilTheEndMarker) {
  // The blank in the name is wanted: the picture's address must have it as %20. The file must
  // exist, because a logo whose file is missing leaves its cell empty, as missing.png does for the
  // guest below.
  writeBytes("logo home.png", QByteArray("png"));
  PageInputs::Grid& g = PageInputs::fallback().results;
  g.add({"", "kind", "", "home", "result", "guest", "", "logo1", "logo2"});
  // Column 1 tells what a row is. "DATE" and "Dt" make a date line from column 3, but "dATE" does
  // not: it is shown as a match with that text as its time. "END" closes the list, so the match
  // after it must not appear. An empty time is no end; that match is shown.
  g.add({"", "DATE", "", "Saturday"})
      .add({"", "15:30", "", "Home FC", "2 : 1", "Guest FC", "", path("logo home.png"), path("missing.png")})
      .add({"", "", "", "Empty Time", "-", "Other", "", "", ""})
      .add({"", "Dt", "", "Sunday"})
      .add({"", "dATE", "", "Mixed", "", "", "", "", ""})
      .add({"", "END"})
      .add({"", "18:00", "", "After End", "", "", "", "", ""});
  const QString page = BuildResultsPage(1, kBoard, "", "", "*");
  const QString logo = "<img class=\"img_logo\" src=\"" + FileUrl(path("logo home.png")) + "\" />";
  EXPECT_TRUE(logo.contains("logo%20home.png"));
  EXPECT_EQ(between(page, "id=\"table_results\">", "</table>"),
            "<colgroup><col class=\"td_time\" style=\"background:none !important\"><col class=\"td_home\" "
            "style=\"background:none !important\"><col class=\"td_logo\" style=\"background:none !important\"><col "
            "class=\"td_score\" style=\"background:none !important\"><col class=\"td_logo\" style=\"background:none "
            "!important\"><col class=\"td_guest\" style=\"background:none !important\"></colgroup>"
            "<tr class=\"tr_date\"><td class=\"td_date\" colspan=6>Saturday</td></tr>"
            "<tr class=\"tr_results\"><td class=\"td_time\">15:30</td><td class=\"td_home\">Home FC</td><td class=\"td_logo\">" +
                logo +
                "</td><td class=\"td_score\">2 : 1</td><td class=\"td_logo\"></td><td class=\"td_guest\">Guest FC</td></tr>"
                "<tr class=\"tr_results\"><td class=\"td_time\"></td><td class=\"td_home\">Empty Time</td><td class=\"td_logo\">"
                "</td><td class=\"td_score\">-</td><td class=\"td_logo\"></td><td class=\"td_guest\">Other</td></tr>"
                "<tr class=\"tr_date\"><td class=\"td_date\" colspan=6>Sunday</td></tr>"
                "<tr class=\"tr_results\"><td class=\"td_time\">dATE</td><td class=\"td_home\">Mixed</td><td class=\"td_logo\">"
                "</td><td class=\"td_score\"></td><td class=\"td_logo\"></td><td class=\"td_guest\"></td></tr>");
  EXPECT_TRUE(page.contains("\r\n<div name=\"container_title\" id=\"container_title\"><span name=\"text_title\" "
                            "id=\"text_title\">LIVE RESULTS</span></div>\r\n<div id=\"container_results\">\r\n"));
  g.add({"", "."});
  // A lone "." in column 1 ends the list just as "END" does. It stands right behind the head row
  // here, so the match after it is dropped and the table holds only its column group.
  PageInputs::fallback().results = PageInputs::Grid().add({}).add({"", "."}).add({"", "1", "", "x"});
  EXPECT_TRUE(BuildResultsPage(1, kBoard, "", "", "*").contains("</colgroup></table>\r\n</div>"));
}

TEST_F(BoardPageTest, LeagueTableOfTwentyFourTeams) {
  // Selectors stored with a leading "@", one also with blanks around it. The table page must drop
  // both, or the rules would match nothing there.
  addClass(kBoard, "css", "@.td_pts", {"width:7"});
  addClass(kBoard, "css", " @#container_table ", {"top:12"});
  PageInputs::Grid& g = PageInputs::fallback().table;
  g.add({"Pos", "", "Team", "P", "Pts", "logo"});
  // Team i lands in grid row i, as row 0 is the head row, and has 80 - 3 * i points: team 5 has
  // 65.
  for (int i = 1; i <= 24; ++i) g.add({QString::number(i), "", "Team " + QString::number(i), "30", QString::number(80 - i * 3), ""});
  // A star marks the own team, but only behind the first character: "Ours*" and "Mid*dle" become
  // tr_me rows, "*Starred*" stays an ordinary one. The stars are taken out of the shown name in
  // all three. The name of blanks in row 7 drops that team.
  g.text[5][2] = "Ours*";
  g.text[6][2] = "*Starred*";
  g.text[7][2] = "   ";
  g.text[8][2] = "Mid*dle";
  const QString page = BuildTablePage(1, kBoard, "", "", "*");
  // 24 teams less the one without a name. The pattern counts tr_me and tr_table rows alike.
  EXPECT_EQ(page.count("<tr class=\"tr_"), 23);
  EXPECT_EQ(page.count("<tr class=\"tr_me\">"), 2);
  EXPECT_TRUE(page.contains("<tr class=\"tr_me\"><td class=\"td_lineup\">5</td><td class=\"td_logo\"></td><td class=\"td_home\">Ours</td>"
                            "<td class=\"td_played\">30</td><td class=\"td_pts\">65</td></tr>"
                            "<tr class=\"tr_table\"><td class=\"td_lineup\">6</td><td class=\"td_logo\"></td><td class=\"td_home\">Starred</td>"));
  EXPECT_TRUE(page.contains("</tr><tr class=\"tr_me\"><td class=\"td_lineup\">8</td>")) << "the empty name is left out, positions kept";
  EXPECT_TRUE(page.contains("<td class=\"td_home\">Middle</td>"));
  EXPECT_TRUE(page.contains("<td class=\"td_lineup\">24</td>"));
  EXPECT_TRUE(page.contains("\r\n.td_pts{\r\nwidth:7vw;\r\n}"));
  EXPECT_TRUE(page.contains("\r\n#container_table{\r\ntop:12vh;\r\n}"));
  EXPECT_TRUE(page.contains("id=\"text_title\">TABLE</span>"));
  // The results page keeps the "@".
  EXPECT_TRUE(BuildResultsPage(1, kBoard, "", "", "*").contains("\r\n@.td_pts{"));
}

TEST_F(BoardPageTest, ListPagesReportAFailedBuild) {
  struct Case {
    QString file;
    std::function<QString()> build;
  };
  // The builds are kept as functions because they must run after the database is closed, not while
  // this list is made.
  const Case cases[] = {
      {"board_gen_event.html", [] { return BuildEventsPage(1, kBoard, "", "", "*"); }},
      {"board_gen_stats.html", [] { return BuildStatsPage(1, kBoard, "", "", "*"); }},
      {"board_gen_info.html", [] { return BuildInfoPage(1, kBoard, "", "", "*"); }},
      {"board_gen_var.html", [] { return BuildVarPage(1, kBoard, "", "", "*"); }},
      {"board_gen_results.html", [] { return BuildResultsPage(1, kBoard, "", "", "*"); }},
      {"board_gen_table.html", [] { return BuildTablePage(1, kBoard, "", "", "*"); }},
  };
  // Without the database none of the pages can be built. A failed build must return an empty text,
  // not half a page, and leave an error that names its own page file.
  db::close();
  for (const Case& c : cases) {
    // Cleared before each build, so that a page which reports nothing cannot pass on the error of
    // the one before.
    Err::clear();
    EXPECT_EQ(c.build(), "");
    EXPECT_TRUE(Err::description().startsWith(c.file + ": ")) << Err::description().toStdString();
  }
}
