#include "platform/capture/CaptureRegionOverlay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/X11Windows.h"

namespace platform {

CaptureRegionOverlay::CaptureRegionOverlay(QWidget* parent) : QWidget(parent) {
  // Past the window manager: no frame, no placement of its own, above every window.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                 Qt::Tool);
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle(QStringLiteral("OneClik"));
  platform::markAboveStadium(this);
}

void CaptureRegionOverlay::open(const std::optional<QRect>& current) {
  // The whole X screen, in its own pixels: Qt's logical desktop of monitors at several scales has
  // gaps and overlaps, so the overlay stands at the X screen's pixels and maps its own to them.
  area_ = x11::desktopRect();
  if (area_.isEmpty()) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    area_ = screen ? desktopFromLogical(screen->virtualGeometry()) : QRect(0, 0, 640, 480);
  }
  placeAtDesktopRect(this, area_);
  ratio_ = width() > 0 ? area_.width() / qreal(width()) : 1.0;
  desktop_ = ScreenCapture::grabDesktop(area_);
  current_ = current;
  drawing_ = false;
  dragged_ = QRect();
  // The stadium's boards stay in sight through it: the crowd never sees the darkened desktop (each
  // board's hole at least as large as the board).
  QRegion shown(rect());
  for (const QRect& board : stadiumDesktopRects()) shown -= toLocal(board).toAlignedRect();
  if (shown == QRegion(rect()))
    clearMask();
  else
    setMask(shown);
  // The keyboard goes back where it was when the overlay closes.
  if (!keyboardWasWith_) keyboardWasWith_ = QApplication::activeWindow();
  show();
  raise();
  activateWindow();
  grabKeyboard();  // any key cancels, wherever the focus was
  // Another window of the program shown while the overlay is open is put beneath it.
  qApp->installEventFilter(this);
}

bool CaptureRegionOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && !done_ && isVisible()) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && !window->parent() && window != windowHandle() && window->isVisible()) raise();
  }
  return QWidget::eventFilter(watched, event);
}

void CaptureRegionOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (desktop_.isNull())
    p.fillRect(rect(), Qt::black);
  else
    p.drawImage(rect(), desktop_);  // pixel for pixel on the screen, at the overlay's scale
  // A black window of this opacity over the desktop, and the shapes at the same opacity.
  p.fillRect(rect(), QColor(0, 0, 0, kOpacity));
  const int border = 5;
  auto frame = [&](const QRect& r, const QColor& line, const QColor* fill) {
    if (fill) p.fillRect(r, *fill);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    // The border lies inside the rectangle, 5 pixels wide.
    p.drawRect(QRect(r.left(), r.top(), r.width(), qMin(border, r.height())));
    p.drawRect(QRect(r.left(), r.bottom() - border + 1, r.width(), qMin(border, r.height())));
    p.drawRect(QRect(r.left(), r.top(), qMin(border, r.width()), r.height()));
    p.drawRect(QRect(r.right() - border + 1, r.top(), qMin(border, r.width()), r.height()));
  };
  if (current_) {
    const QColor fill(192, 255, 192, kOpacity);
    frame(toLocal(*current_).toRect(), QColor(0, 255, 0, kOpacity), &fill);
  }
  if (drawing_ && !dragged_.isEmpty()) frame(dragged_, QColor(255, 0, 0, kOpacity), nullptr);
}

void CaptureRegionOverlay::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    finish(std::nullopt);
    return;
  }
  drawing_ = true;
  start_ = event->position().toPoint();
  dragged_ = QRect();
}

void CaptureRegionOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::RightButton || !drawing_) return;
  const QPoint now = event->position().toPoint();
  // The same two corners give the same rectangle, whichever way the drag went.
  dragged_ = QRect(QPoint(qMin(start_.x(), now.x()), qMin(start_.y(), now.y())),
                   QSize(qAbs(now.x() - start_.x()), qAbs(now.y() - start_.y())));
  update();
}

void CaptureRegionOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton || !drawing_) return;
  mouseMoveEvent(event);
  drawing_ = false;
  if (dragged_.width() < 2 || dragged_.height() < 2) {
    finish(std::nullopt);
    return;
  }
  finish(toDesktop(dragged_));
}

QRect CaptureRegionOverlay::toDesktop(const QRect& local) const {
  if (local.isNull()) return QRect();
  const QPointF at = QPointF(local.topLeft()) * ratio_;
  return QRect(area_.topLeft() + at.toPoint(), (QSizeF(local.size()) * ratio_).toSize());
}

QRectF CaptureRegionOverlay::toLocal(const QRect& desktop) const {
  return QRectF(QPointF(desktop.topLeft() - area_.topLeft()) / ratio_, QSizeF(desktop.size()) / ratio_);
}

void CaptureRegionOverlay::keyPressEvent(QKeyEvent*) { finish(std::nullopt); }

void CaptureRegionOverlay::finish(std::optional<QRect> result) {
  if (done_) return;
  done_ = true;
  qApp->removeEventFilter(this);
  releaseKeyboard();
  hide();
  if (keyboardWasWith_ && keyboardWasWith_->isVisible()) keyboardWasWith_->activateWindow();
  if (result)
    emit drawn(*result);
  else
    emit cancelled();
  close();
}

}  // namespace platform
