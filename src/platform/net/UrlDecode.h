#pragma once
#include <QString>

namespace platform {

// The query-text decoder of the remote control: every "+" becomes a blank, then percent escapes
// are decoded as ECMAScript's decodeURIComponent does (escapes of UTF-8 sequences become their
// characters, the escapes of reserved characters such as "&", "=" and "$" become those
// characters too). A "%" not followed by two hexadecimal digits, or escapes that form no valid
// UTF-8 sequence, make the call fail: it returns false, sets Err and leaves *out empty.
bool UrlDecode(const QString& text, QString* out);

}  // namespace platform
