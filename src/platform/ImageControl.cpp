#include "platform/ImageControl.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/PictureFile.h"

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

bool ImageControl::LoadImage(const QString& file, const QSize& shownAt) {
  dropMovie();
  if (m_Animated) {
    if (QMovie* movie = platform::readMovingPicture(file, shownAt, m_Stretch, this)) {
      m_Movie = movie;
      connect(movie, &QMovie::frameChanged, this, [this] {
        if (!m_Movie) return;
        m_Picture = QPixmap::fromImage(m_Movie->currentImage());
        update();
      });
      movie->start();  // the first frame is read at once
      if (!movie->currentImage().isNull()) {
        if (!isVisible()) movie->setPaused(true);
        m_FileName = file;
        return true;
      }
      // A file whose frames cannot be read is read as a picture (and refused as one).
      dropMovie();
    }
  }
  QImage image = platform::readPicture(file, shownAt, m_Stretch);
  if (image.isNull()) {
    Err::raise(Err::InvalidPicture, file);
    Clear();
    return false;
  }
  m_FileName = file;
  m_Picture = QPixmap::fromImage(std::move(image));
  update();
  return true;
}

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
    target = QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
  }
  painter.drawPixmap(target, m_Picture);
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
  m_Down = e->button() == Qt::LeftButton;
  QWidget::mousePressEvent(e);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = m_Down && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  m_Down = false;
  if (!click) return;
  FlexGrid::CommitFocusedEdit(this);
  emit Click();
}

void ImageControl::dropMovie() {
  if (!m_Movie) return;
  m_Movie->stop();
  disconnect(m_Movie, nullptr, this, nullptr);
  m_Movie->deleteLater();
  m_Movie = nullptr;
}

// The frames advance only while the control is seen.
void ImageControl::showEvent(QShowEvent*) {
  if (m_Movie && m_Movie->state() == QMovie::Paused) m_Movie->setPaused(false);
}

void ImageControl::hideEvent(QHideEvent*) {
  if (m_Movie && m_Movie->state() == QMovie::Running) m_Movie->setPaused(true);
}

void ImageControl::enterEvent(QEnterEvent*) { emit MouseEnter(); }
void ImageControl::leaveEvent(QEvent*) { emit MouseLeave(); }
