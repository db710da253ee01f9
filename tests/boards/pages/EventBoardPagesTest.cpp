// Generated text of the announcement, chroma-key overlay, team list, referee and event-text pages.
#include <QLocale>
#include <functional>

#include "BoardPageFixture.h"
#include "boards/pages/AnnouncementPages.h"
#include "boards/pages/ChromaKeyOverlayPages.h"
#include "boards/pages/ChromaKeyScoreboardPage.h"
#include "boards/pages/EventTextPage.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/TeamListPages.h"
#include "platform/Err.h"

using namespace modHTML;

namespace {
// Expected in the built page exactly when the bottom-score flag is off. The tests search for it as
// a whole line, so one changed space in the generated rule fails them.
const QString kBottomRule = "#container_bottom_score {display: none !important;}";
// Counterpart for the animation flag: present when noAnimation is true, together with the
// start_no(); entry call.
const QString kBannerRule =
    "#container_goal_banner,#img_goal_banner_ball_2,#img_goal_banner_ball_3 {display: none !important;}";
// Taken from the production function rather than written out, so these tests pin where the
// highlight rule stands for the selector "#x" and leave its wording free.
const QString kHighlight = modHTML::DesignHighlightRule("#x");
}  // namespace

// Builds the page with the four combinations of the two flags and checks rules and entry call
// together. The rules sit directly after the background rules, so their order is tested as well as
// their presence.
TEST_F(BoardPageTest, GoalPageSwitchesRulesAndEntryCall) {
  addClass(kBoard, "div", "#container_title", {"top:5"});
  addClass(kBoard, "span", "#text_title");
  struct Case {
    bool btmScore, noAnimation;
    QString sDOM;
    QStringList rulesInOrder;  // after the background rules
    QString entry;
  };
  // With both switches acting and a selector given, the order is highlight, bottom score, banner.
  // The selector "*" yields no highlight rule, as the first three rows show.
  const Case cases[] = {
      {true, false, "*", {}, "start();"},
      {false, false, "*", {kBottomRule}, "start();"},
      {true, true, "*", {kBannerRule}, "start_no();"},
      {false, true, "#x", {kHighlight, kBottomRule, kBannerRule}, "start_no();"},
  };
  for (const Case& c : cases) {
    const QString page = BuildGoalPage(1, kBoard, "", "", c.sDOM, c.btmScore, c.noAnimation);
    const QStringList l = lines(page);
    // Anchor for the offsets below. indexOf gives -1 when the line is absent, and the ASSERT then
    // stops the test before bg + 1 + i could point at unrelated lines.
    const int bg = int(l.indexOf("#img_layer {width: 100%;height:100%;position: absolute;}"));
    ASSERT_GT(bg, 0);
    for (int i = 0; i < c.rulesInOrder.size(); ++i) EXPECT_EQ(l.value(bg + 1 + i), c.rulesInOrder[i]) << page.toStdString();
    // The loop above proves the expected rules are there; these two also catch a rule that appears
    // although its flag says it should not.
    EXPECT_EQ(page.contains(kBottomRule), !c.btmScore);
    EXPECT_EQ(page.contains(kBannerRule), c.noAnimation);
    // Counted from the end because the number of rules before it varies: the entry call is the
    // fourth line from the bottom, so a line added to the page's tail moves it.
    EXPECT_EQ(l.value(l.size() - 4), c.entry);
    EXPECT_TRUE(l.contains("<script src=\"board_goal.js\" charset=\"UTF-8\"></script>"));
    EXPECT_TRUE(page.contains("<div name=\"container_title\" id=\"container_title\">\r\n"
                              "<span name=\"text_title\" id=\"text_title\"></span></div>"));
    // A bare design number gets its unit from the property: top:5 becomes 5vh here, while a left
    // or width value is measured in vw.
    EXPECT_TRUE(page.contains("#container_title{\r\ntop:5vh;\r\n}"));
  }
}

TEST_F(BoardPageTest, CardAndSubstitutionPagesDifferOnlyInTheirScript) {
  addClass(kBoard, "div", "#container_player", {"left:6", "width:58"});
  addClass(kBoard, "span", "#text_player_card_num");
  // Not const, because QString::replace changes it in place below. The check for board_card.js has
  // to come before that replacement, and the ASSERT keeps two failed, empty builds from comparing
  // as equal.
  QString card = BuildCardPage(1, kBoard, "", "", "#x", false);
  const QString subst = BuildSubstitutionPage(1, kBoard, "", "", "#x", false);
  ASSERT_FALSE(card.isEmpty());
  EXPECT_TRUE(card.contains("board_card.js"));
  EXPECT_EQ(card.replace("board_card.js", "board_substitution.js"), subst);
  EXPECT_TRUE(subst.contains(kBottomRule));
}

// Covers the design classes that this page treats specially: the two row pictures get a named
// wrapper div, and .container_player is swapped for the incoming and outgoing lists. The match on
// the class name is case-sensitive.
TEST_F(BoardPageTest, MultiSubstitutionPutsThePlayerListsWhereTheDesignSaysSo) {
  addClass(kBoard, "div", "#container_title");
  addClass(kBoard, "span", "#text_title");
  addClass(kBoard, "img", "#img_in_row", {"left:6"});
  addClass(kBoard, "div", ".container_player", {"top:31"});
  addClass(kBoard, "img", "#img_out_row");
  addClass(kBoard, "div", ".Container_Player");  // other letter case: an ordinary element
  // The list arrives as finished markup and is inserted unchanged, so its caller is the one that
  // must have escaped the names. Its leading line break explains the blank line in the expected
  // text.
  const QString in = "\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">7</div>\r\n</div>";
  const QString page = BuildMultiSubstitutionPage(1, kBoard, "", "", in, "", "*");
  // The empty outgoing list still yields its container, with nothing between the two line breaks.
  EXPECT_TRUE(page.contains("<div id=\"container_in\" class=\"container_player\">\r\n" + in +
                            "\r\n</div>\r\n<div id=\"container_out\" class=\"container_player\">\r\n\r\n</div>"))
      << page.toStdString();
  EXPECT_TRUE(page.contains("<div name=\"container_in_row_img\"><img name=\"img_in_row\" id=\"img_in_row\" src=\"" +
                            EmptyPicture + "\" /></div>"));
  EXPECT_TRUE(page.contains("<div name=\"container_out_row_img\"><img name=\"img_out_row\" id=\"img_out_row\" src=\""));
  // For an ordinary element a leading "#" is dropped from name and id, but a leading dot stays
  // part of both.
  EXPECT_TRUE(page.contains("<div name=\".Container_Player\" id=\".Container_Player\">"));
  // Every class, the replaced ones too, keeps its rule.
  EXPECT_TRUE(page.contains("#img_in_row{\r\nleft:6vw;\r\n}"));
  EXPECT_TRUE(page.contains(".container_player{\r\ntop:31vh;\r\n}"));
  EXPECT_TRUE(page.contains("<script src=\"board_multi.js\""));
}

// The side argument picks both the colours and the players. The codes H and V fill the starting
// table, HB fills the home substitutes, and the HA row must stay out of the page.
TEST_F(BoardPageTest, TeamListShowsTheSideWithItsColours) {
  db::execute("DELETE FROM TBL_MATCH_PLAYER");
  db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','1','Keeper'),('V','9','Guest Nine'),"
              "('HB','-','Reserve'),('H','10','A & <b>B</b>'),('HA','','Coach')");
  // Keys 0 and 1 are the home background and text, keys 2 and 3 the same pair for the guests. Four
  // different values make a mixed-up key visible.
  setIni("BOARD_TEAM_LIST", "COLOR_HEX_0", "112233");
  setIni("BOARD_TEAM_LIST", "COLOR_HEX_1", "445566");
  setIni("BOARD_TEAM_LIST", "COLOR_HEX_2", "778899");
  setIni("BOARD_TEAM_LIST", "COLOR_HEX_3", "AABBCC");
  // Two classes on purpose: the colour pair is written once per class row, which is why the loop
  // below counts two.
  addClass(kBoard, "div", "#container_team_title");
  addClass(kBoard, "div", "#container_lists");
  struct Case {
    QString horv, background, text;
    QStringList players;
  };
  const Case cases[] = {
      // A name is text: its "&" and "<b>" show as typed and make no markup.
      {"H", "112233", "445566", {"<tr><td>1</td><td>Keeper</td></tr>", "<tr><td>10</td><td>A &amp; &lt;b&gt;B&lt;/b&gt;</td></tr>"}},
      {"V", "778899", "AABBCC", {"<tr><td>9</td><td>Guest Nine</td></tr>"}},
      {"h", "778899", "AABBCC", {"<tr><td>9</td><td>Guest Nine</td></tr>"}},  // only "H" is home
  };
  for (const Case& c : cases) {
    const QString page = BuildTeamListPage(1, kBoard, "", "", c.horv, "*");
    const QString bgRule = "th,td:first-child,#container_trainer_title{background-color:#" + c.background + ";}";
    const QString fgRule = "th,td:first-child,#text_trainer_title{color:#" + c.text + ";}";
    EXPECT_EQ(page.count(bgRule), 2) << "one pair per class row";
    // With equal specificity the later CSS rule wins, so the position at the end of the style
    // block matters, not just the presence of the pair.
    EXPECT_EQ(lines(page).lastIndexOf(fgRule), lineOf(page, "</style></head>") - 1) << "the last pair closes the style";
    // The rows are matched together with the table's start and end, so a missing, extra or
    // reordered player fails, not just a wrong name.
    EXPECT_TRUE(page.contains("<table class=\"starting\">\r\n<tr><th colspan=\"2\">STARTING</th></tr>\r\n" + c.players.join("\r\n") +
                              "\r\n</table>\r\n<table class=\"substitution\">"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("Coach")) << "the trainer reaches the page through the window";
  }
  // A side without substitutes: the second table holds its title only; the tables close the last container.
  const QString guest = BuildTeamListTables("V");
  // The closing div belongs to the design's last container, which is left open so that the tables
  // land inside it. Dropping it here would leave the page's markup unbalanced.
  EXPECT_TRUE(guest.endsWith("<table class=\"substitution\">\r\n<tr><th colspan=\"2\">SUBSTITUTES</th></tr>\r\n</table></div>"));
  EXPECT_TRUE(BuildTeamListTables("H").contains("<tr><td>-</td><td>Reserve</td></tr>"));
}

// Zero class rows means zero colour pairs, while the tables are still written. A colour is set
// first, so its absence cannot be put down to a missing setting.
TEST_F(BoardPageTest, TeamListWithoutDesignClassesHasNoColourRules) {
  setIni("BOARD_TEAM_LIST", "COLOR_HEX_0", "112233");
  const QString page = BuildTeamListPage(1, kBoard, "", "", "H", "*");
  EXPECT_FALSE(page.contains("#container_trainer_title{"));
  EXPECT_TRUE(page.contains("<table class=\"starting\">"));
}

// A colour of kx_open.ini reaches a page as six hex digits or not at all: what the panel shows
// (its hex, else its colour number), else the panel's default. The team list, the chroma-key
// scoreboard and the event text read it the same way.
TEST_F(BoardPageTest, IniColoursReachThePagesAsHexOnly) {
  // The team list writes its colours per class row, so at least one class must exist for them to
  // show; the kick page needs its own two for the text element.
  addClass(kBoard, "div", "#container_kick");
  addClass(kBoard, "span", "#text_kick");
  addClass(kBoard, "span", "#text_trainer_title");
  PageInputs::fallback().kickAnimation = "Glitch";
  PageInputs::fallback().kickFontSize = "12";
  PageInputs::fallback().kickLineHeight = "14";
  // Starts with three hex digits, then closes the rule and the style block. If a page copied it,
  // the checks for onerror and for balanced style tags would both notice.
  const QString hostile = "000;}</style><img src=x onerror=alert(1)><style>x{";
  struct Case {
    QString hex, number;  // COLOR_HEX_n and COLOR_n ("" reads as a missing key does)
    QString home, kickText;  // [BOARD_TEAM_LIST] 0 and [KICK] 1 as the pages get them
  };
  // A valid six-digit hex wins over the number and keeps its letter case. Otherwise the number
  // counts as decimal with red in the low byte: 65280 is 0x00FF00, green, and 16711680 is
  // 0xFF0000, which is blue. Five or seven digits are not a colour, and neither are -1, 16777216
  // (one past the largest three-byte value) or the non-decimal 0x255; with no usable number the
  // default applies.
  const Case cases[] = {
      {"C8102E", "255", "C8102E", "C8102E"},
      {"c8102e", QString(), "c8102e", "c8102e"},
      {hostile, QString(), "000080", "E0E0E0"},             // nothing usable: the panel's default
      {QString(), QString(), "000080", "E0E0E0"},           // never chosen: the default, never "#;"
      {"", "255", "FF0000", "FF0000"},                      // only the colour number (BGR): red
      {"12345", "65280", "00FF00", "00FF00"},
      {"1234567", "16711680", "0000FF", "0000FF"},
      {" 12 34", "-1", "000080", "E0E0E0"},
      {"GGGGGG", "16777216", "000080", "E0E0E0"},
      {hostile, "0x255", "000080", "E0E0E0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.hex + " / " + c.number).toStdString());
    // Writes both keys of the four boxes in both sections on each round, so no value from the
    // previous case can stand in for one this case leaves empty.
    for (const QString& section : {"BOARD_TEAM_LIST", "KICK"})
      for (int n = 0; n < 4; ++n) {
        setIni(section, "COLOR_HEX_" + QString::number(n), c.hex);
        setIni(section, "COLOR_" + QString::number(n), c.number);
      }
    const QString list = BuildTeamListPage(1, kBoard, "", "", "H", "*");
    const QString chroma = BuildChromaKeyScoreboardPage(1, kBoard, "", "", "*");
    const QString kick = BuildKickPage(1, kBoard, "", "", "*");
    // These hold for whatever was stored: no foreign markup, no empty colour, and as many closing
    // style tags as opening ones. The opening tag is searched without its ">" because some carry a
    // type attribute.
    for (const QString& page : {list, chroma, kick}) {
      EXPECT_FALSE(page.contains("onerror")) << page.toStdString();
      EXPECT_FALSE(page.contains("#;"));
      EXPECT_EQ(page.count("</style>"), page.count("<style")) << "no style closed by a value";
    }
    EXPECT_TRUE(list.contains("#container_trainer_title{background-color:#" + c.home + ";}")) << list.toStdString();
    // The scoreboard puts the colour in an inline style on the cell, but reads the same team-list
    // key as the page above, hence the same expected value.
    EXPECT_TRUE(chroma.contains("<td style=\"background-color:#" + c.home + ";\">")) << chroma.toStdString();
    EXPECT_TRUE(kick.contains("header.header h1 {color: #" + c.kickText + ";")) << kick.toStdString();
  }
  // The defaults of the other boxes: the coach's name in the hub's yellow on the guest side's
  // white, the guest background in red.
  const QString guest = BuildTeamListPage(1, kBoard, "", "", "V", "*");
  // Relies on the last case of the loop, which left unusable values in all four boxes. Reordering
  // the cases so that a valid colour comes last would break this and the next check.
  EXPECT_TRUE(guest.contains("#container_trainer_title{background-color:#D20000;}"));
  EXPECT_TRUE(BuildTeamListPage(1, kBoard, "", "", "H", "*").contains("#text_trainer_title{color:#FFFF00;}"));
}

TEST_F(BoardPageTest, RefereeListNamesTheRefereeFirst) {
  addClass(kBoard, "div", "#container_referees");
  db::execute("DELETE FROM TBL_REFEREE");
  // With no referees the result is still the closing div, because the list ends the container that
  // the page opened before it.
  EXPECT_EQ(BuildRefereeList(), "\r\n</div>");
  db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Main Ref'),('Line One'),('Fourth <i>Off</i>')");
  // The first row becomes the referee and the later rows become assistants, so row order carries
  // meaning. Names are escaped, as in the team list.
  EXPECT_EQ(BuildRefereeList(), "\r\n<div class=\"referee\">Main Ref</div>\r\n<div class=\"assistant\">Line One</div>"
                                "\r\n<div class=\"assistant\">Fourth &lt;i&gt;Off&lt;/i&gt;</div>\r\n</div>");
  const QString page = BuildRefereePage(1, kBoard, "", "", "*");
  // The blank line is made of two breaks, one after the container's opening tag and one that
  // starts the list.
  EXPECT_TRUE(page.contains("<div name=\"container_referees\" id=\"container_referees\">\r\n\r\n<div class=\"referee\">"));
  EXPECT_TRUE(page.contains("<script src=\"board_gen_referee.js\""));
}

// Each effect changes up to two places: the element that replaces the #text_kick class and the
// lines added between the page script and the start call.
TEST_F(BoardPageTest, EventTextEffects) {
  addClass(kBoard, "div", "#container_kick");
  addClass(kBoard, "span", "#text_kick", {"font-size:10"});
  setIni("KICK", "COLOR_HEX_1", "FFFFFF");
  setIni("KICK", "COLOR_HEX_2", "000000");
  setIni("KICK", "COLOR_HEX_3", "FF0000");
  struct Case {
    QString effect, text;
    QString element;        // what stands for the #text_kick class
    QStringList afterPage;  // lines between the page script and the start call
  };
  // Effect names match exactly, so "glitch" gives the plain span. Empty text becomes one space.
  // Glitch turns each line break into " </br> ", so the blank line in A, empty, B leaves two
  // spaces between the tags; Textualizer makes a paragraph per line and needs a div to hold them.
  // The typed sizes 33 and 20 come out as 30vh and 18.18...vh, which is the number divided by 1.1.
  const Case cases[] = {
      {"-None-", "One\r\nTwo", "<span name=\"text_kick\" id=\"text_kick\">One</br>Two</span></div>", {}},
      {"glitch", "", "<span name=\"text_kick\" id=\"text_kick\"> </span></div>", {}},
      {"Glitch", "A\r\n\r\nB",
       "<span name=\"text_kick\" id=\"text_kick\"><header class=\"header\"><h1 class=\"glitched\">A </br>  </br> B</h1></header></span></div>",
       {"<link rel=\"stylesheet\" href=\"js/glitch.css\">", "<script src=\"js/glitch.js\" charset=\"UTF-8\"></script>",
        "<style type=\"text/css\">h1 {font-size:30vh !important ; line-height:18.1818181818182vh !important ;} </style>"}},
      {"Textualizer", "A\r\n\r\nB",
       "<div name=\"text_kick\" id=\"text_kick\">\r\n<p>A</p>\r\n<p></p>\r\n<p>B</p>\r\n</div></div>",
       {"<style type=\"text/css\">#text_kick {height:60vh; width:100%;} #container_kick {margin-top:1vh !important;} </style>",
        "<script src=\"js/textualizer.min.js\" charset=\"UTF-8\"></script>", "<script type=\"text/javascript\">",
        "$(function() {", "var txt = $('#text_kick');", "txt.textualizer();", "txt.textualizer('start');", "})", "</script>"}},
      {"Textualizer", "", "<div name=\"text_kick\" id=\"text_kick\">\r\n<p> </p>\r\n</div></div>", {}},
      {"Crazy", "Hi", "<span name=\"text_kick\" id=\"text_kick\">Hi</span></div>",
       {"<link rel=\"stylesheet\" href=\"js/crazy.css\">", "<script src=\"js/crazy.js\" charset=\"UTF-8\"></script>"}},
      {"Waving", "Hi", "<span name=\"text_kick\" id=\"text_kick\">Hi</span></div>",
       {"<script src=\"js/SplitText3.min.js\" charset=\"UTF-8\"></script>", "<script src=\"js/gsap.min.js\" charset=\"UTF-8\"></script>",
        "<script src=\"js/waving.js\" charset=\"UTF-8\"></script>"}},
  };
  for (const Case& c : cases) {
    PageInputs::fallback().kickAnimation = c.effect;
    PageInputs::fallback().kickText = c.text;
    PageInputs::fallback().kickFontSize = "33";
    PageInputs::fallback().kickLineHeight = "20";
    const QString page = BuildKickPage(1, kBoard, "", "", "*");
    SCOPED_TRACE(c.effect.toStdString());
    EXPECT_TRUE(page.contains("<div name=\"container_kick\" id=\"container_kick\">\r\n" + c.element)) << page.toStdString();
    // The design's own size survives under any effect; Glitch overrides it through a separate
    // style on h1 marked !important.
    EXPECT_TRUE(page.contains("#text_kick{\r\nfont-size:10vh;\r\n}"));
    const QStringList l = lines(page);
    const int script = int(l.indexOf("<script src=\"board_gen_kick.js\" charset=\"UTF-8\"></script>"));
    // An empty list means the lines after the script are not checked, so the rows for "glitch" and
    // for Textualizer without text pin just the element.
    if (!c.afterPage.isEmpty()) EXPECT_EQ(l.mid(script + 1, c.afterPage.size()), c.afterPage);
    // The page's closing body tag, the shared enter script and the page script must follow each
    // other directly, whatever the effect adds afterwards.
    EXPECT_EQ(l.value(script - 1), "<script src=\"kx_enter.js\" charset=\"UTF-8\"></script>");
    EXPECT_EQ(l.value(script - 2), "</body>");
    EXPECT_EQ(l.value(l.size() - 4), "start();");
    EXPECT_EQ(page.contains("header.header h1 {color: #FFFFFF;"), c.effect == "Glitch");
  }
}

// Every size the event-text panel takes (CssSize), a bare number in vh, a typed unit kept.
TEST_F(BoardPageTest, GlitchSizesAlwaysUseAPointAndKeepTheTypedUnit) {
  struct Case {
    QString typed, size;
  };
  // The expected size is the whole part divided by 1.1, to 15 significant digits: 27.9 and 27,9
  // both count as 27 and give 24.5454545454545. The fraction is dropped, a comma is accepted like
  // a point, surrounding blanks are ignored and the unit comes out in lower case.
  const Case cases[] = {{"33", "30vh"},        {"20", "18.1818181818182vh"}, {"27.9", "24.5454545454545vh"},
                        {"27,9", "24.5454545454545vh"}, {"30", "27.2727272727273vh"},
                        {"8vh", "7.27272727272727vh"}, {" 5.5 VH ", "4.54545454545454vh"},
                        {"48px", "43.6363636363636px"}, {"120%", "109.090909090909%"}};
  const QLocale before;
  // German writes decimals with a comma. Any step that formatted the number through the default
  // locale would produce "18,18...", which CSS does not read as a number.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (const Case& c : cases) {
    // Starts as false so that a conversion that never reports success fails the check below.
    bool ok = false;
    EXPECT_EQ(GlitchSize(c.typed, &ok), c.size) << c.typed.toStdString();
    EXPECT_TRUE(ok);
  }
  // The default locale is shared by the whole process, so it is put back for the tests that run
  // afterwards.
  QLocale::setDefault(before);
}

TEST_F(BoardPageTest, GlitchWithoutASizeFailsAndSaysWhichPage) {
  addClass(kBoard, "span", "#text_kick");
  PageInputs::fallback().kickAnimation = "Glitch";
  // Nothing typed, a word, a calc() expression and a negative size all leave no number to divide,
  // and the build then gives up on the page instead of falling back to some size.
  for (const QString& typed : {QString(), QString("big"), QString("calc(8vh + 2px)"), QString("-3px")}) {
    PageInputs::fallback().kickFontSize = typed;
    // Cleared on each round, otherwise the message of the previous failure would satisfy the check
    // for this one.
    Err::clear();
    EXPECT_EQ(BuildKickPage(1, kBoard, "", "", "*"), "");
    EXPECT_TRUE(Err::description().startsWith("board_gen_kick.html: ")) << Err::description().toStdString();
  }
}

TEST_F(BoardPageTest, ChromaKeyOverlaysOnMagenta) {
  addClass(kBoard, "div", "#container_player");
  addClass(kBoard, "span", "#text_player_goal_name_");
  // A background picture is passed in deliberately: the overlay must ignore it and keep the plain
  // magenta body.
  const QString goal = BuildChromaKeyGoalPage(1, kBoard, "back.png", "", "*", true, false);
  EXPECT_TRUE(goal.contains("<body style=\"background-color:#FF00FF;"));
  EXPECT_FALSE(goal.contains("back_viewport")) << "no background on the overlays";
  EXPECT_EQ(lines(goal).value(lines(goal).size() - 4), "start();");
  // The index comes from the first page, so this also requires both pages to have the same number
  // of lines: switching the animation off changes the call without adding one.
  EXPECT_EQ(lines(BuildChromaKeyGoalPage(1, kBoard, "", "", "*", true, true)).value(lines(goal).size() - 4), "start_no();");
  EXPECT_TRUE(goal.contains("<span name=\"text_player_goal_name_\" id=\"text_player_goal_name_\"></span></div></div></div>"));

  struct Card {
    int type;
    QString rule;
  };
  // Type 1 gives the yellow box; the other two types tested share the red one.
  for (const Card& c : {Card{1, "#FFFF00"}, Card{0, "#D20000"}, Card{2, "#D20000"}}) {
    const QString card = BuildChromaKeyCardPage(c.type, kBoard, "", "", "#x", true);
    const QStringList l = lines(card);
    // The highlight rule is the fixed point here: the viewport rule stands just before it and the
    // card colour just after it.
    const int highlight = int(l.indexOf(kHighlight));
    EXPECT_TRUE(l.value(highlight - 1).startsWith("#back_viewport {"));
    EXPECT_EQ(l.value(highlight + 1), "#container_player {background-color:" + c.rule + " !important;}");
    EXPECT_TRUE(card.contains("board_ck_card.js"));
  }

  const QStringList subst = lines(BuildChromaKeySubstitutionPage(1, kBoard, "", "", "#x", true));
  // Here the two colour rules come before the highlight, the reverse of the card page, so the
  // offsets run the other way.
  const int in = int(subst.indexOf("#container_player_in {background-color:#00D200 !important;}"));
  EXPECT_GT(in, 0);
  EXPECT_EQ(subst.value(in + 1), "#container_player_out {background-color:#D20000 !important;}");
  EXPECT_EQ(subst.value(in + 2), kHighlight);
}

TEST_F(BoardPageTest, ChromaKeyEventsListsEachHistoryLine) {
  // The history is one text with a line per event. The markers [@] and [!] become pictures, the
  // ball and the yellow card in this page's expected output.
  MatchState::set(MatchState::HomeEvents, "12' Nine [@]\r\n30' Ten [!]\r\n45' Five");
  MatchState::set(MatchState::GuestEvents, "");
  const QString page = BuildChromaKeyEventsPage(kBoard, "*");
  // Lines are split at the line feed alone, so the carriage return stays inside the span of the
  // first two rows; the last line has none. The empty guest history still gives its container,
  // without rows.
  EXPECT_TRUE(page.contains("<div id=\"container_event_home\">\r\n"
                            "<div class=\"row_event_home\"><span class=\"event_text\">12' Nine <img class=\"img_event\" "
                            "src=\"img/b.png\"/>\r</span></div>\r\n"
                            "<div class=\"row_event_home\"><span class=\"event_text\">30' Ten <img class=\"img_event\" "
                            "src=\"img/yc.png\"/>\r</span></div>\r\n"
                            "<div class=\"row_event_home\"><span class=\"event_text\">45' Five</span></div>\r\n"
                            "</div><div id=\"container_event_guest\">\r\n</div>"))
      << page.toStdString();
  EXPECT_TRUE(page.contains("<span id=\"text_team_guest_score\" name=\"text_team_guest_score\"></span>"));
  EXPECT_TRUE(page.contains("board_ck_event.js"));
}

TEST_F(BoardPageTest, AFailedBuildReportsThePage) {
  struct Case {
    QString file;
    std::function<QString()> build;
  };
  // Lambdas delay the builds until the database is closed; calling the builders here would run
  // them while queries still work.
  const Case cases[] = {
      {"board_goal.html", [] { return BuildGoalPage(1, kBoard, "", "", "*", true, false); }},
      {"board_multi.html", [] { return BuildMultiSubstitutionPage(1, kBoard, "", "", "", "", "*"); }},
      {"board_gen_tllong.html", [] { return BuildTeamListPage(1, kBoard, "", "", "H", "*"); }},
      {"board_gen_referee.html", [] { return BuildRefereePage(1, kBoard, "", "", "*"); }},
      {"board_ck_event.html", [] { return BuildChromaKeyEventsPage(kBoard, "*"); }},
  };
  db::close();  // every query now fails
  for (const Case& c : cases) {
    Err::clear();
    EXPECT_EQ(c.build(), "");
    // The error text starts with the page's file name, so a reader of the message can tell which
    // of the pages failed; the empty result alone would not say.
    EXPECT_TRUE(Err::description().startsWith(c.file + ": ")) << Err::description().toStdString();
  }
}
