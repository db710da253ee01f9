#pragma once
#include <QImage>
#include <QString>
#include <optional>

// The colour picker's colour model: a hue ring of 1531 steps (0 red, 255 yellow, 510 green,
// 765 cyan, 1020 blue, 1275 magenta, 1530 red again) with saturation and brightness 0..255,
// its conversions to and from colour numbers (red + 256 x green + 65536 x blue), and the
// painters of the picker's field (256 x 256) and strip (20 x 256).
namespace ColorModel {

constexpr int HueMax = 1530;

// Nearest whole number, an exact half to the even neighbour.
int Nearest(double value);

struct Rgb {
  int red = 0, green = 0, blue = 0;
  qint64 number() const { return red + 256 * green + 65536 * blue; }
};
Rgb split(qint64 color);

// Colour of hue h, saturation s and brightness v. A hue outside the ring gives black and
// ok = false.
Rgb HSLToRGB(int h, int s, int v, bool* ok = nullptr);

// What the picker's boxes and model take from a colour number.
struct Hsl {
  int hue = 0;            // 0..1530
  int saturation = 0;     // 0..255
  int brightness = 0;     // 0..255, the largest component
  int hueDegrees = 0;     // the H box
  int saturationPct = 0;  // the S box (black leaves the box as it was: blackKeepsS)
  int brightnessPct = 0;  // the B box
  bool black = false;
};
Hsl RGBToHSL(qint64 color);

// Six upper-case hex digits, red first.
QString HexForm(qint64 color);
// The hex box's text read as a colour (red first; fewer digits read as fewer: "FF00" is red
// 255, "F" red 15). Nothing when the text is no hex number.
std::optional<qint64> ParseHexBox(const QString& text);
// Whether the text is a whole colour: six hex digits, either case.
bool IsWholeHexColour(const QString& text);
// A colour code as an operator types or pastes it, with the mark "#" in front and blanks around
// it, as the hex box holds it: the blanks and the leading marks dropped.
QString WithoutHexMark(const QString& text);
// How many characters the mark and the blanks take in front of the code.
int HexMarkLength(const QString& text);

// Hue of the strip row y in the hue mode, and of the i-th (from 1) of n steps of a segment.
int RingHue(int segmentBase, int i, int n);

// Strip painters (20 x 256).
QImage RainBowThinBox();
QImage FadeThinBoxToGrey(int hue, int brightness);
QImage FadeThinBoxToBlack(qint64 topColor);
QImage ComponentThinBox(int component, int a, int b);  // 0 red, 1 green, 2 blue runs 255..0 down the strip

// Field painters (256 x 256).
QImage Bigbox3D(int hue);
QImage RainBowBigbox(bool fadeToGrey, bool fadeToBlack, int saturation, int brightness);
QImage ComponentBigBox(int component, int value);  // modes 3, 4, 5 with the R, G or B box's value

// A colour number of an image pixel.
qint64 pixelColor(const QImage& image, int x, int y);

}  // namespace ColorModel
