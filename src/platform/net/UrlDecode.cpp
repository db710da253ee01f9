#include "platform/net/UrlDecode.h"

#include "platform/Err.h"

namespace platform {

namespace {

int hexValue(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

bool fail(QString* out) {
  out->clear();
  Err::set(-2146823163, QStringLiteral("The URI to be decoded is not a valid encoding"));
  return false;
}

// The length of the UTF-8 sequence that a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// The length of the well-formed UTF-8 sequence at the start of bytes (1 to 4), and its code
// point; 0 when the bytes start with none (a byte that cannot lead, a missing or wrong
// continuation, an overlong form, a surrogate, a code point above U+10FFFF).
int utf8Sequence(const unsigned char* bytes, qsizetype available, char32_t* codePoint) {
  if (available < 1) return 0;
  const unsigned char b0 = bytes[0];
  const int len = sequenceLength(b0);
  if (len == 0 || available < len) return 0;
  static const unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = b0 & leadBits[len];
  for (int k = 1; k < len; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (bytes[k] & 0x3F);
  }
  if (len > 1) {
    const unsigned char b1 = bytes[1];
    if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
    if (b0 == 0xED && b1 >= 0xA0) return 0;  // a surrogate
    if (b0 == 0xF0 && b1 < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && b1 >= 0x90) return 0;  // above U+10FFFF
  }
  *codePoint = cp;
  return len;
}

void append(QString& text, char32_t codePoint) {
  if (QChar::requiresSurrogates(codePoint)) {
    text += QChar(QChar::highSurrogate(codePoint));
    text += QChar(QChar::lowSurrogate(codePoint));
  } else {
    text += QChar(static_cast<char16_t>(codePoint));
  }
}

}  // namespace

bool UrlDecode(const QString& text, QString* out) {
  QString in = text;
  in.replace(QLatin1Char('+'), QLatin1Char(' '));
  QString result;
  result.reserve(in.size());
  const qsizetype n = in.size();
  qsizetype i = 0;
  auto readByte = [&](qsizetype at, unsigned char* value) {
    if (at + 2 >= n || in[at] != QLatin1Char('%')) return false;
    const int hi = hexValue(in[at + 1]), lo = hexValue(in[at + 2]);
    if (hi < 0 || lo < 0) return false;
    *value = static_cast<unsigned char>(hi * 16 + lo);
    return true;
  };
  while (i < n) {
    if (in[i] != QLatin1Char('%')) {
      result += in[i++];
      continue;
    }
    // The escapes of one character, as many as its lead byte says, decoded together. The code
    // point is built here: a decoder of the text codec would drop a U+FEFF as a mark.
    unsigned char bytes[4];
    if (!readByte(i, &bytes[0])) return fail(out);
    const int expected = sequenceLength(bytes[0]);
    if (expected == 0) return fail(out);
    for (int k = 1; k < expected; ++k)
      if (!readByte(i + 3 * k, &bytes[k])) return fail(out);
    char32_t codePoint = 0;
    const int len = utf8Sequence(bytes, expected, &codePoint);
    if (len != expected) return fail(out);
    append(result, codePoint);
    i += 3 * len;
  }
  *out = result;
  return true;
}

QString Utf8OrEscapes(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    char32_t codePoint = 0;
    const int len = utf8Sequence(data + i, n - i, &codePoint);
    if (len > 0) {
      append(out, codePoint);
      i += len;
      continue;
    }
    static const char hex[] = "0123456789ABCDEF";
    out += QLatin1Char('%');
    out += QLatin1Char(hex[data[i] >> 4]);
    out += QLatin1Char(hex[data[i] & 0x0F]);
    ++i;
  }
  return out;
}

}  // namespace platform
