/*
 * Converts colours between packed numbers, components, hue with saturation and brightness, and hex
 * text, and paints the picker images from those conversions. The ring has six segments of 255
 * steps, and in each one a single component moves while the other two stay at the largest or
 * smallest value. The rainbow painters walk these segments through RingHue and HSLToRGB, and
 * pixelColor reads a painted pixel back as a packed number. No function keeps colour state between
 * calls.
 */
#include "controls/ColorModel.h"

#include <QRegularExpression>

#include "foundation/vb.h"

namespace ColorModel {

int Nearest(double value) { return int(vb::RoundHalfEven(value)); }

Rgb split(qint64 color) { return {int(color & 255), int((color >> 8) & 255), int((color >> 16) & 255)}; }

Rgb HSLToRGB(int h, int s, int v, bool* ok) {
  const int V = v & 255;
  // The smallest component of the result: v 200 and s 128 give 200 * 127 / 255 = 99.6, so 100. At
  // s 0 it equals V and every hue turns grey.
  const int m = Nearest(V * (255.0 - s) / 255.0);
  const float t = float(V - m) / 255.0f;
  // Each product is made in single precision from t, then made whole.
  auto at = [&](int factor, int offset) { return qBound(0, Nearest(double(float(factor) * t) + offset), 255); };
  if (ok) *ok = true;
  // A rising component starts from m with a positive factor, a falling one from V with a negative
  // factor. With s and v at 255, hue 300 gives red 255 - 45 = 210, green 255 and blue 0.
  if (h >= 0 && h <= 255) return {V, at(h, m), m};
  if (h >= 256 && h <= 510) return {at(255 - h, V), V, m};
  if (h >= 511 && h <= 765) return {m, V, at(h - 510, m)};
  if (h >= 766 && h <= 1020) return {m, at(765 - h, V), V};
  if (h >= 1021 && h <= 1275) return {at(h - 1020, m), m, V};
  if (h >= 1276 && h <= HueMax) return {V, m, at(1275 - h, V)};
  if (ok) *ok = false;
  return {0, 0, 0};
}

Hsl RGBToHSL(qint64 color) {
  const Rgb c = split(color);
  int max = qMax(c.red, c.green), min = qMin(c.red, c.green);
  // One else is enough: blue cannot be above the larger and below the smaller of the other two.
  if (c.blue > max) max = c.blue;
  else if (c.blue < min) min = c.blue;
  Hsl out;
  out.brightnessPct = Nearest(max / 255.0 * 100);
  out.saturationPct = max > 0 ? Nearest((max - min) * 100.0 / max) : 0;
  // For a grey the factor is 0, which avoids a division by zero and makes the hue 0 through the
  // red branch.
  const float f = max == min ? 0.0f : 60.0f / float(max - min);
  float degrees;
  // Red with more blue than green would give a negative angle, so a full turn is added. Red 255,
  // green 0, blue 128 gives about 329.9 degrees, which is hue 1402 on the ring.
  if (max == c.red) degrees = float(c.green - c.blue) * f + (c.green < c.blue ? 360.0f : 0.0f);
  else if (max == c.green) degrees = float(c.blue - c.red) * f + 120.0f;
  else degrees = float(c.red - c.green) * f + 240.0f;
  // 4.25 is 1530 / 360, ring steps per degree.
  out.hue = Nearest(double(degrees) * 4.25);
  out.hueDegrees = Nearest(out.hue / double(HueMax) * 360);
  out.black = max == 0;
  out.saturation = max > 0 ? Nearest((max - min) * 255.0 / max) : 0;
  out.brightness = max;
  return out;
}

QString HexForm(qint64 color) {
  const Rgb c = split(color);
  // The components are repacked with red highest, and the padding keeps leading zeros: pure green,
  // 65280, reads "00FF00".
  return QString::number(qint64(c.red) * 65536 + c.green * 256 + c.blue, 16).toUpper().rightJustified(6, '0').right(6);
}

std::optional<qint64> ParseHexBox(const QString& text) {
  // Red first in the box, red in the low byte of the number.
  const QString t = text.mid(4) + text.mid(2, 2) + text.mid(0, 2);
  if (t.isEmpty() || t.size() > 6) return std::nullopt;
  bool ok = false;
  const qint64 value = t.toLongLong(&ok, 16);
  if (!ok || value < 0) return std::nullopt;
  return value;
}

bool IsWholeHexColour(const QString& text) {
  static const QRegularExpression sixDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
  return sixDigits.match(text).hasMatch();
}

int HexMarkLength(const QString& text) {
  int n = 0;
  while (n < text.size() && (text[n] == QLatin1Char('#') || text[n].isSpace())) ++n;
  return n;
}

QString WithoutHexMark(const QString& text) { return text.mid(HexMarkLength(text)).trimmed(); }

// Spreads n steps over offsets 0 to 254, so offset 255, the start of the next segment, is not
// painted twice. n must be above 1, or the divisor is zero.
int RingHue(int segmentBase, int i, int n) { return segmentBase + Nearest((i - 1) * 254.0 / (n - 1)); }

namespace {

// The steps add up to 255, one less than the image side; the painters fill the remaining row or
// column with hue 0 to close the ring.
constexpr int kSegments[6] = {42, 43, 42, 43, 42, 43};

QImage blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

void put(QImage& img, int x, int y, const Rgb& c) { img.setPixel(x, y, qRgb(c.red, c.green, c.blue)); }

// Fades a column from its top colour down to black at row 255.
void fadeColumn(QImage& img, int x, const Rgb& top) {
  // Subtracting a rounded step 255 times can end slightly off zero, so each component is clamped
  // before it is stored.
  float r = float(top.red), g = float(top.green), b = float(top.blue);
  const float dr = r / 255.0f, dg = g / 255.0f, db = b / 255.0f;
  for (int y = 0; y < 256; ++y) {
    put(img, x, y, {qBound(0, Nearest(r), 255), qBound(0, Nearest(g), 255), qBound(0, Nearest(b), 255)});
    r -= dr;
    g -= dg;
    b -= db;
  }
}

}  // namespace

QImage RainBowThinBox() {
  QImage img = blank(20, 256);
  for (int x = 0; x < 20; ++x) {
    // Hue grows upwards from the bottom row; after the 255 steps only row 0 is left for the
    // closing red.
    int y = 255;
    for (int s = 0; s < 6; ++s)
      for (int i = 1; i <= kSegments[s]; ++i) put(img, x, y--, HSLToRGB(RingHue(255 * s, i, kSegments[s]), 255, 255));
    put(img, x, 0, HSLToRGB(0, 255, 255));
  }
  return img;
}

QImage FadeThinBoxToGrey(int hue, int brightness) {
  QImage img = blank(20, 256);
  for (int y = 0; y < 256; ++y) {
    const Rgb c = HSLToRGB(hue, 255 - y, brightness);
    for (int x = 0; x < 20; ++x) put(img, x, y, c);
  }
  return img;
}

QImage FadeThinBoxToBlack(qint64 topColor) {
  QImage img = blank(20, 256);
  for (int x = 0; x < 20; ++x) fadeColumn(img, x, split(topColor));
  return img;
}

QImage ComponentThinBox(int component, int a, int b) {
  QImage img = blank(20, 256);
  for (int y = 0; y < 256; ++y) {
    const int v = 255 - y;
    const Rgb c = component == 0 ? Rgb{v, a, b} : component == 1 ? Rgb{a, v, b} : Rgb{a, b, v};
    for (int x = 0; x < 20; ++x) put(img, x, y, c);
  }
  return img;
}

QImage Bigbox3D(int hue) {
  QImage img = blank(256, 256);
  for (int x = 255; x >= 0; --x) fadeColumn(img, x, HSLToRGB(hue, x, 255));
  return img;
}

QImage RainBowBigbox(bool fadeToGrey, bool fadeToBlack, int saturation, int brightness) {
  QImage img = blank(256, 256);
  // With only the grey fade, brightness is fixed and saturation falls with each row. With the
  // black fade, brightness falls instead, and saturation keeps the given value unless both fades
  // are on.
  int v = 255, s = saturation;
  if (fadeToGrey && !fadeToBlack) {
    v = brightness;
    s = 255;
  }
  for (int y = 0; y < 256; ++y) {
    if (fadeToBlack) v = 255 - y;
    if (fadeToGrey) s = 255 - y;
    int x = 0;
    for (int seg = 0; seg < 6; ++seg)
      for (int i = 1; i <= kSegments[seg]; ++i) put(img, x++, y, HSLToRGB(RingHue(255 * seg, i, kSegments[seg]), s, v));
    put(img, 255, y, HSLToRGB(0, s, v));
  }
  return img;
}

QImage ComponentBigBox(int component, int value) {
  QImage img = blank(256, 256);
  for (int x = 0; x < 256; ++x)
    for (int e = 0; e < 256; ++e) {
      const Rgb c = component == 0 ? Rgb{value, e, x} : component == 1 ? Rgb{e, value, x} : Rgb{x, e, value};
      // The row is flipped so that e grows upwards, with 0 on the bottom row.
      put(img, x, 255 - e, c);
    }
  return img;
}

qint64 pixelColor(const QImage& image, int x, int y) {
  // -1 cannot be mistaken for a colour, since packed colours start at 0.
  if (!image.valid(x, y)) return -1;
  const QRgb p = image.pixel(x, y);
  return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p);
}

}  // namespace ColorModel
