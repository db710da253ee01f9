#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "boards/pages/PageFrame.h"
#include "boards/pages/PagePictures.h"
#include "foundation/modMain.h"
#include "support/WaitUntil.h"
#include "foundation/modINI.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "PagesFixture.h"
#include "support/PicturesNotThere.h"

using namespace modHTML;

namespace {

class PageFrameTest : public PagesTest {};

TEST(PageFrameUnits, CssUnitForGivesTheAxisUnitOnlyToBareNumbers) {
  struct Case {
    const char* property;
    const char* value;
    const char* unit;
  };
  const Case cases[] = {
      {"top", "12", "vh"},        {"height", "1.5", "vh"},     {"font-size", "8", "vh"},
      {"margin-top", "-2", "vh"}, {"width", "12", "vw"},       {"padding-right", "0", "vw"},
      {"color", "12", ""},        {"Top", "12", ""},           {"top", "12px", ""},
      {"top", "auto", ""},        {"left", "3vw", ""},         {"top", "50vh", ""},
      // A value that already carries a unit keeps it (no "50%vh", "12PXvh"), and an empty
      // value gets no unit alone.
      {"height", "50%", ""},      {"top", "12PX", ""},         {"top", "", ""},
      {"font-size", "2em", ""},   {"width", "calc(10vw + 2px)", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CssUnitFor(c.property, c.value).toStdString(), c.unit) << c.property << ": '" << c.value << "'";
}

TEST(PageFrameNames, BoardCssNameDependsOnKindAndBoardOnly) {
  EXPECT_EQ(BoardCssName(1, 1), "board_st");
  EXPECT_EQ(BoardCssName(1, 3), "board_ck");
  EXPECT_EQ(BoardCssName(2, 2), "board_adV");
  EXPECT_EQ(BoardCssName(2, 9), "board_adH");
  EXPECT_EQ(BoardCssName(2, 1), "2_1");
  EXPECT_EQ(BoardCssName(1, 2), "1_2");
  EXPECT_EQ(BoardCssName(1, 17), "1_17");
}

TEST(PageFrameMarkup, ElementMarkupByClassKindAndName) {
  const QString img = QString("<img name=\"img_x\" id=\"img_x\" src=\"") + EmptyPicture + "\" /></div>";
  struct Case {
    const char* cat;
    const char* nme;
    QString markup;
  };
  const Case cases[] = {
      {"div", "#container_card_home", "<div name=\"container_card_home\" id=\"container_card_home\"></div>"},
      {"div", "#container_card_guest", "<div name=\"container_card_guest\" id=\"container_card_guest\"></div>"},
      {"div", "#container_current_team_logo",
       "</div><div name=\"container_current_team_logo\" id=\"container_current_team_logo\">"},
      {"div", "#div_team_home", "<div name=\"div_team_home\" id=\"div_team_home\">"},
      {"span", "#text_team_guest_score",
       "<span name=\"text_team_guest_score\" id=\"text_team_guest_score\"></span></div></div>"},
      {"span", "#text_trainer_title", "<span name=\"text_trainer_title\" id=\"text_trainer_title\"></span></div></div>"},
      {"span", "#text_team_title", "<span name=\"text_team_title\" id=\"text_team_title\"></span>"},
      {"span", "#text_player_goal_name_",
       "<span name=\"text_player_goal_name_\" id=\"text_player_goal_name_\"></span></div></div></div>"},
      {"span", "#text_chronometer", "<span name=\"text_chronometer\" id=\"text_chronometer\"></span></div>"},
      {"img", "#img_x", img},
      {"video", "#background_media", ""},
      {"css", ".img_card", ""},
      {"DIV", "#x", ""},  // kinds compare exactly
  };
  for (const Case& c : cases) EXPECT_EQ(BuildElementMarkup(1, 0, c.cat, c.nme), c.markup) << c.cat << " " << c.nme;
}

TEST(PageFrameBlocks, HighlightRuleAndFileUrls) {
  EXPECT_EQ(DesignHighlightRule("*"), "");
  EXPECT_TRUE(DesignHighlightRule("").startsWith(" {"));
  EXPECT_TRUE(DesignHighlightRule("#text_kick").startsWith("#text_kick {"));
  // Local paths become proper file URLs that cannot end the attribute they stand in.
  EXPECT_EQ(FileUrl("/srv/logos/Home Team's.png"), "file:///srv/logos/Home%20Team%27s.png");
  EXPECT_EQ(FileUrl("/srv/a\"b.png"), "file:///srv/a%22b.png");
  EXPECT_EQ(FinishPage({"  ", "<html>", "</html>", " "}), "<html>\r\n</html>");
}

TEST_F(PageFrameTest, BackOpacityReadsTenthsFromTheIniFile) {
  struct Case {
    const char* stored;
    const char* opacity;
  };
  for (const Case& c : {Case{"7", "0.7"}, Case{"10", "1"}, Case{"0", "0"}, Case{"abc", "0"}, Case{"2.5", "0.25"}}) {
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "BackOpacity", c.stored));
    EXPECT_EQ(BackOpacity().toStdString(), c.opacity) << c.stored;
  }
  QFile::remove(modINI::OpenIniPath());
  EXPECT_EQ(BackOpacity(), "0");
  EXPECT_EQ(BackgroundStyleRules(true),
            (QStringList{"#back_viewport {position: absolute;top: 0;overflow: hidden;z-index: -1; opacity:0}",
                         "#back_viewport {left: 0;width: 100%;height: 100%;} "
                         "#background_media {width: 100%;height: 100%;object-fit: cover;}"}));
  EXPECT_EQ(BackgroundStyleRules().size(), 4);
}

TEST_F(PageFrameTest, CssRuleListsDeclarationsInRowOrderWithUnits) {
  const qint64 cls = addClass(500, "div", "#box", 1);
  addDecl(cls, "width", "20", 2);
  addDecl(cls, "top", "5", 1);
  addDecl(cls, "color", "#fff", 2, 1);  // same row, added by the user: after the copied one
  addDecl(cls, "height", "50%", 0, 1);  // row 0 (added): first
  EXPECT_EQ(BuildCssRule(cls, "#box"), "\r\n#box{\r\nheight:50%;\r\ntop:5vh;\r\nwidth:20vw;\r\ncolor:#fff;\r\n}");
  EXPECT_EQ(BuildCssRule(cls + 1000, "#none"), "\r\n#none{\r\n}");
}

TEST_F(PageFrameTest, DesignRowsFollowClassOrderAndIncludeUnnamedClasses) {
  const qint64 second = addClass(500, "span", "#text_b", 2);
  const qint64 first = addClass(500, "div", "#div_a", 1);
  addClass(500, "css", ".only_rule", 2);  // same row, later id; no element names it
  addDecl(first, "left", "3", 1);
  addDecl(second, "color", "red", 1);
  const DesignRows rows = DesignRowsPass(500, true);
  ASSERT_TRUE(rows.ok);
  EXPECT_EQ(rows.rules, "\r\n\r\n#div_a{\r\nleft:3vw;\r\n}\r\n\r\n#text_b{\r\ncolor:red;\r\n}\r\n\r\n.only_rule{\r\n}");
  EXPECT_EQ(rows.markup,
            "\r\n<div name=\"div_a\" id=\"div_a\">\r\n<span name=\"text_b\" id=\"text_b\"></span></div>\r\n");
  EXPECT_EQ(DesignRowsPass(500, false).markup, "");
  const DesignRows none = DesignRowsPass(501, true);
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.rules + none.markup, "");
}

TEST_F(PageFrameTest, DesignRowsFailOnANullSelectorOrADisdefBeyond16Bits) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM_CLS (id_kx,cat,nme,row) VALUES (500,'div',NULL,1)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM_CLS (id,id_kx,cat,nme,row,disdef) VALUES (700,503,'div','#d',1,70000)"));
  for (int board : {500, 503}) {
    SCOPED_TRACE(board);
    EXPECT_FALSE(DesignRowsPass(board, true).ok);
    Err::clear();
    int rows = 0;
    EXPECT_FALSE(ForEachDesignClass(board, [&](const DesignClassRow&) { return ++rows, true; }));
    EXPECT_EQ(rows, 0) << "no row is handed on under a wrong id";
    EXPECT_NE(Err::number(), 0);
  }
}

// Class ids are keys that every template load and reset takes anew and never gives back: past
// 16 bits a class still reaches the page under its own id, with its own declarations.
TEST_F(PageFrameTest, ClassIdsPast16BitsKeepTheirOwnDeclarations) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM_CLS (id,id_kx,cat,nme,row) VALUES (40000,502,'div','#big',1)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM_CLS (id,id_kx,cat,nme,row) VALUES (5000000000,502,'span','#huge',2)"));
  addDecl(40000, "top", "3", 1);
  addDecl(5000000000, "color", "red", 1);
  // What the 16-bit reading of the ids would have found instead.
  addDecl(40000 - 65536, "top", "99", 1);
  QList<qint64> ids;
  EXPECT_TRUE(ForEachDesignClass(502, [&](const DesignClassRow& row) { return ids << row.id, true; }));
  EXPECT_EQ(ids, (QList<qint64>{40000, 5000000000}));
  const DesignRows rows = DesignRowsPass(502, true);
  ASSERT_TRUE(rows.ok);
  EXPECT_EQ(rows.rules, "\r\n\r\n#big{\r\ntop:3vh;\r\n}\r\n\r\n#huge{\r\ncolor:red;\r\n}");
  EXPECT_EQ(rows.markup, "\r\n<div name=\"big\" id=\"big\">\r\n<span name=\"huge\" id=\"huge\"></span></div>");
}

TEST_F(PageFrameTest, DesignValueIsFoundThroughTheElementsOwnClasses) {
  const qint64 pos = addClass(500, "div", ".strip", 1);
  const qint64 style = addClass(500, "span", "#strip_text", 2);
  const qint64 other = addClass(500, "div", ".elsewhere", 3);
  const qint64 timer = addDecl(pos, "timer", "2500", 1);
  addDecl(style, "color", "blue", 1);
  addDecl(other, "timer", "9", 1);
  addElement(500, "Sponsor's Strip", pos, style, 1);

  qint64 id = -5;
  EXPECT_EQ(GetDesignCssValue(500, "Sponsor's Strip", ".strip", "timer", &id), "2500");
  EXPECT_EQ(id, timer);
  EXPECT_EQ(GetDesignCssValue(500, "sponsor's strip", "#STRIP_TEXT", "color"), "blue");  // names ignore case

  struct Miss {
    const char* element;
    const char* selector;
    const char* property;
  };
  for (const Miss& m : {Miss{"Nope", ".strip", "timer"}, Miss{"Sponsor's Strip", ".elsewhere", "timer"},
                        Miss{"Sponsor's Strip", ".strip", "height"}, Miss{"x' OR '1'='1", ".strip", "timer"}}) {
    id = -5;
    EXPECT_EQ(GetDesignCssValue(500, m.element, m.selector, m.property, &id), "") << m.element << m.selector;
    EXPECT_EQ(id, -5);
  }
}

TEST_F(PageFrameTest, StyleFileIsRefreshedOnlyWhenAlwaysRefreshIsOnButNeverLeftMissing) {
  modMain::AlwaysRefreshCSS = 0;
  WriteBoardStyleFile(1, 40, "a{}");  // missing: written, or the board would show unstyled
  EXPECT_EQ(readUtf16("kx_common/html/1_40.css"), "a{}");
  WriteBoardStyleFile(1, 40, "b{}");  // present: linked as it is
  EXPECT_EQ(readUtf16("kx_common/html/1_40.css"), "a{}");
  modMain::AlwaysRefreshCSS = 1;
  WriteBoardStyleFile(1, 40, "c{}");
  EXPECT_EQ(readUtf16("kx_common/html/1_40.css"), "c{}");
}

TEST_F(PageFrameTest, BackgroundAndLayerMarkupByMediaType) {
  writeBytes("back.png", "png");
  const QString pic = path("back.png");
  const QString url = FileUrl(pic);
  EXPECT_EQ(BackgroundMarkup(pic, true).join("\n"),
            "<div id=\"back_viewport\"><img name=\"background_media\" id=\"background_media\" src=\"" + url +
                "\" width=\"800\" height=\"450\" /></div>");
  EXPECT_TRUE(BackgroundMarkup(path("missing.png"), true).isEmpty());   // tested: left out
  EXPECT_EQ(BackgroundMarkup(path("missing.png"), false).size(), 1);    // untested pages keep it
  EXPECT_EQ(BackgroundMarkup(path("missing.mp4"), true).size(), 3);     // videos are never tested
  EXPECT_TRUE(BackgroundMarkup("", true).isEmpty());
  EXPECT_TRUE(BackgroundMarkup(path("notes.txt"), false).isEmpty());
  EXPECT_EQ(LayerMarkup(pic).size(), 1);
  EXPECT_TRUE(LayerMarkup(path("missing.png")).isEmpty());
  EXPECT_TRUE(LayerMarkup(path("clip.mp4")).isEmpty());
  // A picture the page's engine would take gigabytes to read (it reads a picture whole) is never
  // given to it: the page waits for its copy at the board's size, and has the copy once it is
  // made (the program reads what it can of the broken data), or nothing.
  writeBytes("huge.jpg", notthere::jpegSaying(QSize(20000, 20000), false));
  modMain::BoardWidth = 1920;
  modMain::BoardHeight = 1080;
  for (const QString& waits : {BackgroundMarkup(path("huge.jpg"), true).join(""), LayerMarkup(path("huge.jpg")).join("")}) {
    EXPECT_TRUE(waits.contains("src=\"" + EmptyPicture + "\" data-kx-picture=\"file://")) << waits.toStdString();
    EXPECT_FALSE(waits.contains("huge.jpg")) << waits.toStdString();
  }
  ASSERT_TRUE(waitUntil([] { return PagePictures::making() == 0; }));
  for (const QString& made : {BackgroundMarkup(path("huge.jpg"), true).join(""), LayerMarkup(path("huge.jpg")).join("")})
    EXPECT_TRUE(made.isEmpty() || (made.contains("src=\"" + FileUrl(PagePictures::folder())) && !made.contains("data-kx-picture")))
        << made.toStdString();
}

}  // namespace

// Generated pages are replaced in one rename: the bytes the program writes everywhere, a
// read-only page replaced and left writable, and a page that cannot be written reported with
// the old one left in place and no stray file.
TEST_F(PageFrameTest, PageFilesAreReplacedWholeAndFailuresReported) {
  const QString page = path("kx_common/html/board_st.html");
  writeBytes("kx_common/html/board_st.html", "old");
  ASSERT_TRUE(QFile::setPermissions(page, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const QString text = QString("<b>Ä ü</b>\r\n") + QChar(0x20AC);
  ASSERT_TRUE(WritePageFile(page, text));
  QByteArray expected("\xFF\xFE", 2);
  for (QChar c : text) expected.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  EXPECT_EQ(readBytes("kx_common/html/board_st.html"), expected);
  EXPECT_TRUE(QFile::permissions(page) & QFile::WriteOwner);
  EXPECT_TRUE(QFile::permissions(page) & QFile::ReadOther);

  Err::clear();
  EXPECT_FALSE(WritePageFile(path("no such folder/board_st.html"), "x"));
  EXPECT_NE(Err::number(), 0);
  EXPECT_EQ(readBytes("kx_common/html/board_st.html"), expected);
  EXPECT_EQ(QDir(path("kx_common/html")).entryList({"*.new"}, QDir::Files), QStringList());

  // A folder in the page's place: the page is written but cannot take its place. That is a
  // failure with the reason, and the folder stays as it was.
  const QString folder = path("kx_common/html/board_goal.html");
  ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
  Err::clear();
  EXPECT_FALSE(WritePageFile(folder, "x"));
  EXPECT_NE(Err::number(), 0);
  EXPECT_FALSE(Err::description().endsWith(folder)) << "the reason, not only the path: " << Err::description().toStdString();
  EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
  EXPECT_EQ(QDir(path("kx_common/html")).entryList({"*.new"}, QDir::Files), QStringList());
}
