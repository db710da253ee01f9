/*
 * Shows a picture that is either read at once or delivered by a MovingPicture from another thread,
 * and paints it fitted or stretched. Both ways end in m_Picture, which is all that painting looks
 * at. m_Movie together with m_FirstShown tells the states apart: a movie without its first frame
 * is loading, one with it may be playing. Whatever replaces the picture drops the movie first, so
 * that a late frame cannot overwrite the new one.
 */
#include "platform/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/MovingPicture.h"
#include "platform/PictureFile.h"

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

bool ImageControl::LoadImage(const QString& file, const QSize& shownAt) {
  dropMovie();
  // A picture that may move, in a control that plays it, and one that takes long to read are read
  // on a thread of their own; a control that does not play keeps the first frame.
  const bool moves = m_Animated && platform::mayMove(file);
  if (moves || platform::readsSlowly(file)) {
    // A null pool makes MovingPicture use the global one; slow still pictures go to a pool of
    // their own.
    auto* movie = new platform::MovingPicture(file, shownAt, m_Stretch, this, moves ? nullptr : &platform::slowPictureReads());
    m_Movie = movie;
    m_FirstShown = false;
    const bool plays = m_Animated;
    // Connecting after the constructor has started the first read loses nothing: its result is
    // queued to this thread and arrives only from the event loop.
    connect(movie, &platform::MovingPicture::frameShown, this, [this, file, plays](const QImage& frame) {
      m_Picture = QPixmap::fromImage(frame);
      update();
      if (std::exchange(m_FirstShown, true)) return;
      m_FileName = file;
      // Dropped before Loaded is emitted, so a slot that loads another picture does not have its
      // new movie dropped here.
      if (!plays) dropMovie();
      emit Loaded(true);
    });
    connect(movie, &platform::MovingPicture::failed, this, [this, file] {
      Err::raise(Err::InvalidPicture, file);
      dropMovie();
      m_FileName.clear();
      emit Loaded(false);
    });
    // The first frame is shown even while paused; the later ones wait for showEvent.
    if (!isVisible()) movie->setPaused(true);
    return true;
  }
  QImage image = platform::readPicture(file, shownAt, m_Stretch);
  if (image.isNull()) {
    Err::raise(Err::InvalidPicture, file);
    // Unlike a failed read on another thread, this also removes the picture shown before.
    Clear();
    return false;
  }
  m_FileName = file;
  m_Picture = QPixmap::fromImage(std::move(image));
  update();
  return true;
}

bool ImageControl::Loading() const { return m_Movie && !m_FirstShown; }

void ImageControl::CancelLoading() {
  // A picture whose first frame is already shown goes on playing.
  if (Loading()) dropMovie();
}

bool ImageControl::Moving() const { return m_Movie && m_FirstShown && m_Movie->moves(); }

void ImageControl::setPicture(const QPixmap& picture) {
  dropMovie();
  m_Picture = picture;
  m_FileName.clear();
  update();
}

void ImageControl::Clear() {
  dropMovie();
  m_Picture = QPixmap();
  m_FileName.clear();
  update();
}

// Changes the painting only: a movie under way keeps the stretch it was created with.
void ImageControl::setStretch(bool stretch) {
  m_Stretch = stretch;
  update();
}

void ImageControl::setOpacity(int level) {
  m_Opacity = qBound(0, level, 100);
  update();
}

void ImageControl::paintEvent(QPaintEvent*) {
  if (m_Picture.isNull() || m_Opacity == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(m_Opacity / 100.0);
  QRect target = rect();
  if (!m_Stretch) {
    // Fit: the whole picture, aspect kept, centred.
    QSize s = m_Picture.size().scaled(size(), Qt::KeepAspectRatio);
    // A 400 x 300 picture in a 200 x 200 control is drawn 200 x 150 at (0, 25).
    target = QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
  }
  if (m_MirroredRightToLeft && layoutDirection() == Qt::RightToLeft) {
    // Moves the origin to the right edge and flips the x axis, so x is drawn at width - x and the
    // picture stays inside the control.
    painter.translate(width(), 0);
    painter.scale(-1, 1);
  }
  painter.drawPixmap(target, m_Picture);
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
  m_Down = e->button() == Qt::LeftButton;
  QWidget::mousePressEvent(e);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs both the press and the release of the left button here; releasing outside the
  // control cancels it.
  const bool click = m_Down && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  m_Down = false;
  if (!click) return;
  FlexGrid::CommitFocusedEdit(this);
  emit Click();
}

void ImageControl::dropMovie() {
  if (!m_Movie) return;
  // The movie lives on until the event loop deletes it, so its signals are cut off now.
  disconnect(m_Movie, nullptr, this, nullptr);
  // (It may be the sender of the signal being handled.)
  m_Movie->deleteLater();
  m_Movie = nullptr;
}

// The frames advance only while the control is seen.
void ImageControl::showEvent(QShowEvent*) {
  if (m_Movie) m_Movie->setPaused(false);
}

void ImageControl::hideEvent(QHideEvent*) {
  if (m_Movie) m_Movie->setPaused(true);
}

void ImageControl::enterEvent(QEnterEvent*) { emit MouseEnter(); }
void ImageControl::leaveEvent(QEvent*) { emit MouseLeave(); }
