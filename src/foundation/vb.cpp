/*
 * Reads numbers from text, rounds and narrows them to whole numbers, and matches text against
 * wildcard patterns. Val handles the radix prefixes itself and hands everything else to
 * platform::leadingNumber. CInt and CLng share one template that rounds through RoundHalfEven
 * before testing the range, and InIntegerRange rounds the same way, so a test made beforehand
 * agrees with CInt. Like starts a recursive matcher at the beginning of both texts.
 */
#include "foundation/vb.h"

#include <cmath>
#include <limits>

#include "platform/Err.h"
#include "platform/LeadingNumber.h"

namespace vb {

namespace {


// The blanks a number may hold anywhere, the same that platform::leadingNumber skips.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The value of an ASCII digit in radix 16, or 99 for any other character.
int digitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return 99;
}

// Reads digits of the given radix from text (blanks skipped) starting at i.
double readRadix(const QString& text, qsizetype i, int radix) {
  // A double keeps a long run of digits from wrapping around, at the price of low digits beyond 53
  // bits. "FF" gives 15, then 15 * 16 + 15 = 255.
  double value = 0;
  for (; i < text.size(); ++i) {
    if (isBlank(text[i])) continue;
    const int digit = digitValue(text[i]);
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

// Matches one bracket list at pattern[p] (just after "["); returns the index after "]" or -1.
qsizetype matchList(QChar c, const QString& pattern, qsizetype p, bool* matched) {
  bool negate = false;
  if (p < pattern.size() && pattern[p] == u'!') {
    negate = true;
    ++p;
  }
  bool found = false;
  for (; p < pattern.size() && pattern[p] != u']'; ++p) {
    QChar low = pattern[p], high = low;
    // A dash makes a range just when a character other than "]" follows it, so "[a-]" matches "a"
    // or "-".
    if (p + 2 < pattern.size() && pattern[p + 1] == u'-' && pattern[p + 2] != u']') {
      high = pattern[p + 2];
      p += 2;
    }
    // The loop runs on after a hit because the caller needs the position of the closing "]".
    if (c >= low && c <= high) found = true;
  }
  if (p >= pattern.size()) return -1;
  *matched = found != negate;
  return p + 1;
}

bool likeFrom(const QString& text, qsizetype t, const QString& pattern, qsizetype p) {
  while (p < pattern.size()) {
    const QChar pc = pattern[p];
    if (pc == u'*') {
      while (p < pattern.size() && pattern[p] == u'*') ++p;
      if (p == pattern.size()) return true;
      // Tries the shortest run first and lengthens it by one: "*b" on "aab" fails at 0 and 1 and
      // matches at 2. Further stars nest more recursion.
      for (qsizetype k = t; k <= text.size(); ++k)
        if (likeFrom(text, k, pattern, p)) return true;
      return false;
    }
    if (t >= text.size()) return false;
    const QChar c = text[t];
    if (pc == u'?') {
      ++p;
    } else if (pc == u'#') {
      if (c < u'0' || c > u'9') return false;
      ++p;
    } else if (pc == u'[') {
      bool matched = false;
      p = matchList(c, pattern, p + 1, &matched);
      if (p < 0 || !matched) return false;
    } else {
      if (c != pc) return false;
      ++p;
    }
    ++t;
  }
  return t == text.size();
}

}  // namespace

QString NumberText(double value) { return QString::number(value, 'g', 15); }

double Val(const QString& text) {
  // &H and &O are this runtime's own; every other number reads as VAL() reads it in statements.
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i + 1 < text.size() && text[i] == u'&') {
    const QChar kind = text[i + 1].toUpper();
    if (kind == u'H') return readRadix(text, i + 2, 16);
    if (kind == u'O') return readRadix(text, i + 2, 8);
  }
  return platform::leadingNumber(text);
}

double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double diff = value - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1;
  // The floor is also the lower neighbour below zero: -2.5 gives down = -3, which is odd, so the
  // result is -2.
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

bool InIntegerRange(double value) {
  const double r = RoundHalfEven(value);
  return r >= -32768 && r <= 32767;
}

namespace {
template <typename T>
T convert(double value, bool* ok) {
  const double r = RoundHalfEven(value);
  // The test must come before the cast, since casting NaN or an out-of-range double to an integer
  // is undefined.
  const bool fits = std::isfinite(r) && r >= double(std::numeric_limits<T>::min()) &&
                    r <= double(std::numeric_limits<T>::max());
  if (ok) *ok = fits;
  if (!fits) {
    Err::raise(Err::Overflow);
    return 0;
  }
  return T(r);
}
}  // namespace

qint16 CInt(double value, bool* ok) { return convert<qint16>(value, ok); }
qint32 CLng(double value, bool* ok) { return convert<qint32>(value, ok); }

// 32767 + 1 becomes 32768, which narrows to -32768.
qint16 AddIntegers(qint16 a, qint16 b) { return qint16(quint16(a) + quint16(b)); }

bool Like(const QString& text, const QString& pattern) { return likeFrom(text, 0, pattern, 0); }

}  // namespace vb
