/*
 * Raises Click from two places that never overlap: the clicked signal, which setChecked does not
 * emit, and setValue.
 */
#include "platform/FlatRadioButton.h"

#include "platform/WinColor.h"

FlatRadioButton::FlatRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  connect(this, &QRadioButton::clicked, this, [this] { emit Click(); });
}

void FlatRadioButton::setValue(bool value) {
  setChecked(value);
  // Emits even if the button was already checked; clearing it stays silent.
  if (value) emit Click();
}

void FlatRadioButton::setForeColor(qint64 color) {
  QPalette pal = palette();
  for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setColor(g, QPalette::WindowText, WinColor::toQColor(color));
  setPalette(pal);
}
