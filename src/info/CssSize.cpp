/*
 * Checks a typed size against one pattern that must cover the whole trimmed text, so a sign or a
 * second number is refused.
 */
#include "info/CssSize.h"

#include <QRegularExpression>

#include "foundation/modDatabase.h"

namespace CssSize {

QString parse(const QString& typed, QString* why) {
  static const QRegularExpression size(
      QStringLiteral("^(\\d+(?:\\.\\d+)?|\\.\\d+)\\s*(px|vh|vw|vmin|vmax|em|rem|pt|%)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString t = typed.trimmed();
  const QRegularExpressionMatch m = size.match(t);
  if (!m.hasMatch()) {
    if (why)
      *why = modDatabase::LangMessage("Msg_Not_A_Size",
                                      "\"@\" is no size: type a number, with a unit if wanted (5.5vh, 48px, 120%).", typed);
    return QString();
  }
  // Blanks before the unit are dropped and its letters lowered: "5.5 VH" becomes "5.5vh".
  return m.captured(1) + m.captured(2).toLower();
}

}  // namespace CssSize
