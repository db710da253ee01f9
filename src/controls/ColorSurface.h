#pragma once
#include <QImage>
#include <QWidget>

// A drawn surface of the colour picker (the field or the strip): shows its image from the top
// left corner and reports the mouse in its own pixels and the keys it receives.
class ColorSurface : public QWidget {
  Q_OBJECT
 public:
  explicit ColorSurface(QWidget* parent = nullptr);
  void setImage(const QImage& image);
  const QImage& image() const { return m_Image; }

 signals:
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  void KeyDown(int key);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  QImage m_Image;
};
