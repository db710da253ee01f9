#include "platform/net/UrlDecode.h"

#include <QStringDecoder>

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

// Length of the UTF-8 sequence that starts with lead byte b, 0 for a byte that cannot lead.
int sequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool UrlDecode(const QString& text, QString* out) {
  QString in = text;
  in.replace(QLatin1Char('+'), QLatin1Char(' '));
  QString result;
  result.reserve(in.size());
  const int n = in.size();
  int i = 0;
  auto readByte = [&](int at, int* value) {
    if (at + 2 >= n || in[at] != QLatin1Char('%')) return false;
    const int hi = hexValue(in[at + 1]), lo = hexValue(in[at + 2]);
    if (hi < 0 || lo < 0) return false;
    *value = hi * 16 + lo;
    return true;
  };
  while (i < n) {
    if (in[i] != QLatin1Char('%')) {
      result += in[i++];
      continue;
    }
    int b0 = 0;
    if (!readByte(i, &b0)) return fail(out);
    const int len = sequenceLength(static_cast<unsigned char>(b0));
    if (len == 0) return fail(out);
    if (len == 1) {
      result += QChar(b0);
      i += 3;
      continue;
    }
    QByteArray bytes;
    bytes.append(static_cast<char>(b0));
    for (int k = 1; k < len; ++k) {
      int b = 0;
      if (!readByte(i + 3 * k, &b)) return fail(out);
      if ((b & 0xC0) != 0x80) return fail(out);
      bytes.append(static_cast<char>(b));
    }
    // Overlong forms, surrogates and code points above U+10FFFF are refused.
    const auto u = [&](int k) { return static_cast<unsigned char>(bytes[k]); };
    if (len == 3 && u(0) == 0xE0 && u(1) < 0xA0) return fail(out);
    if (len == 3 && u(0) == 0xED && u(1) >= 0xA0) return fail(out);
    if (len == 4 && u(0) == 0xF0 && u(1) < 0x90) return fail(out);
    if (len == 4 && u(0) == 0xF4 && u(1) >= 0x90) return fail(out);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) return fail(out);
    result += decoded;
    i += 3 * len;
  }
  *out = result;
  return true;
}

}  // namespace platform
