#include "platform/capture/WindowPicker.h"
#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace platform {

namespace {

constexpr int kFrameWidth = 3;

// A target: a ring with a cross, the sign of "drop me on a window".
QPixmap pickerIcon(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 255, 0), 2));
  const int m = size / 6;
  p.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
  p.drawLine(size / 2, 1, size / 2, size - 2);
  p.drawLine(1, size / 2, size - 2, size / 2);
  return pm;
}

}  // namespace

WindowPicker::WindowPicker(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::SizeAllCursor);
  setFixedSize(36, 36);
  showIcon();
}

void WindowPicker::showIcon() { setPixmap(pickerIcon(32)); }

void WindowPicker::mousePressEvent(QMouseEvent* event) {
  // Qt keeps the pointer with this widget until the release (the press grabs it), so the moves
  // and the release come here wherever the pointer goes on the desktop.
  dragging_ = true;
  framed_ = 0;
  frameRect_ = QRect();
  clear();
  event->accept();
}

void WindowPicker::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The pointer in the desktop's pixels, where the X server finds the window under it.
  frameWindowAt(desktopFromLogical(event->globalPosition().toPoint()));
}

void WindowPicker::frameWindowAt(const QPoint& desktopPoint) {
  const x11::WindowId under = x11::topLevelWindowAt(desktopPoint);
  if (under == framed_) return;  // the frame is drawn only when the pointer enters another window
  eraseFrame();
  framed_ = under;
  if (const auto r = x11::windowRect(framed_)) {
    frameRect_ = *r;
    // The boards on the stadium screen are never drawn on: the crowd sees no frame.
    keptOff_ = stadiumDesktopRects();
    x11::invertFrame(frameRect_, kFrameWidth, keptOff_);
  }
}

void WindowPicker::eraseFrame() {
  if (!frameRect_.isEmpty()) x11::invertFrame(frameRect_, kFrameWidth, keptOff_);
  frameRect_ = QRect();
}

void WindowPicker::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragging_ = false;
  eraseFrame();
  showIcon();
  const x11::WindowId window = framed_;
  framed_ = 0;  // the next drag starts with no window framed
  // Dropped back on the icon, or never left it: nothing is picked.
  if (rect().contains(event->position().toPoint()) || window == 0) {
    emit cancelled();
    return;
  }
  const auto r = x11::windowRect(window);
  if (!r) {
    emit failed();
    return;
  }
  emit picked(*r);
}

}  // namespace platform
