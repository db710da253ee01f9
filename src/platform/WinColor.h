#pragma once
#include <QColor>

class QWidget;

// Colours inside the program are Windows numbers: red + 256 x green + 65536 x blue, or a
// system-colour reference with the top bit set. These are the only conversions to Qt.
namespace WinColor {

// Red, green and blue of a colour number (a system colour reference gives the palette colour).
QColor toQColor(qint64 color);
// The colour number of a Qt colour.
qint64 fromQColor(const QColor& color);
// red + 256 x green + 65536 x blue.
constexpr qint64 rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The text colour that reads best on a face: black or white, whichever stands out more against
// it (the relative luminances of WCAG 2); every face reads at 4.5:1 or more with one of them.
qint64 textOn(qint64 backColor);

// Gives a widget a background and text colour in every palette group, so that a disabled
// control looks exactly like an enabled one.
void apply(QWidget* widget, qint64 backColor, qint64 foreColor);
// Fills a widget's background with a colour, leaving its text colours as they are.
void fillBackground(QWidget* widget, qint64 color);

// The classic system colour references the controls default to.
constexpr qint64 SysWindowBackground = 0x80000005;
constexpr qint64 SysWindowText = 0x80000008;

}  // namespace WinColor
