#pragma once
#include <QString>

// The texts of the remote control's HTTP protocol.
namespace remote {

// "HTTP/1.0 200 OK", "Server: kexora6", "Content-Type: text/html", each with CR LF, then an
// empty line. Every reply starts with it; the end of the body is the close of the connection.
QString ReplyHeader();
QString UsagePage();     // "?Undefined"
QString PinErrorPage();  // "?PIN/SYNTAX ERROR"

// The text of sSearch between the first sSTART at or after the 1-based position lSearch and
// the first sSTOP after it; empty when either is missing or sSTOP follows at once. lSearch
// becomes the position just after sSTART, or 0 when sSTART is missing. Case-sensitive.
QString GetBetween(const QString& sSearch, const QString& sSTART, const QString& sSTOP, int& lSearch);

// The first line of a request: its text up to the first CR or LF.
QString RequestLine(const QString& request);

// The text as a log line shows it: every control character and line or paragraph separator
// written as "%" and two hexadecimal digits per byte of its UTF-8 form, so that whatever a
// client sent stays on its one line.
QString LogText(const QString& text);

// Text with &, <, >, " and ' written as character references.
QString HtmlEscape(const QString& text);

// Equal texts, compared in a time that does not depend on where they differ. An empty
// expected text equals nothing.
bool ConstantTimeEquals(const QString& given, const QString& expected);

// The query as the log shows it: the value of every parameter whose name holds "pin" (any
// case, decoded or not) and every occurrence of the stored PIN are replaced by "***".
QString MaskQuery(const QString& query, const QString& storedPin);

}  // namespace remote
