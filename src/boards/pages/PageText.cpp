/*
 * Stateless helpers that read loosely written text, paths and list files; unusable input gives 0
 * or an empty list, not an error.
 */
#include "boards/pages/PageText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

#include "foundation/modMain.h"

namespace pagetext {

double Val(const QString& text) {
  static const QRegularExpression leading(QStringLiteral("^[\\s]*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
  QString t = text;
  // Inner spaces go too: "1 234,5" becomes "1234,5" and reads as 1234, the match ending at the
  // comma.
  t.remove(QLatin1Char(' '));
  const auto m = leading.match(t);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Relies on the default rounding mode: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }

int GetMediaType(const QString& path, const QString& description) {
  // Finds an extension anywhere in the path, spelled as listed or in capitals.
  auto matches = [&](const QString& list) {
    const QStringList exts = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& e : exts)
      if (path.contains(QLatin1Char('.') + e.trimmed())) return true;
    for (const QString& e : exts)
      if (path.contains(QLatin1Char('.') + e.trimmed().toUpper())) return true;
    return false;
  };
  if (!path.isEmpty()) {
    if (matches(modMain::FileTypeVideo)) return 1;
    if (matches(modMain::FileTypeImage)) return 2;
    if (matches(modMain::FileTypeHTML)) return 3;
  }
  // Without its first letter the word matches both "Internet" and "internet".
  if (description.contains(QStringLiteral("nternet"))) return 3;
  if (description.contains(QStringLiteral("ideo"))) return 1;
  return 0;
}

QStringList ReadListLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = f.readAll();
  if (bytes.startsWith("\xFF\xFE")) bytes.remove(0, 2);
  QStringDecoder utf16(QStringDecoder::Utf16LE);
  QStringList lines = QString(utf16(bytes)).split(QStringLiteral("\r\n"));
  // The split leaves an empty piece after a closing CRLF; for an empty file it is the only one, so
  // no lines remain.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace pagetext
