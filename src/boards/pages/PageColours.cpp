/*
 * Turns INI colour settings into six hex digits, falling back step by step when an entry is
 * missing or malformed.
 */
#include "boards/pages/PageColours.h"

#include <QRegularExpression>

#include "foundation/modINI.h"

namespace modHTML {

QString HexOfBgr(qint64 bgr) {
  // Swaps the outer bytes: 8388608 is 0x800000, blue 80, and gives "000080".
  const qint64 rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString HexColour(const QString& text) {
  static const QRegularExpression sixHex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
  return sixHex.match(text).hasMatch() ? text : QString();
}

QString IniColour(const QString& section, int n, qint64 defaultBgr) {
  const QString file = modINI::OpenIniPath();
  const QString hex = HexColour(modINI::ReadINI(file, section, QStringLiteral("COLOR_HEX_%1").arg(n)).trimmed());
  if (!hex.isEmpty()) return hex;
  bool isNumber = false;
  const qint64 bgr = modINI::ReadINI(file, section, QStringLiteral("COLOR_%1").arg(n)).trimmed().toLongLong(&isNumber);
  // 0 is a valid black; -1, 16777216 or text takes the default.
  return HexOfBgr(isNumber && bgr >= 0 && bgr <= 0xFFFFFF ? bgr : defaultBgr);
}

QString TeamListColour(int n) {
  // An index outside 0..3 gets black as its default instead of reading past the table.
  return IniColour(QStringLiteral("BOARD_TEAM_LIST"), n, n >= 0 && n < 4 ? TeamListDefaultColours[n] : 0);
}

QString KickColour(int n) { return IniColour(QStringLiteral("KICK"), n, n >= 0 && n < 4 ? KickDefaultColours[n] : 0); }

}  // namespace modHTML
