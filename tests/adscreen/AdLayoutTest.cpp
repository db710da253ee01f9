// The ad screen's layout: sizes, the two passes over the layout rows, and the shipped layouts
// applied to the window's areas.
#include "AdScreenFixture.h"
#include "platform/web/WebBrowser.h"

namespace {

using AdLayout::Row;

// Builds a layout row in memory with its arguments in the order the tables list their columns, so
// the cases below need no database.
Row row(int id, const char* element, const char* align, const char* wh, int f, int line) {
  Row r;
  r.id = id;
  r.element = element;
  r.align = align;
  r.wh = wh;
  r.f = f;
  r.line = line;
  return r;
}

// Axis 0 measures against the window's height of 500 and axis 1 against its width of 1000. A bare
// number is a percentage, so "50" gives 250 and 500. Only lower-case "px" means pixels: "50PX" is
// read as 50 percent, while "7.5px" stays 7.5 on both axes. Text without a number gives 0.
TEST(AdLayoutSize, PixelsPercentAndNoNumber) {
  const QSizeF window(1000, 500);
  struct Case {
    const char* text;
    double height, width;  // axis 0, axis 1
  } cases[] = {
      {"50", 250, 500},     {"50%", 250, 500}, {"50%%", 250, 500}, {"50px", 50, 50},
      {"50PX", 250, 500},   {"abc", 0, 0},     {"", 0, 0},         {"12.5%", 62.5, 125},
      {"7.5px", 7.5, 7.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AdLayout::pSize(c.text, 0, window), c.height) << c.text;
    EXPECT_DOUBLE_EQ(AdLayout::pSize(c.text, 1, window), c.width) << c.text;
  }
  EXPECT_EQ(AdLayout::pAlign("Top"), 1);
  EXPECT_EQ(AdLayout::pAlign("Bottom"), 2);
  EXPECT_EQ(AdLayout::pAlign("Left"), 3);
  EXPECT_EQ(AdLayout::pAlign("Right"), 4);
  // Edge names are compared with their case; an unknown one gives 0, which stands for no edge.
  EXPECT_EQ(AdLayout::pAlign("top"), 0);
}

// Each case: the rows, the window, and the rectangles of scoreboard, banner 1, banner 2 and
// media area, with the banners' visibility. Segments a case does not place start at a marker
// rectangle and must keep it.
TEST(AdLayoutDrawBoard, SegmentsOfEachLayout) {
  // A rectangle that none of the layouts would produce, so a segment that was wrongly moved shows
  // up.
  const QRectF marker(7, 7, 7, 7);
  struct Case {
    const char* name;
    QSizeF window;
    QList<Row> rows;
    QRectF board, banner1, banner2, media;
    // Visible unless a case says otherwise, so only the cases with a hidden banner spell these
    // out.
    bool visible1 = true, visible2 = true;
  };
  // In the first case the full banner is placed before the scoreboard, although its line is
  // higher: 1080 - 120 = 960 is its top. The scoreboard takes 15% of 1080 = 162. The left banner
  // is 20% of 1920 = 384 wide and 960 - 162 = 798 high, and the media area keeps 1920 - 384 = 1536
  // by 798. Percentages refer to the whole window, not to the room that is left.
  const QList<Case> cases = {
      {"worked example: full banner at the bottom, scoreboard, inner banner on the left",
       {1920, 1080},
       {row(1, "Scoreboard", "Top", "15%", 0, 0), row(2, "1.Banner", "Bottom", "120px", 1, 1),
        row(3, "2.Banner", "Left", "20%", 0, 2), row(4, "Media Player", "Top", "0", 0, 3)},
       {0, 0, 1920, 162}, {0, 960, 1920, 120}, {0, 162, 384, 798}, {384, 162, 1536, 798}},
      {"side banner before the scoreboard: the scoreboard runs past the window",
       {1920, 1080},
       {row(1, "Scoreboard", "Top", "15%", 0, 1), row(2, "1.Banner", "Bottom", "120px", 1, 1),
        row(3, "2.Banner", "Left", "20%", 0, 0), row(4, "Media Player", "Top", "0", 0, 3)},
       {384, 0, 1920, 162}, {0, 960, 1920, 120}, {0, 0, 384, 960}, {384, 162, 1536, 798}},
      {"full banners on the left and the top: the first runs through the corner",
       {1000, 500},
       {row(1, "1.Banner", "Left", "100px", 1, 0), row(2, "2.Banner", "Top", "50px", 1, 1),
        row(3, "Scoreboard", "Top", "10%", 0, 2)},
       {100, 50, 900, 50}, {0, 0, 100, 500}, {100, 0, 900, 50}, {100, 100, 900, 400}},
      {"full banners on the right and the bottom, no scoreboard row",
       {1000, 500},
       {row(1, "1.Banner", "Right", "100px", 1, 0), row(2, "2.Banner", "Bottom", "10%", 1, 1)},
       marker, {900, 0, 100, 500}, {0, 450, 900, 50}, {0, 0, 900, 450}},
      {"two full banners on one edge lie side by side",
       {1000, 500},
       {row(1, "1.Banner", "Top", "40px", 1, 0), row(2, "2.Banner", "Top", "60px", 1, 0),
        row(3, "Scoreboard", "Left", "30%", 0, 1)},
       {0, 100, 300, 400}, {0, 0, 1000, 40}, {0, 40, 1000, 60}, {300, 100, 700, 400}},
      {"an inner banner of size 0 is hidden and takes no room",
       {1000, 500},
       {row(1, "2.Banner", "Top", "0", 0, 0), row(2, "Scoreboard", "Top", "10%", 0, 1),
        row(3, "1.Banner", "Right", "25%", 0, 2)},
       {0, 0, 1000, 50}, {750, 50, 250, 450}, {0, 0, 1000, 0}, {0, 50, 750, 450}, true, false},
      {"an inner banner of one pixel is shown but takes no room; an inset of 1 is not kept free",
       {1000, 500},
       {row(1, "1.Banner", "Top", "1px", 0, 0), row(2, "2.Banner", "Left", "1px", 1, 0)},
       marker, {1, 0, 999, 1}, {0, 0, 1, 500}, {0, 0, 999, 500}},
      {"a layout that leaves no media area",
       {1000, 500},
       {row(1, "Scoreboard", "Top", "50%", 0, 0), row(2, "1.Banner", "Bottom", "50%", 0, 1),
        row(3, "2.Banner", "Left", "0", 0, 2)},
       {0, 0, 1000, 250}, {0, 250, 1000, 250}, {0, 250, 0, 0}, {0, 250, 1000, 0}, true, false},
      {"a full scoreboard row, an unknown edge and the media row change nothing",
       {1000, 500},
       {row(1, "Scoreboard", "Top", "50%", 1, 0), row(2, "1.Banner", "Middle", "50px", 1, 0),
        row(3, "Media Player", "Left", "90%", 1, 0)},
       marker, marker, marker, {0, 0, 1000, 500}},
      {"equal lines are placed in id order",
       {1000, 500},
       {row(2, "1.Banner", "Top", "100px", 0, 0), row(1, "Scoreboard", "Top", "50px", 0, 0)},
       {0, 0, 1000, 50}, {0, 50, 1000, 100}, marker, {0, 150, 1000, 350}},
  };
  for (const Case& c : cases) {
    AdLayout::Segments from;
    // All four areas start at the marker, which DrawBoard receives as the earlier state. The media
    // area is the only one that none of the cases expects to find still there.
    from.board.rect = from.banner[0].rect = from.banner[1].rect = from.media.rect = marker;
    const AdLayout::Segments s = AdLayout::DrawBoard(c.rows, c.window, from);
    // The rectangles are compared exactly, and the case's name is printed on a failure because the
    // loop gives no other hint.
    EXPECT_EQ(s.board.rect, c.board) << c.name;
    EXPECT_EQ(s.banner[0].rect, c.banner1) << c.name;
    EXPECT_EQ(s.banner[1].rect, c.banner2) << c.name;
    EXPECT_EQ(s.media.rect, c.media) << c.name;
    EXPECT_EQ(s.banner[0].visible, c.visible1) << c.name;
    EXPECT_EQ(s.banner[1].visible, c.visible2) << c.name;
  }
}

// Carries one state through three layouts, each call starting from the result of the one before,
// to show which kind of row may change a banner's visibility.
TEST(AdLayoutDrawBoard, AFullBannerKeepsTheVisibilityAnEarlierLayoutGaveIt) {
  const QSizeF window(1000, 500);
  // An inner banner of size 0 is hidden.
  AdLayout::Segments s = AdLayout::DrawBoard({row(1, "1.Banner", "Top", "0", 0, 0)}, window, {});
  EXPECT_FALSE(s.banner[0].visible);
  // The same banner as a full one gets its new rectangle but stays hidden, because a full row
  // leaves the visibility alone.
  s = AdLayout::DrawBoard({row(1, "1.Banner", "Top", "80px", 1, 0)}, window, s);
  EXPECT_FALSE(s.banner[0].visible);
  EXPECT_EQ(s.banner[0].rect, QRectF(0, 0, 1000, 80));
  // Only an inner row with a real size makes it visible again.
  s = AdLayout::DrawBoard({row(1, "1.Banner", "Top", "80px", 0, 0)}, window, s);
  EXPECT_TRUE(s.banner[0].visible);
}

// The shipped layouts on the real window: each area where its layout puts it, the scoreboard's
// browser exactly its area (its page is measured by its window), the banner pictures filling
// their strips.
TEST_F(AdScreenTest, ShippedLayoutsPlaceTheWindowsAreas) {
  // Rectangles are x, y, width and height in whole pixels. In the vertical layout the media area
  // is 821 high, one more than 1080 - 130 - 130 = 820, so it overlaps the lower banner by a pixel.
  // That is the expected result, not a slip in the table.
  struct Case {
    int vh;
    QRect board, banner1, banner2, media;
  } cases[] = {
      {1, {0, 0, 1920, 162}, {0, 950, 1920, 130}, {1536, 162, 384, 788}, {0, 162, 1536, 788}},
      {0, {0, 0, 480, 1080}, {480, 0, 1440, 130}, {480, 950, 1440, 130}, {480, 130, 1440, 821}},
  };
  for (const Case& c : cases) {
    modMain::AdLayoutVH = c.vh;
    frmBoardAd& ad = frmBoardAd::get();
    // A fixed size makes the expected numbers independent of the screen the test runs on.
    ad.setGeometry(0, 0, 1920, 1080);
    ad.DrawBoard();
    EXPECT_EQ(ad.pFrameBoard->geometry(), c.board) << c.vh;
    EXPECT_EQ(ad.pBanner[0]->geometry(), c.banner1) << c.vh;
    EXPECT_EQ(ad.pBanner[1]->geometry(), c.banner2) << c.vh;
    EXPECT_EQ(ad.pFrameAd->geometry(), c.media) << c.vh;
    // The browser lies inside its frame, so its position counts from the frame's corner: it must
    // sit at 0,0 with the frame's full size.
    EXPECT_EQ(ad.wbBoard->geometry(), QRect(QPoint(0, 0), c.board.size())) << c.vh;
    EXPECT_EQ(ad.ai_banner[1]->geometry(), QRect(QPoint(0, 0), c.banner2.size())) << c.vh;
    EXPECT_EQ(ad.pDisplay->geometry(), QRect(QPoint(0, 0), c.media.size())) << c.vh;
    // The window is dropped after each layout, so the second one starts from a fresh instance and
    // inherits no rectangles or visibility.
    frmBoardAd::unload();
  }
}

TEST_F(AdScreenTest, AMissingLayoutTableLeavesTheMediaAreaTheWholeWindow) {
  // Only the vertical table goes, and the layout number 0 below is what makes the window look for
  // it.
  ASSERT_TRUE(db::execute("DROP TABLE TBL_KX_AD_V"));
  modMain::AdLayoutVH = 0;
  frmBoardAd& ad = frmBoardAd::get();
  ad.setGeometry(0, 0, 800, 600);
  ad.DrawBoard();
  // Without any rows nothing takes room from the media area, and drawing must get through the
  // failed read.
  EXPECT_EQ(ad.pFrameAd->geometry(), QRect(0, 0, 800, 600));
}

}  // namespace
