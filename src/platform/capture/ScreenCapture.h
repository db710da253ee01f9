#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {

// The surface a capture is shown on: the last captured picture stretched over the whole widget
// (the capture window's pDisplay, the ad screen's media area). Its own colour shows until the
// first picture arrives and after clear().
class CaptureDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit CaptureDisplay(QWidget* parent = nullptr);
  void setBackColor(const QColor& color);
  QColor backColor() const { return back_; }
  void setFrame(const QImage& frame);
  const QImage& frame() const { return frame_; }
  // Drops the picture: the surface shows its own colour again.
  void clear();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor back_{255, 0, 255};
  QImage frame_;
};

// Where the display surface goes in its area: with keepAspect the picture keeps its aspect
// ratio and covers the whole area (the larger scale factor, centred, the overflow cut at two
// opposite edges, never bars); without it the surface is the whole area (the picture is
// stretched). Nothing when the picture or the area has no size (the fit keeps what it had).
std::optional<QRectF> aspectFit(const QSize& picture, const QSizeF& area, bool keepAspect);

// Copies a rectangle of the desktop 25 times a second (every 40 ms) onto a display surface.
// The rectangle is asked for at every tick, so a new one is captured from the next tick on and
// nothing has to be restarted. X11: the root window's pixels read from the X server (in the
// desktop's pixels however Qt scales its own), which hold every monitor and need no compositing
// manager.
class ScreenCapture : public QObject {
  Q_OBJECT
 public:
  using RectSource = std::function<QRect()>;
  explicit ScreenCapture(RectSource rect, QObject* parent = nullptr);

  void setDisplay(CaptureDisplay* display) { display_ = display; }
  void start();
  void stop();
  bool isActive() const { return timer_.isActive(); }
  int interval() const { return timer_.interval(); }

  // One tick: grab the rectangle and paint it (the timer calls it; tests may call it).
  void tick();
  // Pictures delivered since the start.
  qint64 frames() const { return frames_; }

  // One copy of a rectangle of the desktop in the X screen's pixels (every monitor, however Qt
  // scales its own: what a window there covers is platform::desktopRectOf). The part outside the
  // desktop stays black; an empty rectangle or no screen gives a null picture.
  static QImage grabDesktop(const QRect& rect);

 signals:
  void frameCaptured(const QImage& frame);

 private:
  RectSource rect_;
  QPointer<CaptureDisplay> display_;
  QTimer timer_;
  qint64 frames_ = 0;
};

}  // namespace platform
