/*
 * Relays QComboBox::activated rather than currentIndexChanged as Click, so picking the entry
 * already shown raises Click again.
 */
#include "platform/FlatComboBox.h"


#include "platform/WinColor.h"

FlatComboBox::FlatComboBox(QWidget* parent) : QComboBox(parent) {
  setFrame(false);
  connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
}

void FlatComboBox::setListIndex(int index) { setCurrentIndex(index); }

void FlatComboBox::setColors(qint64 backColor, qint64 foreColor) { WinColor::apply(this, backColor, foreColor); }
