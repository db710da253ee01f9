#pragma once
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class MovingPicture;
}

// The alpha-blended image control of image buttons, thumbnails and pictures: shows a picture
// file with its transparency, fitted into the control (aspect kept) or stretched over it, at an
// opacity level of 0 (invisible) to 100 (opaque). An animated control plays a picture of several
// frames (an animated GIF, WebP or PNG) while it is shown, read off the GUI thread
// (platform::MovingPicture); the others show its first frame.
class ImageControl : public QWidget {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent = nullptr);

  // Loads a picture file (platform::readPicture); false (and an empty picture) when it cannot be
  // read. With shownAt, a picture larger than that is read at the size it is drawn at (fitted, or
  // stretched when Stretch is on); without, at most at the desktop's size.
  // In an animated control a file that may move is read at the same size, frame by frame, on
  // another thread, and so is, in any control, a picture that takes long to read
  // (platform::readsSlowly): LoadImage then returns true at once, the picture shown before stays
  // until the first frame is there, and Loaded tells how it went.
  bool LoadImage(const QString& file, const QSize& shownAt = QSize());
  // Whether a picture that may move is on its way (its first frame not read yet).
  bool Loading() const;
  // Drops a picture on its way; the picture shown stays.
  void CancelLoading();
  // Whether pictures of several frames loaded from now on play (the pictures the stadium sees).
  void setAnimated(bool on) { m_Animated = on; }
  bool Animated() const { return m_Animated; }
  // Whether a picture of several frames is being played.
  bool Moving() const;
  void setPicture(const QPixmap& picture);
  QPixmap Picture() const { return m_Picture; }
  // The picture points the way the panels run (a back arrow): drawn mirrored while the control's
  // layout direction is right to left.
  void setMirroredRightToLeft(bool mirrored) {
    m_MirroredRightToLeft = mirrored;
    update();
  }
  QString FileName() const { return m_FileName; }
  void Clear();

  bool Stretch() const { return m_Stretch; }
  void setStretch(bool stretch);
  int Opacity() const { return m_Opacity; }
  void setOpacity(int level);

  QString Tag;

 signals:
  void Click();
  void MouseEnter();
  void MouseLeave();
  // A picture LoadImage put on its way is shown (ok), or could not be read (the picture shown
  // before stays, the control's file is none).
  void Loaded(bool ok);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  QPixmap m_Picture;
  bool m_MirroredRightToLeft = false;
  QString m_FileName;
  bool m_Stretch = false;
  int m_Opacity = 100;
  bool m_Down = false;
  bool m_Animated = false;
  QPointer<platform::MovingPicture> m_Movie;  // the frames of the picture shown, when it may move
  bool m_FirstShown = false;
  void dropMovie();
};
