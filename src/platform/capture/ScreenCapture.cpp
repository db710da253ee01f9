#include "platform/capture/ScreenCapture.h"

#include "platform/capture/X11Windows.h"
#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace platform {

CaptureDisplay::CaptureDisplay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptureDisplay::setBackColor(const QColor& color) {
  back_ = color;
  update();
}

void CaptureDisplay::setFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void CaptureDisplay::clear() {
  frame_ = QImage();
  update();
}

void CaptureDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (frame_.isNull()) {
    p.fillRect(rect(), back_);
    return;
  }
  p.drawImage(rect(), frame_);
}

std::optional<QRectF> aspectFit(const QSize& picture, const QSizeF& area, bool keepAspect) {
  if (area.width() <= 0 || area.height() <= 0) return std::nullopt;
  if (!keepAspect) return QRectF(QPointF(0, 0), area);
  if (picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
  const double W = picture.width(), H = picture.height(), SW = area.width(), SH = area.height();
  double width, height;
  if (SW / W < SH / H) {
    height = SH;
    width = SH * W / H;
  } else {
    width = SW;
    height = SW * H / W;
  }
  return QRectF((SW - width) / 2, (SH - height) / 2, width, height);
}

ScreenCapture::ScreenCapture(RectSource rect, QObject* parent) : QObject(parent), rect_(std::move(rect)) {
  timer_.setInterval(40);
  timer_.setTimerType(Qt::PreciseTimer);  // 25 a second, not 25 give or take 5 %
  connect(&timer_, &QTimer::timeout, this, &ScreenCapture::tick);
}

void ScreenCapture::start() {
  if (!timer_.isActive()) timer_.start();
}

void ScreenCapture::stop() { timer_.stop(); }

void ScreenCapture::tick() {
  const QImage frame = grabDesktop(rect_ ? rect_() : QRect());
  if (frame.isNull()) return;  // a failed grab leaves the last picture
  ++frames_;
  if (display_) display_->setFrame(frame);
  emit frameCaptured(frame);
}

QImage ScreenCapture::grabDesktop(const QRect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return QImage();
  // Read from the X server in its own pixels, whatever Qt's scaling.
  if (x11::available()) {
    const QImage read = x11::readDesktop(rect);
    if (!read.isNull()) return read;
  }
  // Elsewhere (or a screen of another depth) through Qt, in its pixels, brought to the desktop's.
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return QImage();
  const QRect logical = logicalFromDesktop(rect).toAlignedRect();
  // Only the part that lies on the desktop can be read; the rest stays black.
  const QRect part = logical.intersected(screen->virtualGeometry());
  QImage out(logical.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  if (!part.isEmpty()) {
    const QImage inside = screen->grabWindow(0, part.x(), part.y(), part.width(), part.height()).toImage();
    QPainter p(&out);
    p.drawImage(QRect(part.topLeft() - logical.topLeft(), part.size()), inside);
  }
  return out.size() == rect.size() ? out : out.scaled(rect.size());
}

}  // namespace platform
