/*
 * Reads sizes typed by hand and writes them back as CSS. Both read and parse go through match, so
 * a text accepted by one is accepted by the other.
 */
#include "boards/pages/CssSize.h"

#include <QRegularExpression>

#include "foundation/modDatabase.h"

namespace CssSize {

namespace {

struct Typed {
  QString number;  // as typed, with a point
  QString unit;    // in small letters
};

std::optional<Typed> match(const QString& text) {
  // There is no place for a sign, so negative sizes are refused. The unit is optional, and the
  // anchors reject anything left over, as in "12px 5px".
  static const QRegularExpression size(
      QStringLiteral("^(\\d+(?:[.,]\\d+)?|[.,]\\d+)\\s*(px|vh|vw|vmin|vmax|em|rem|pt|cm|mm|ex|ch|%)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = size.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  return Typed{m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')), m.captured(2).toLower()};
}

}  // namespace

std::optional<Size> read(const QString& text) {
  const std::optional<Typed> typed = match(text);
  if (!typed) return std::nullopt;
  QString digits = typed->number;
  // A text such as ",5" arrives here as ".5" and is read as 0.5.
  if (digits.startsWith(QLatin1Char('.'))) digits.prepend(QLatin1Char('0'));
  return Size{digits.toDouble(), typed->unit};  // QString reads the C locale's point
}

QString parse(const QString& typed, QString* why) {
  const std::optional<Typed> size = match(typed);
  if (!size) {
    if (why)
      *why = modDatabase::LangMessage("Msg_Not_A_Size",
                                      "\"@\" is no size: type a number, with a unit if wanted (5.5vh, 48px, 120%).", typed);
    return QString();
  }
  // "5,5 VH" is stored as "5.5vh". On this path why is left untouched.
  return size->number + size->unit;
}

// Fifteen digits hide the rounding of binary fractions: 0.1 + 0.2 is written as 0.3.
QString number(double value) { return QString::number(value, 'g', 15); }

QString css(const Size& size, const QString& bareUnit) {
  return number(size.number) + (size.unit.isEmpty() ? bareUnit : size.unit);
}

}  // namespace CssSize
