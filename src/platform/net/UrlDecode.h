#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// The query-text decoder of the remote control: every "+" becomes a blank, then percent escapes
// are decoded as ECMAScript's decodeURIComponent does (escapes of UTF-8 sequences become their
// characters, the escapes of reserved characters such as "&", "=" and "$" become those
// characters too). A "%" not followed by two hexadecimal digits, or escapes that form no valid
// UTF-8 sequence, make the call fail: it returns false, sets Err and leaves *out empty.
bool UrlDecode(const QString& text, QString* out);

// Bytes received as text: every well-formed UTF-8 sequence becomes its character, every other
// byte its percent escape ("%FF"). A byte that is no UTF-8 is then refused by UrlDecode as it
// would be had it come escaped, and a log shows it as an escape instead of a replacement mark.
QString Utf8OrEscapes(const QByteArray& bytes);

}  // namespace platform
