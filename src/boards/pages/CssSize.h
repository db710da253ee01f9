#pragma once
#include <QString>
#include <optional>

// A size as the operator types it into a panel for a board's style: a number, optionally followed
// by a unit ("12", "5.5vh", "48px", "120%"). It is the one rule by which every panel takes a size
// and every page builder reads it back, so a size that a panel took never fails a page.
namespace CssSize {

// A number of at least 0 and its unit in small letters ("" for a bare number).
struct Size {
  double number = 0;
  QString unit;
};

// The size text holds: blanks around it allowed, a point or a comma before the fraction, a unit
// of px, vh, vw, vmin, vmax, em, rem, pt, cm, mm, ex, ch or % in any case. None for other text.
std::optional<Size> read(const QString& text);

// The size as a panel stores it ("5.5vh", "12"), or "" with why set to the operator's message
// when the text is no size (the empty text included).
QString parse(const QString& typed, QString* why = nullptr);

// A number as a style sheet takes it: at most 15 significant digits, a point before the fraction.
QString number(double value);

// The size as a style sheet takes it: its number with its own unit, or bareUnit for a bare number.
QString css(const Size& size, const QString& bareUnit);

}  // namespace CssSize
