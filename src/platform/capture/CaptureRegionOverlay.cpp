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

namespace platform {

namespace {

// Qt's pixels back to the desktop's, by the rule of logicalFromDesktop.
QRect desktopFromLogical(const QRect& logical) {
  const QScreen* screen = QGuiApplication::screenAt(logical.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  if (ratio == 1.0) return logical;
  const QPointF origin = screen->geometry().topLeft();
  const QPointF at = origin + (QPointF(logical.topLeft()) - origin) * ratio;
  return QRect(qRound(at.x()), qRound(at.y()), qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

}  // namespace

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
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 640, 480);
  origin_ = desktop.topLeft();
  desktop_ = ScreenCapture::grabDesktop(desktop);
  // The rectangle is the desktop's pixels; the overlay draws in Qt's.
  current_ = current ? std::optional<QRect>(logicalFromDesktop(*current).toRect().translated(-origin_)) : std::nullopt;
  drawing_ = false;
  dragged_ = QRect();
  setGeometry(desktop);
  // The stadium's boards stay in sight through it: the crowd never sees the darkened desktop.
  QRegion shown(rect());
  for (const QRect& board : stadiumRects()) shown -= board.translated(-origin_);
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
    p.drawImage(0, 0, desktop_);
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
    frame(*current_, QColor(0, 255, 0, kOpacity), &fill);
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
  finish(desktopFromLogical(dragged_.translated(origin_)));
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
