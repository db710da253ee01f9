#pragma once
#include <QString>

// The texts of the remote control's HTTP protocol.
namespace remote {

// The line end of every line of the protocol.
inline const QString kCrLf = QStringLiteral("\r\n");

// "HTTP/1.0 200 OK", "Server: kexora6", "Content-Type: text/html", each with CR LF, then an
// empty line. Every reply starts with it; the end of the body is the close of the connection.
QString ReplyHeader();
QString UsagePage();     // "?Undefined"
QString PinErrorPage();  // "?PIN/SYNTAX ERROR"

// Why a request with the right PIN ran nothing. It is answered at once with the reason, so that
// the phone never waits for a reply that will not come.
enum class NotRun {
  DoubleTap,      // the same phone sent a command within the busy window of its last one
  MessageOpen,    // a command waits for the operator's answer to a message on the PC
  Ending,         // the program is ending
  WaitedTooLong,  // its turn did not come before the connection's time-out
  SwitchedOff,    // the operator switched the remote control off
};
// "NOT RUN: " and the reason, as the reply, the control page and the log give it.
QString NotRunText(NotRun why);
// The language table's key of the same reason, for the phone's page in the operator's language
// (the plain reply and the log keep the English above).
const char* NotRunKey(NotRun why);

// The text of sSearch between the first sSTART at or after the 1-based position lSearch and
// the first sSTOP after it; empty when either is missing or sSTOP follows at once. lSearch
// becomes the position just after sSTART, or 0 when sSTART is missing. Case-sensitive.
QString GetBetween(const QString& sSearch, const QString& sSTART, const QString& sSTOP, int& lSearch);

// The first line of a request: its text up to the first CR or LF.
QString RequestLine(const QString& request);

// What a request line asks for: its method, its target (what stands after the method up to the
// next blank, without a "#" and what follows it, which no browser sends) and the target's path
// (up to its "?"). A request is told by its path, never by words in its parameters.
struct RequestTarget {
  QString method, target, path;
};
RequestTarget ParseRequestLine(const QString& line);
// The query of an /api.html request line: the text after its first "GET" up to its first "$",
// and of that the text after its first "api.html?" (a "#" and what follows it, which no browser
// sends, left out); empty when the method is no "GET", or no "$" or "api.html?" is there.
QString ApiQuery(const QString& line);

// The reply to a request for a file the server does not have (a browser's site icon).
QString NotFoundReply();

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
