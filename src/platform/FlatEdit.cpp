/*
 * Stores both colour numbers before handing them to WinColor::apply, so the getters return exactly
 * what was set.
 */
#include "platform/FlatEdit.h"

#include "platform/WinColor.h"

FlatEdit::FlatEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setColors(m_BackColor, m_ForeColor);
}

void FlatEdit::setColors(qint64 backColor, qint64 foreColor) {
  m_BackColor = backColor;
  m_ForeColor = foreColor;
  WinColor::apply(this, backColor, foreColor);
}
