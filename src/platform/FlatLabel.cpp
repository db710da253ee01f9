/*
 * Sends each colour or transparency change through paintColors, which works from the stored
 * members alone.
 */
#include "platform/FlatLabel.h"

#include <QMouseEvent>

#include "platform/WinColor.h"

FlatLabel::FlatLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { paintColors(); }

void FlatLabel::setBackColor(qint64 color) {
  m_BackColor = color;
  m_Transparent = false;
  paintColors();
}
void FlatLabel::setForeColor(qint64 color) {
  m_ForeColor = color;
  paintColors();
}
void FlatLabel::setTransparent(bool transparent) {
  m_Transparent = transparent;
  paintColors();
}

void FlatLabel::paintColors() {
  WinColor::apply(this, m_BackColor, m_ForeColor);
  // A transparent label still keeps m_BackColor, so setTransparent(false) brings the last
  // background back.
  setAutoFillBackground(!m_Transparent);
}

void FlatLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  // Letting go outside the label raises no Click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}
