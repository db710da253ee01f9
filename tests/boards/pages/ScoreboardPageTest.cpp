#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <functional>

#include "boards/pages/ChromaKeyScoreboardPage.h"
#include "boards/pages/DesignTemplates.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ScoreboardPage.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "PagesFixture.h"

using namespace modHTML;

namespace {

// Board 800: a small design of three classes; board 22 keeps its shipped "Sponsors" element,
// whose strip settings the tests change.
class ScoreboardPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    const qint64 box = addClass(800, "div", "#div_team_home", 1);
    addDecl(box, "top", "4", 1);
    addDecl(box, "width", "30", 2);
    addClass(800, "span", "#text_team_home", 2);
    const qint64 rule = addClass(800, "css", ".img_card", 3);
    addDecl(rule, "height", "50%", 1);
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "BackOpacity", "7");
  }
  // Sets (or, with a null text, removes) one strip setting of the shipped board 22.
  void setSponsor(const QString& property, const QString& value) {
    const QString cls = this->value("SELECT id_div_cls FROM TBL_KX_DOM WHERE id_kx=22 AND nme='Sponsors'", "id_div_cls");
    ASSERT_FALSE(cls.isEmpty());
    if (value.isNull())
      ASSERT_TRUE(db::execute(QString("DELETE FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=%1 AND nme=%2").arg(cls).arg(db::sqlText(property))));
    else
      ASSERT_TRUE(db::execute(QString("UPDATE TBL_KX_DOM_CLS_CSS SET data=%1 WHERE id_cls=%2 AND nme=%3")
                                  .arg(db::sqlText(value)).arg(cls).arg(db::sqlText(property))));
  }
  // Sponsor lines "name~mark~picture~" of pictures made in the program folder (or missing).
  void writeSponsors(const QStringList& pictures) {
    QString text;
    for (const QString& p : pictures) {
      if (!p.isEmpty() && !p.startsWith("missing")) {
        // A real picture: the slider leaves out a file it cannot read as one.
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(path(p), "PNG");
      }
      text += p.isEmpty() ? QString("\r\n") : "Sponsor~0~" + path(p) + "~\r\n";
    }
    writeUtf16("i_sponsors.txt", text);
  }
  QString css(const QString& name) { return readUtf16("kx_common/html/" + name); }
};

TEST_F(ScoreboardPageTest, StandardPageLinksItsStyleAndEndsWithTheBackgroundFit) {
  const QString page = BuildScoreboardPage(1, 800, "", "", "*");
  const QStringList lines = page.split("\r\n");
  EXPECT_EQ(lines.first(), "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">");
  EXPECT_TRUE(lines.contains("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge,chrome=1\">"));
  const int link = lines.indexOf("<link href=\"1_800.css\" rel=\"stylesheet\" />");
  ASSERT_GT(link, 0);
  EXPECT_EQ(lines.mid(link + 1, 2), (QStringList{"</head>", "<body id=\"formplay\">"}));
  EXPECT_TRUE(page.contains("\r\n<div name=\"div_team_home\" id=\"div_team_home\">\r\n<span name=\"text_team_home\" "
                            "id=\"text_team_home\"></span></div>\r\n\r\n</body>\r\n<script type=\"text/javascript\">\r\n"
                            "var min_w = 100;\r\nvar vid_w_orig;  \r\n"));
  EXPECT_TRUE(page.endsWith("$('#back_viewport').scrollTop(($('#background_media').height() - $(window).height()) / "
                            "2);\r\n};\r\n</script>\r\n</html>"));
  EXPECT_FALSE(page.contains("slider"));
  EXPECT_FALSE(modMain::BoardRestartPending);

  const QString style = css("1_800.css");
  EXPECT_TRUE(style.startsWith("body, html {padding: 0;margin: 0;height: 100%;width: 100%;}\r\nbody{background-color:#000;"));
  EXPECT_TRUE(style.contains("z-index: -1; opacity:0.7}\r\n#back_viewport {left: 0;width: 100%;height: 100%;} "
                             "#background_media {width: 100%;height: 100%;object-fit: cover;}\r\n#container_layer_img"));
  EXPECT_TRUE(style.endsWith("#img_layer {width: 100%;height:100%;position: absolute;}\r\n\r\n#div_team_home{\r\ntop:4vh;"
                             "\r\nwidth:30vw;\r\n}\r\n\r\n#text_team_home{\r\n}\r\n\r\n.img_card{\r\nheight:50%;\r\n}"));
}

TEST_F(ScoreboardPageTest, DesignHighlightComesFirstAndAsksForARestart) {
  BuildScoreboardPage(1, 800, "", "", "#text_team_home");
  EXPECT_TRUE(css("1_800.css").startsWith(DesignHighlightRule("#text_team_home") + "\r\nbody, html"));
  EXPECT_TRUE(modMain::BoardRestartPending);
  // With the style file not refreshed the page still builds and links the old file.
  modMain::AlwaysRefreshCSS = 0;
  EXPECT_FALSE(BuildScoreboardPage(1, 800, "", "", "*").isEmpty());
  EXPECT_TRUE(css("1_800.css").startsWith("#text_team_home {border"));
}

TEST_F(ScoreboardPageTest, BackgroundAndLayerByKind) {
  writeBytes("back.png", "png");
  writeBytes("layer.png", "png");
  const QString page = BuildScoreboardPage(1, 800, path("back.png"), path("layer.png"), "*");
  EXPECT_TRUE(page.contains("<body id=\"formplay\">\r\n<div id=\"back_viewport\"><img name=\"background_media\""));
  EXPECT_TRUE(page.contains("id=\"img_layer\" src=\"" + FileUrl(path("layer.png")) + "\" /></div>"));
  // The ad-screen page never shows the layer picture; board 9 writes board_adH.css.
  const QString ad = BuildScoreboardPage(2, 9, path("missing.png"), path("layer.png"), "*");
  EXPECT_FALSE(ad.contains("img_layer"));
  EXPECT_FALSE(ad.contains("background_media\" src"));
  EXPECT_TRUE(ad.contains("<link href=\"board_adH.css\" rel=\"stylesheet\" />"));
  EXPECT_FALSE(css("board_adH.css").isEmpty());
  EXPECT_TRUE(BuildScoreboardPage(2, 9, path("missing.mp4"), "", "*").contains("<source id=\"mp4\" src=\"file:///"));
}

// The ad screen shows its scoreboard in a part of the board: its page names the board's shape
// (the board rectangle, 16:9 where none is set), by which the fitting counts the floor; the
// standard scoreboard's page is the board itself and names none.
TEST_F(ScoreboardPageTest, TheAdScreensPageNamesItsBoardsShape) {
  const struct {
    int width, height;
    QString meta;
  } cases[] = {{1152, 144, "<meta name=\"kx-board\" content=\"1152x144\">"},
               {0, 0, "<meta name=\"kx-board\" content=\"1920x1080\">"}};
  for (const auto& c : cases) {
    modMain::BoardWidth = c.width;
    modMain::BoardHeight = c.height;
    const QStringList lines = BuildScoreboardPage(2, 9, "", "", "*").split("\r\n");
    // (In the head, after the style file.)
    EXPECT_EQ(lines.indexOf(c.meta), lines.indexOf("<link href=\"board_adH.css\" rel=\"stylesheet\" />") + 1) << c.meta.toStdString();
    EXPECT_FALSE(BuildScoreboardPage(1, 1, "", "", "*").contains("kx-board"));
  }
}

TEST_F(ScoreboardPageTest, RotatingSponsorSlider) {
  modMain::DisplayType = 3;
  modMain::SponsorType = 0;
  setSponsor("timer", "2500");
  setSponsor("image-height", "40");
  setSponsor("height", "12");
  writeSponsors({"a.png", "missing.png", "", "b.png"});
  const QString page = BuildScoreboardPage(1, 22, "", "", "*");
  EXPECT_FALSE(page.contains("infiniteslidev2.js"));
  EXPECT_TRUE(page.contains("<div class='rotateslider-container' id='slider'>\r\n"
                            "<div class='rotateslider-item'><img src='" + FileUrl(path("a.png")) + "'></div>\r\n"
                            "<div class='rotateslider-item'><img src='" + FileUrl(path("b.png")) + "'></div>\r\n"
                            "<button id='nextslide' class='js-rotateslider-arrow' style='display:none;' "
                            "data-action='next'></button>\r\n</div>\r\n</body>\r\n"
                            "<script src='js/jquery.rotateSlider.js'></script>\r\n<script type=\"text/javascript\">\r\n"
                            "$('#slider').rotateSlider({});\r\nsetInterval(function () {$('#nextslide').click();},2500);"));
  EXPECT_TRUE(css("1_22.css").contains(".rotateslider-container img{height:40vh;}"));
  setSponsor("height", "12px");
  BuildScoreboardPage(1, 22, "", "", "*");
  EXPECT_TRUE(css("1_22.css").contains(".rotateslider-container img{height:40;}"));
}

TEST_F(ScoreboardPageTest, EndlessSponsorStripRepeatsTheListUntilItIsLongEnough) {
  modMain::DisplayType = 3;
  modMain::SponsorType = 1;
  setSponsor("image-height", "40");
  setSponsor("height", "12");
  setSponsor("image-padding", "2");
  setSponsor("direction", "left");
  struct Case {
    QStringList sponsors;
    int items;
  };
  const Case cases[] = {
      {{"a.png"}, 4},
      {{"a.png", "b.png"}, 6},
      {{"a.png", "b.png", "c.png"}, 6},
      {{"a.png", "missing.png", "c.png"}, 4},  // a missing picture is left out of every pass
      {{"a.png", "", "c.png"}, 2},             // an empty line ends the repeats
      {{}, 0},
  };
  for (const Case& c : cases) {
    writeSponsors(c.sponsors);
    const QString page = BuildScoreboardPage(1, 22, "", "", "*");
    EXPECT_EQ(page.count("<li><img src='file:///"), c.items) << c.sponsors.join(",").toStdString();
  }
  // Without a picture to show, the strip is not shown (its background alone is a bare bar), of
  // either kind.
  QFile::remove(path("i_sponsors.txt"));
  modMain::SponsorType = 0;
  EXPECT_TRUE(BuildScoreboardPage(1, 22, "", "", "*").contains("<div class='rotateslider-container' id='slider' style='display:none'>\r\n<button"));
  writeSponsors({"missing.png"});
  EXPECT_TRUE(BuildScoreboardPage(1, 22, "", "", "*").contains("<div class='rotateslider-container' id='slider' style='display:none'>"));
  QFile::remove(path("i_sponsors.txt"));
  modMain::SponsorType = 1;
  const QString page = BuildScoreboardPage(1, 22, "", "", "*");
  EXPECT_TRUE(page.contains("<div class='rotateslider-container' style='display:none'><ul class='slider'>\r\n</ul></div>"));
  EXPECT_TRUE(page.contains("<script src=\"js/highlight.min.js\" charset=\"UTF-8\"></script>\r\n"
                            "<script src=\"js/infiniteslidev2.js\" charset=\"UTF-8\"></script>\r\n</head>"));
  EXPECT_FALSE(page.contains("rotateSlider.js"));
  EXPECT_TRUE(css("1_22.css").contains(".rotateslider-container img{padding-left:2vw;height:38vh;}"));

  // A size keeps its own unit (the pictures still 2 smaller); a free value of the design editor,
  // which is no size, goes in as it is stored.
  const struct {
    const char *height, *padding, *rule;
  } sizes[] = {
      {"5.5vh", "1.5%", "{padding-left:1.5%;height:3.5vh;}"},
      {"48px", "10PX", "{padding-left:10px;height:46px;}"},
      {"calc(4vh + 2px)", "auto", "{padding-left:auto;height:calc(4vh + 2px);}"},
  };
  for (const auto& s : sizes) {
    setSponsor("image-height", s.height);
    setSponsor("image-padding", s.padding);
    BuildScoreboardPage(1, 22, "", "", "*");
    EXPECT_TRUE(css("1_22.css").contains(QString(".rotateslider-container img") + s.rule)) << s.height << " " << s.padding;
  }
}

TEST_F(ScoreboardPageTest, StripSpeedComesFromTheTimerWithASafeDefault) {
  modMain::DisplayType = 3;
  modMain::SponsorType = 1;
  setSponsor("direction", "right");
  struct Case {
    QString timer;  // a null text removes the declaration
    const char* speed;
  };
  const Case cases[] = {{"100", "5000"}, {"1000", "500"}, {"3", "166666"}, {"0", "166"}, {"abc", "166"}, {QString(), "166"}};
  for (const Case& c : cases) {
    setSponsor("timer", c.timer);
    const QString page = BuildScoreboardPage(1, 22, "", "", "*");
    EXPECT_TRUE(page.contains(QString("$(function (){$('.slider').infiniteslide({speed: %1,direction:'right'});});")
                                  .arg(c.speed)))
        << c.timer.toStdString();
  }
  // The rotating slider's interval gets the same fallback instead of a broken script line.
  modMain::SponsorType = 0;
  EXPECT_TRUE(BuildScoreboardPage(1, 22, "", "", "*").contains("{$('#nextslide').click();},3000);"));
}

// A scoreboard page and its style sheet are built and written without letting any other handler
// run: one that ran in the middle (a second start of the board, a design applied) could write the
// same page and style sheet, and this build would finish its page over them.
TEST_F(ScoreboardPageTest, NoOtherHandlerRunsWhileAPageIsBuilt) {
  modMain::AlwaysRefreshCSS = 1;
  const std::function<QString()> builds[] = {
      [] { return BuildScoreboardPage(1, 800, "", "", "*"); },
      [] { return BuildChromaKeyScoreboardPage(1, 800, "", "", "*"); },
  };
  for (const auto& build : builds) {
    bool building = true, ranInside = false;
    QTimer::singleShot(0, [&] { ranInside = building; });
    EXPECT_FALSE(build().isEmpty());
    building = false;
    EXPECT_FALSE(ranInside);
    QCoreApplication::processEvents();
  }
}

TEST_F(ScoreboardPageTest, ChromaKeyPageHasFixedMarkupAndDesignStyle) {
  modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_0", "D0192F");
  modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_3", "FFFFFF");
  const QString page = BuildChromaKeyScoreboardPage(1, 800, path("back.mp4"), path("layer.png"), "#table_board");
  EXPECT_TRUE(page.contains("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=11,chrome=1\">"));
  EXPECT_TRUE(page.contains("<link href=\"1_800.css\" rel=\"stylesheet\" />\r\n</head>\r\n<body id=\"formplay\">\r\n\r\n"
                            "<div id=\"container_tv_logo\" name=\"container_tv_logo\"><img src=\"" + EmptyPicture));
  // A colour never chosen is the INFO hub's default.
  EXPECT_TRUE(page.contains("<td style=\"background-color:#D0192F;\">&nbsp;</td></tr><tr><td style=\"background-color:#FFFF00;\">"));
  EXPECT_TRUE(page.contains("<td style=\"background-color:#D20000;\">&nbsp;</td></tr><tr><td style=\"background-color:#FFFFFF;\">"));
  EXPECT_FALSE(page.contains("div_team_home"));  // design rows give style only
  EXPECT_FALSE(page.contains("back.mp4"));
  EXPECT_TRUE(page.endsWith("</body>\r\n<script src=\"kx_enter.js\" charset=\"UTF-8\"></script>\r\n<script src=\"board_ck.js\" charset=\"UTF-8\"></script>\r\n"
                            "<script type=\"text/javascript\">\r\n$(document).ready(function(){\r\nshow();\r\n});\r\n"
                            "</script>\r\n</html>"));
  EXPECT_TRUE(modMain::BoardRestartPending);
  const QString style = css("1_800.css");
  EXPECT_TRUE(style.contains("#FF00FF !important;margin: 0px;"));
  EXPECT_TRUE(style.contains("table td{padding:0;margin:0;}\r\n" + DesignHighlightRule("#table_board") + "\r\n\r\n"
                             "#div_team_home{"));
  // Board 3 links its own file; board 1 shares the standard scoreboard's.
  EXPECT_TRUE(BuildChromaKeyScoreboardPage(1, 3, "", "", "*").contains("href=\"board_ck.css\""));
  EXPECT_TRUE(BuildChromaKeyScoreboardPage(1, 1, "", "", "*").contains("href=\"board_st.css\""));
}

TEST_F(ScoreboardPageTest, AFailedDesignQueryGivesAnEmptyPage) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM_CLS (id_kx,cat,nme,row) VALUES (801,'div',NULL,1)"));
  EXPECT_EQ(BuildScoreboardPage(1, 801, "", "", "*"), "");
  EXPECT_EQ(BuildChromaKeyScoreboardPage(1, 801, "", "", "*"), "");
  EXPECT_FALSE(Err::description().isEmpty());
}

}  // namespace

namespace {

// Every shipped scoreboard page generates from the shipped database and is written as the board
// windows write it.
struct ShippedPage {
  const char* name;
  int displayType, sponsorType, kind;
  const char* handle;
  const char* file;
};

class ShippedScoreboardTest : public PagesTest, public ::testing::WithParamInterface<ShippedPage> {};

TEST_P(ShippedScoreboardTest, GeneratesAndWrites) {
  const ShippedPage& p = GetParam();
  modMain::DisplayType = p.displayType;
  modMain::SponsorType = p.sponsorType;
  const int board = modHTML::BoardIdOfHandle(p.handle);
  ASSERT_GT(board, 0) << p.handle;
  const QString text = QString(p.handle) == "CK_Scoreboard" ? BuildChromaKeyScoreboardPage(p.kind, board, "", "", "*")
                                                           : BuildScoreboardPage(p.kind, board, "", "", "*");
  ASSERT_FALSE(text.isEmpty()) << Err::description().toStdString();
  ASSERT_TRUE(modINI::WriteTextFile(HtmlFolder() + "/" + p.file, text));
  EXPECT_EQ(readUtf16(QString("kx_common/html/") + p.file), text);
  EXPECT_TRUE(QFile::exists(HtmlFolder() + "/" + BoardCssName(p.kind, board) + ".css"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedScoreboardTest,
                         ::testing::Values(ShippedPage{"standard", 0, 0, 1, "ST_Scoreboard", "board_st.html"},
                                           ShippedPage{"sponsor_rotation", 3, 0, 1, "SP_Scoreboard", "board_st.html"},
                                           ShippedPage{"sponsor_strip", 3, 1, 1, "SP_Scoreboard", "board_st.html"},
                                           ShippedPage{"ad_horizontal", 1, 0, 2, "Ad_Scoreboard_H", "board_adH.html"},
                                           ShippedPage{"ad_vertical", 1, 0, 2, "Ad_Scoreboard_V", "board_adV.html"},
                                           ShippedPage{"chroma_key", 2, 0, 1, "CK_Scoreboard", "board_ck.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
