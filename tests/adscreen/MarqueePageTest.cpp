// The sponsor marquee page of a banner strip: its settings turned into style and script, and the
// sponsor pictures it carries.
#include "AdPanelFixture.h"
#include "adscreen/MarqueePage.h"
#include "foundation/SponsorFile.h"

namespace {

class MarqueePageTest : public AdPanelTest {};

TEST_F(MarqueePageTest, SpeedIsFiveHundredThousandOverLoopAndNeverDividesByZero) {
  const QList<QPair<QString, qint64>> cases = {
      {"100", 5000}, {"3", 166666}, {"1", 500000}, {"2.5", 200000},
      {"0", 500000}, {"", 500000}, {"abc", 500000}, {"-100", 500000}, {"0.5", 500000}};
  for (const auto& [loop, speed] : cases) {
    SCOPED_TRACE(loop.toStdString());
    EXPECT_EQ(MarqueePage::Speed(loop), speed);
  }
  EXPECT_EQ(MarqueePage::LoopToStore("abc"), "1");
  EXPECT_EQ(MarqueePage::LoopToStore("0"), "1");
  EXPECT_EQ(MarqueePage::LoopToStore(" 40x"), "40");
  EXPECT_EQ(MarqueePage::LoopToStore("2.5"), "2.5");
}

TEST_F(MarqueePageTest, MarginKeepsTheTypedUnitOnceAndGivesABareNumberVw) {
  const QList<QPair<QString, QString>> cases = {
      {"5", "5vw"}, {"10px", "10px"}, {"", "0vw"}, {"2vh", "2vh"}, {" 1.5 em", "1.5em"},
      {"10PX", "10px"}, {"auto", "0vw"}, {"7furlongs", "7vw"},
      // A fraction as the panel takes it: a comma for the point, no figure before it.
      {"2,5", "2.5vw"}, {",5vh", "0.5vh"}, {".25", "0.25vw"},
      // Whatever else was typed never reaches the style.
      {"10px;} body{display:none", "10px"}, {"3</style><script>", "3vw"}};
  for (const auto& [margin, css] : cases) {
    SCOPED_TRACE(margin.toStdString());
    EXPECT_EQ(MarqueePage::MarginCss(margin), css);
  }
}

TEST_F(MarqueePageTest, PageCarriesSettingsAndEscapedSponsorPictures) {
  const QString pic = testclips::picture("logo.png", Qt::red);
  const QString odd = testclips::picture("it's <b>.png", Qt::blue);
  const QString gone = testclips::folder().path() + "/gone.png";
  ASSERT_TRUE(SponsorFile::Write({{"1", "0", pic, pic}, {"2", "0", gone, gone}, {"3", "0", odd, odd}}));

  const QString page = MarqueePage::Build("10px", "100", "right");
  const QStringList lines = page.split("\r\n");
  EXPECT_EQ(lines.first(), "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">");
  EXPECT_EQ(lines.last(), "</html>");
  EXPECT_TRUE(lines.contains(".slider img {margin:0;padding-left:10px;max-height: 100%;height: inherit !important;"
                             "vertical-align: bottom;}"));
  EXPECT_TRUE(lines.contains("$(function (){$('.slider').infiniteslide({speed: 5000,direction:'right'});});"));
  EXPECT_TRUE(lines.contains("<script src=\"js/infiniteslidev2.js\" charset=\"UTF-8\"></script>"));
  EXPECT_TRUE(lines.contains("<div class='rotateslider-container'><ul class='slider'>"));
  EXPECT_FALSE(page.contains("gone.png"));
  EXPECT_TRUE(page.contains("logo.png'></li>"));
  // The odd name is an encoded URL inside the quoted attribute: no quote or tag of its own.
  EXPECT_FALSE(page.contains("it's"));
  EXPECT_FALSE(page.contains("<b>"));
  EXPECT_TRUE(page.contains("it%27s%20%3Cb%3E.png'></li>"));

  // Direction text is passed only as a plain word.
  EXPECT_TRUE(MarqueePage::Build("", "", "").contains("direction:''"));
  EXPECT_TRUE(MarqueePage::Build("", "", "left'});alert(1);//").contains("direction:''"));
}

TEST_F(MarqueePageTest, OneSponsorStandsFourTimesInTheStrip) {
  const QString pic = testclips::picture("one.png", Qt::red);
  ASSERT_TRUE(SponsorFile::Write({{"1", "0", pic, pic}}));
  EXPECT_EQ(MarqueePage::Build("5", "100", "left").count("one.png'></li>"), 4);
  EXPECT_TRUE(MarqueePage::Build("5", "100", "left").contains("padding-left:5vw;"));
}

}  // namespace
