/*
 * Checks the colour conversions against fixed tables, then against each other. Colours pass
 * between the functions as one packed number, built here from red, green and blue, so a single
 * comparison covers all three channels. The hue runs on a ring from 0 to 1530, six stretches of
 * 255 steps, while saturation and brightness run from 0 to 255. The painter tests read single
 * pixels back from the images and compare them with the same numbers.
 */
#include <gtest/gtest.h>

#include "controls/ColorModel.h"

using namespace ColorModel;

namespace {
qint64 rgbNumber(int r, int g, int b) { return Rgb{r, g, b}.number(); }
}  // namespace

TEST(ColorModel, HSLToRGBAroundTheRing) {
  struct Case {
    int h, s, v, red, green, blue;
  };
  // The last row mixes all three inputs: at brightness 200 and saturation 128 the lowest channel
  // is 200 * 127 / 255, about 100. Hue 640 is 130 steps past green (510), so blue has climbed
  // 130/255 of the way from 100 to 200, which gives 151.
  const Case cases[] = {
      {0, 255, 255, 255, 0, 0},     {255, 255, 255, 255, 255, 0}, {510, 255, 255, 0, 255, 0},
      {765, 255, 255, 0, 255, 255}, {1020, 255, 255, 0, 0, 255},  {1275, 255, 255, 255, 0, 255},
      {1530, 255, 255, 255, 0, 0},  {128, 255, 255, 255, 128, 0}, {0, 0, 200, 200, 200, 200},
      {900, 0, 200, 200, 200, 200}, {1530, 0, 200, 200, 200, 200}, {300, 255, 0, 0, 0, 0},
      {640, 128, 200, 100, 200, 151},
  };
  for (const Case& c : cases) {
    // Starts false, so the conversion has to set it itself; the out-of-range test below starts it
    // true for the same reason.
    bool ok = false;
    const Rgb rgb = HSLToRGB(c.h, c.s, c.v, &ok);
    SCOPED_TRACE(testing::Message() << c.h << "," << c.s << "," << c.v);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rgb.red, c.red);
    EXPECT_EQ(rgb.green, c.green);
    EXPECT_EQ(rgb.blue, c.blue);
  }
}

TEST(ColorModel, HueOutsideTheRingIsBlackWithoutAMessage) {
  // 1531 is the first value past the ring, since 1530 is still accepted as red.
  for (int h : {-1, 1531, 4000}) {
    bool ok = true;
    const Rgb rgb = HSLToRGB(h, 255, 255, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(rgb.number(), 0);
  }
}

TEST(ColorModel, RGBToHSLBoxesAndModel) {
  struct Case {
    qint64 color;
    int hue, hDeg, sPct, bPct, saturation, brightness;
  };
  // Degrees are the hue scaled by 360/1530: 128 gives 30, and 1402, which is 1530 - 128, gives
  // 330.
  const Case cases[] = {
      {rgbNumber(255, 128, 0), 128, 30, 100, 100, 255, 255},
      {rgbNumber(255, 0, 0), 0, 0, 100, 100, 255, 255},
      {rgbNumber(0, 0, 255), 1020, 240, 100, 100, 255, 255},
      {rgbNumber(128, 128, 128), 0, 0, 0, 50, 0, 128},  // grey: hue 0, saturation 0
      {rgbNumber(255, 0, 128), 1402, 330, 100, 100, 255, 255},  // blue above green: hue past 300 degrees
  };
  for (const Case& c : cases) {
    const Hsl hsl = RGBToHSL(c.color);
    SCOPED_TRACE(c.color);
    EXPECT_EQ(hsl.hue, c.hue);
    EXPECT_EQ(hsl.hueDegrees, c.hDeg);
    EXPECT_EQ(hsl.saturationPct, c.sPct);
    EXPECT_EQ(hsl.brightnessPct, c.bPct);
    EXPECT_EQ(hsl.saturation, c.saturation);
    EXPECT_EQ(hsl.brightness, c.brightness);
  }
  EXPECT_TRUE(RGBToHSL(0).black);
  EXPECT_FALSE(RGBToHSL(1).black);
}

TEST(ColorModel, RoundTripStaysWithinOneStep) {
  // Every pure hue and a spread of saturations and brightnesses converts back to itself
  // within the rounding of the hue ring.
  for (int h = 0; h <= HueMax; h += 17)
    for (int s : {255, 180, 90})
      for (int v : {255, 200, 120}) {
        const Rgb rgb = HSLToRGB(h, s, v);
        const Hsl back = RGBToHSL(rgb.number());
        // Colours are compared rather than hues, because at low saturation neighbouring hues round
        // to the same colour.
        const Rgb again = HSLToRGB(back.hue % (HueMax + 1), back.saturation, back.brightness);
        SCOPED_TRACE(testing::Message() << h << "," << s << "," << v);
        EXPECT_LE(std::abs(again.red - rgb.red), 2);
        EXPECT_LE(std::abs(again.green - rgb.green), 2);
        EXPECT_LE(std::abs(again.blue - rgb.blue), 2);
        // Brightness has no tolerance: it is the largest channel, which the conversion keeps
        // exactly.
        EXPECT_EQ(back.brightness, v);
      }
}

TEST(ColorModel, HexFormAndHexBoxReading) {
  EXPECT_EQ(HexForm(rgbNumber(255, 128, 0)), "FF8000");
  EXPECT_EQ(HexForm(rgbNumber(10, 0, 255)), "0A00FF");
  EXPECT_EQ(HexForm(0), "000000");
  EXPECT_EQ(HexForm(rgbNumber(0, 0, 1)), "000001");

  struct Case {
    QString text;
    std::optional<qint64> color;
  };
  // Short text fills from the red end: FF00 is red 255 with no blue given, and a lone F is red 15,
  // not 240. The optional keeps black (0) apart from refused text.
  const Case cases[] = {
      {"FF8000", rgbNumber(255, 128, 0)}, {"ff8000", rgbNumber(255, 128, 0)}, {"FF00", rgbNumber(255, 0, 0)},
      {"F", rgbNumber(15, 0, 0)},         {"0", 0},                          {"", std::nullopt},
      {"GG0000", std::nullopt},        {"12 456", std::nullopt},          {"0A00FF", rgbNumber(10, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ParseHexBox(c.text), c.color);
  }
}

TEST(ColorModel, PaintersFollowTheirAxes) {
  // The hue strip: red at the bottom and top, the ring in between, same in every column.
  const QImage strip = RainBowThinBox();
  ASSERT_EQ(strip.size(), QSize(20, 256));
  EXPECT_EQ(pixelColor(strip, 0, 255), rgbNumber(255, 0, 0));
  EXPECT_EQ(pixelColor(strip, 19, 0), rgbNumber(255, 0, 0));
  EXPECT_EQ(pixelColor(strip, 5, 1), pixelColor(strip, 12, 1));
  EXPECT_EQ(pixelColor(strip, 0, 1), HSLToRGB(1529, 255, 255).number());

  // The hue field: saturation to the right, brightness fading to black downwards.
  const QImage field = Bigbox3D(510);
  EXPECT_EQ(pixelColor(field, 0, 0), rgbNumber(255, 255, 255));
  EXPECT_EQ(pixelColor(field, 255, 0), rgbNumber(0, 255, 0));
  EXPECT_EQ(pixelColor(field, 100, 255), 0);

  // The component fields keep the chosen component and run the others along the axes.
  const QImage red = ComponentBigBox(0, 77);
  // Rows count downwards but the component grows upwards, so row 255 - 40 holds green 40; column
  // 30 holds blue 30.
  EXPECT_EQ(pixelColor(red, 30, 255 - 40), rgbNumber(77, 40, 30));
  const QImage blue = ComponentBigBox(2, 5);
  EXPECT_EQ(pixelColor(blue, 30, 255 - 40), rgbNumber(30, 40, 5));
  // Column 256 is just outside the image; the answer is -1 because 0 already means black.
  EXPECT_EQ(pixelColor(red, 256, 0), -1);
}
