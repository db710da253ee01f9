/*
 * A check box that exposes Qt's three states as 0, 1 and 2 and emits Click when the state changes,
 * whether the operator or setValue changed it.
 */
#include "platform/FlatCheckBox.h"

#include "platform/WinColor.h"

FlatCheckBox::FlatCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setTristate(true);
  connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}

int FlatCheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

// A value other than 1 or 2 clears the box; setting the state it already has emits no Click.
void FlatCheckBox::setValue(int value) {
  setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void FlatCheckBox::setForeColor(qint64 color) {
  QPalette pal = palette();
  // Each group is set so the text keeps its colour in an inactive window or a disabled box.
  for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setColor(g, QPalette::WindowText, WinColor::toQColor(color));
  setPalette(pal);
}

// The operator toggles between clear and ticked; the grey state is only ever set by code.
void FlatCheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
