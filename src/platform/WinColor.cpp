/*
 * Turns Windows colour numbers into Qt colours and back, and puts them on widgets through their
 * palettes. textOn, apply and fillBackground send their numbers through toQColor, so a system
 * reference is resolved against the application palette at the time of the call and does not
 * follow a later palette change.
 */
#include "platform/WinColor.h"

#include <cmath>

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace WinColor {

QColor toQColor(qint64 color) {
  if (color & 0x80000000LL) {
    // System colour references: the ones the program uses map onto the palette's roles.
    const QPalette pal = QApplication::palette();
    switch (color & 0xFF) {
      case 5: return pal.color(QPalette::Base);
      case 8: return pal.color(QPalette::Text);
      case 15: return pal.color(QPalette::Button);
      case 18: return pal.color(QPalette::ButtonText);
      default: return pal.color(QPalette::Window);
    }
  }
  // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Alpha is dropped, and a system reference that went through toQColor comes back as a plain
// number.
qint64 fromQColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

qint64 textOn(qint64 backColor) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const QColor c = toQColor(backColor);
  // Pure red has L = 0.2126: white gives 1.05 / 0.2626, about 4.0, black 0.2626 / 0.05, about 5.3,
  // so black is returned.
  const double luminance = 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
  // Against white (1.05 / (L + 0.05)) or black ((L + 0.05) / 0.05): equal where L is about 0.18.
  return 1.05 / (luminance + 0.05) >= (luminance + 0.05) / 0.05 ? 0xFFFFFF : 0x000000;
}

void apply(QWidget* widget, qint64 backColor, qint64 foreColor) {
  if (!widget) return;
  QPalette pal = widget->palette();
  const QColor back = toQColor(backColor), fore = toQColor(foreColor);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(group, role, back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, fore);
  }
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

void fillBackground(QWidget* widget, qint64 color) {
  widget->setAutoFillBackground(true);
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, toQColor(color));
  widget->setPalette(pal);
}

}  // namespace WinColor
