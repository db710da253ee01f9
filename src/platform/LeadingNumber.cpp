/*
 * Measures the longest start of the blank-free text that forms a number and has Qt convert just
 * that part, so what follows it cannot spoil the result.
 */
#include "platform/LeadingNumber.h"

#include <cmath>

namespace platform {

double leadingNumber(const QString& text) {
  // Blanks anywhere are ignored; then an optional sign, digits, a point, digits, an exponent.
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  int i = 0;
  const int n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  int digits = 0;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
  }
  if (digits == 0) return 0;
  int end = i;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    int j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    const int expStart = j;
    while (j < n && s[j].isDigit() && s[j].unicode() < 128) ++j;
    // The exponent counts only if it has digits: "12e+" ends after "12", while "3d2" is taken
    // whole and gives 300.
    if (j > expStart) end = j;
  }
  QString number = s.left(end);
  number.replace('d', 'e').replace('D', 'e');
  bool ok = false;
  const double v = number.toDouble(&ok);
  // A number too large for a double, such as "1e999", gives 0.
  return ok && std::isfinite(v) ? v : 0;
}

}  // namespace platform
