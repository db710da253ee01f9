/*
 * Applies a default colour pair on construction; setColors keeps no copy, so a later call simply
 * replaces it.
 */
#include "platform/FlatGroupBox.h"

#include "platform/WinColor.h"

FlatGroupBox::FlatGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  setFlat(true);
  setColors(4210752, 16777215);
}

void FlatGroupBox::setColors(qint64 backColor, qint64 foreColor) { WinColor::apply(this, backColor, foreColor); }
