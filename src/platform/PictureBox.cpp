/*
 * Fills the box with one colour and turns a left-button release over it into Click().
 */
#include "platform/PictureBox.h"

#include <QMouseEvent>

#include "platform/WinColor.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setBackColor(m_BackColor); }

void PictureBox::setBackColor(qint64 color) {
  m_BackColor = color;
  WinColor::apply(this, color, 16777215);
}

// A press dragged off the box and let go outside it gives no Click().
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}
