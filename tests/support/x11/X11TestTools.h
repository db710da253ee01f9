#pragma once
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "support/BusyProcesses.h"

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

// A window manager (Debian's openbox, installed by scripts/install-deps.sh) on the tests' display
// for the life of the object: windows are then moved, sized and minimised as on an operator's
// desktop. start() is false when it could not be started or did not come up in time.
class WindowManager {
 public:
  bool start();
  ~WindowManager();

 private:
  QProcess process_;
};

// A compositing manager (picom) on the test's display, running once it holds the display's
// compositor selection; ended with the object. Plain: no configuration file of the machine's, its
// XRender back end, no fading and no shadows. AsItComes: started with no argument at all, with
// whatever defaults and configuration file it finds, as an operator starts it.
class Compositor {
 public:
  // Plain: the tests' own settings (no fading, no shadows); AsItComes: picom's own defaults, as
  // an operator starts it; Fading: the tests' settings with fading forced on (a window fades in as
  // it is mapped and out as it is unmapped).
  enum class Look { Plain, AsItComes, Fading };
  bool start(Look look = Look::Plain);
  ~Compositor();
  qint64 pid() const { return process_.processId(); }

 private:
  QProcess process_;
};

// The left button pressed at from, the pointer moved by by in steps (the first a few pixels, as a
// drag begins) at an operator's pace, and released. False when xdotool failed.
bool drag(const QPoint& from, const QPoint& by);

// A drag on area under a window manager: the left button pressed at from and the pointer moved a
// few pixels at a time until the window follows it (as seen on the X server, which the program
// hears of a managed window's move only late); then moved on to from + by and released. False
// when a step failed or the window never followed.
bool dragTakenByWindowManager(QWidget* area, const QPoint& from, const QPoint& by);

// True when the colours are equal within a small tolerance per channel.
bool near(const QColor& a, const QColor& b, int tolerance = 8);

// The colour of a picture at the centre of quadrant i of the given rectangle (picture pixels).
QColor quadrantPixel(const QImage& image, const QRect& area, int index);

// A desktop rectangle as the X server shows it, read by another client (ffmpeg's screen grab, as
// an eye on the stadium screen would see it) 25 times a second, each frame as 16 x 9 grey values.
class ScreenRecorder {
 public:
  explicit ScreenRecorder(const QRect& area);
  ~ScreenRecorder();
  // True once the first frame is read (false when ffmpeg did not start or record in time).
  bool started();
  // Stops the recording; the frames read, 144 grey values each, row by row.
  QList<QByteArray> stop();

 private:
  QProcess ffmpeg_;
  QByteArray bytes_;
};

// The frames of a recording that are wholly black, and those partly black (a black cell beside
// cells that are not: a picture drawn into part of the area, a page without its text on black),
// by their numbers. A cell is black below a grey value of 20.
struct BlackFrames {
  QList<int> black, partial;
  QString describe(int frames) const;
};
BlackFrames blackFrames(const QList<QByteArray>& frames);

// The X server's own record of a window, read through the program's connection, so that it holds
// every request the program made before: where a picture lies in the stacking order and whether
// the server keeps it, which a screen grab on Xvfb may never show.
struct WindowRecord {
  bool viewable = false;      // mapped, and every ancestor mapped
  bool keepsPicture = false;  // a backing store other than NotUseful
  bool cutToNothing = false;  // its bounding shape holds no rectangle (it shows nothing)
};
WindowRecord windowRecord(quint32 window);
// A window's children in the X stacking order, bottom to top; those of the root window for 0.
QList<quint32> stackedChildren(quint32 window = 0);
// The child of the root window that holds the window: the window itself without a window
// manager, its frame under one; 0 when the window is gone.
quint32 topLevelOf(quint32 window);

using ::BusyProcesses;

}  // namespace x11test
