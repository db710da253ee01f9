#pragma once
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

// Tools of the X11 cases: windows with a known picture at a known place, and the real pointer
// and keyboard driven through xdotool (events that go through the X server like an operator's).
namespace x11test {

// A borderless window at a desktop rectangle painted in four quadrants: red top left, green
// top right, blue bottom left, yellow bottom right.
class PatternWindow : public QWidget {
 public:
  explicit PatternWindow(const QRect& desktopRect);
  static QColor quadrantColour(int index);  // 0 top left, 1 top right, 2 bottom left, 3 bottom right

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Shows the window and waits until the X server has drawn it (its pixels read back from the
// root window); false when that did not happen in time.
bool showAndWaitDrawn(PatternWindow& w);

// Runs xdotool with the arguments (on the tests' display); false when it failed or is missing.
bool xdotool(const QStringList& args);

// True when the colours are equal within a small tolerance per channel.
bool near(const QColor& a, const QColor& b, int tolerance = 8);

// The colour of a picture at the centre of quadrant i of the given rectangle (picture pixels).
QColor quadrantPixel(const QImage& image, const QRect& area, int index);

}  // namespace x11test
