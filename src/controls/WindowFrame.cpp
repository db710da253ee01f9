#include "controls/WindowFrame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/WindowDragArea.h"
#include "platform/WindowStyle.h"

namespace {

// How far the pointer moves with the button held before a press is a drag (a hand that trembles
// during a click or a double-click does not start one); the drag areas of the dialogs keep the same.
constexpr int kDragDistance = platform::kWindowDragDistance;

}  // namespace

WindowFrame::WindowFrame(QWidget* window, QSize minimum, const QString& tileCaption)
    : QObject(window), window_(window), minimum_(minimum), tileCaption_(tileCaption) {}

WindowFrame::~WindowFrame() { delete tile_; }

void WindowFrame::addMoveArea(QWidget* area) {
  grips_ << Grip{area, {}, {}};
  area->installEventFilter(this);
}

void WindowFrame::addGrip(QWidget* grip, Qt::Edges corner, std::function<bool(const QPoint&)> counts) {
  grips_ << Grip{grip, corner, std::move(counts)};
  grip->installEventFilter(this);
}

int WindowFrame::gripOf(QObject* watched) const {
  for (int i = 0; i < grips_.size(); ++i)
    if (grips_[i].widget == watched) return i;
  return -1;
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (watched == tile_ && type == QEvent::MouseButtonRelease) {
    restoreFromTile();
    return true;
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  const int index = gripOf(watched);
  if (index < 0 || !window_) return QObject::eventFilter(watched, event);
  const Grip& grip = grips_[index];
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  const bool moveArea = !grip.corner;
  switch (type) {
    case QEvent::MouseButtonPress:
      pressed_ = -1;
      following_ = false;
      if (mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::LeftButton &&
          (!grip.counts || grip.counts(mouse->position().toPoint()))) {
        pressed_ = index;
        pressGlobal_ = global;
        startRect_ = window_->geometry();
      }
      return moveArea;  // a press on the drag area is never one on the strip beneath it
    case QEvent::MouseMove:
      if (pressed_ != index || mouse->buttons() != Qt::LeftButton) return moveArea;
      if (!following_) {
        if ((global - pressGlobal_).manhattanLength() < kDragDistance) return moveArea;
        following_ = true;
      }
      follow(global);
      return true;
    default:  // release
      if (pressed_ == index && mouse->button() == Qt::LeftButton) {
        pressed_ = -1;
        following_ = false;
      }
      return moveArea;
  }
}

// The move or size: the window follows the pointer from where the drag began; a size keeps the
// opposite corner where it stood and the window no smaller than its minimum.
void WindowFrame::follow(const QPoint& global) {
  const Grip& grip = grips_[pressed_];
  const QPoint d = global - pressGlobal_;
  QRect r = startRect_;
  if (!grip.corner) {
    r.moveTopLeft(startRect_.topLeft() + d);
  } else {
    if (grip.corner & Qt::LeftEdge) r.setLeft(qMin(startRect_.left() + d.x(), startRect_.right() + 1 - minimum_.width()));
    if (grip.corner & Qt::RightEdge) r.setRight(qMax(startRect_.right() + d.x(), startRect_.left() + minimum_.width() - 1));
    if (grip.corner & Qt::TopEdge) r.setTop(qMin(startRect_.top() + d.y(), startRect_.bottom() + 1 - minimum_.height()));
    if (grip.corner & Qt::BottomEdge) r.setBottom(qMax(startRect_.bottom() + d.y(), startRect_.top() + minimum_.height() - 1));
  }
  window_->setGeometry(r);
}

void WindowFrame::minimise() {
  if (!window_) return;
  if (platform::windowManagerRunning()) {
    window_->showMinimized();
    return;
  }
  // Nobody would keep the window's place for it: it gives way to a tile the operator clicks to
  // have it back.
  if (!tile_) {
    tile_ = new QLabel;
    tile_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    tile_->setObjectName(QStringLiteral("restoreTile"));
    tile_->setAlignment(Qt::AlignCenter);
    tile_->setCursor(Qt::PointingHandCursor);
    WinColor::apply(tile_, Palette::TabGreen, Palette::White);
    tile_->installEventFilter(this);
    connect(tile_, &QObject::destroyed, this, [this] { tile_ = nullptr; });
  }
  tile_->setText(tileCaption_ + QStringLiteral("  \u25B2"));
  tile_->adjustSize();
  tile_->resize(qMax(160, tile_->width() + 24), 30);
  // At the foot of where the window stood: in sight, and apart from another program's tile.
  const QRect where = window_->geometry();
  tile_->move(where.left(), where.bottom() + 1 - tile_->height());
  window_->hide();
  tile_->show();
  tile_->raise();
}

void WindowFrame::restoreFromTile() {
  if (tile_) tile_->hide();
  if (!window_) return;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

QWidget* WindowFrame::restoreTile() const { return tile_; }

void WindowFrame::maximise() {
  if (!window_) return;
  if (platform::windowManagerRunning()) {
    window_->showMaximized();
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  if (!ownMaximised_) normalRect_ = window_->geometry();
  ownMaximised_ = true;
  window_->setGeometry(screen->availableGeometry());
}

void WindowFrame::restore() {
  if (!window_) return;
  if (ownMaximised_) {
    ownMaximised_ = false;
    window_->setGeometry(normalRect_);
    return;
  }
  window_->showNormal();
}

bool WindowFrame::maximised() const { return ownMaximised_ || (window_ && window_->isMaximized()); }
