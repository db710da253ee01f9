/*
 * Paints an image unscaled over black and turns left button presses and releases, moves and keys
 * into signals.
 */
#include "controls/ColorSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ColorSurface::ColorSurface(QWidget* parent) : QWidget(parent) {
  // Keys arrive only with the focus, which a click gives.
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::CrossCursor);
}

void ColorSurface::setImage(const QImage& image) {
  m_Image = image;
  update();
}

void ColorSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!m_Image.isNull()) p.drawImage(0, 0, m_Image);
}

void ColorSurface::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  emit MouseDown(p.x(), p.y());
}
void ColorSurface::mouseMoveEvent(QMouseEvent* e) {
  // No button is tested here; by default Qt sends moves only while a button is held, and that may
  // be any button.
  const QPoint p = e->position().toPoint();
  emit MouseMove(p.x(), p.y());
}
void ColorSurface::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  emit MouseUp(p.x(), p.y());
}
void ColorSurface::keyPressEvent(QKeyEvent* e) { emit KeyDown(e->key()); }
