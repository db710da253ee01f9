/*
 * Builds the fixed replies of the remote control and takes requests apart as plain text, with no
 * socket or shared state. A request is cut to its first line, which yields the method and path on
 * one side and the command query on the other. The remaining helpers make client text fit for a
 * log line or a page, compare PINs and hide them in logged queries.
 */
#include "remote/RemoteProtocol.h"

#include <QStringList>

#include "platform/net/UrlDecode.h"

namespace remote {

namespace {
const QString kUsageTail = QStringLiteral(
    "</br><br><b>Usage Example :</b></br><br>http://127.0.0.1:1907/api.html?pin=YOUR_PIN&cmd=set_home_score&value=1$"
    "</br><br>Please use $ char at the end of your command</br></html>");
}  // namespace

QString ReplyHeader() {
  return QStringLiteral("HTTP/1.0 200 OK") + kCrLf + QStringLiteral("Server: kexora6") + kCrLf +
         QStringLiteral("Content-Type: text/html") + kCrLf + kCrLf;
}

QString UsagePage() { return QStringLiteral("<html><br>?Undefined") + kUsageTail; }
QString PinErrorPage() { return QStringLiteral("<html><br>?PIN/SYNTAX ERROR") + kUsageTail; }

QString NotRunText(NotRun why) {
  switch (why) {
    case NotRun::DoubleTap: return QStringLiteral("NOT RUN: SENT AGAIN WITHIN HALF A SECOND");
    case NotRun::MessageOpen: return QStringLiteral("NOT RUN: A MESSAGE IS OPEN ON THE SCOREBOARD PC");
    case NotRun::Ending: return QStringLiteral("NOT RUN: THE PROGRAM IS ENDING");
    case NotRun::WaitedTooLong: return QStringLiteral("NOT RUN: THE SCOREBOARD PC WAS BUSY");
    case NotRun::SwitchedOff: return QStringLiteral("NOT RUN: THE REMOTE CONTROL IS SWITCHED OFF");
  }
  // Reached only by a value outside the enumeration, since the switch names each reason.
  return {};
}

const char* NotRunKey(NotRun why) {
  switch (why) {
    case NotRun::DoubleTap: return "Msg_Phone_Not_Run_Double_Tap";
    case NotRun::MessageOpen: return "Msg_Phone_Not_Run_Message_Open";
    case NotRun::Ending: return "Msg_Phone_Not_Run_Ending";
    case NotRun::WaitedTooLong: return "Msg_Phone_Not_Run_Busy";
    case NotRun::SwitchedOff: return "Msg_Phone_Not_Run_Switched_Off";
  }
  return "";
}

QString GetBetween(const QString& sSearch, const QString& sSTART, const QString& sSTOP, int& lSearch) {
  const qsizetype from = qMax(0, lSearch - 1);
  const qsizetype start = sSTART.isEmpty() ? -1 : sSearch.indexOf(sSTART, from, Qt::CaseSensitive);
  if (start < 0) {
    lSearch = 0;
    return {};
  }
  const qsizetype after = start + sSTART.size();
  // Set before the stop text is looked for, so a caller can tell a missing start (0) from an empty
  // result. "GET" found at the very start gives 4.
  lSearch = static_cast<int>(after) + 1;
  const qsizetype stop = sSTOP.isEmpty() ? -1 : sSearch.indexOf(sSTOP, after, Qt::CaseSensitive);
  // One test covers both cases: a missing stop is -1, and one that follows at once equals after.
  if (stop <= after) return {};
  return sSearch.mid(after, stop - after);
}

QString RequestLine(const QString& request) {
  qsizetype end = 0;
  while (end < request.size() && request[end] != QLatin1Char('\r') && request[end] != QLatin1Char('\n')) ++end;
  return request.left(end);
}

RequestTarget ParseRequestLine(const QString& line) {
  RequestTarget out;
  const qsizetype blank = line.indexOf(QLatin1Char(' '));
  out.method = blank < 0 ? line : line.left(blank);
  // A line without a blank is all method; target and path stay empty.
  if (blank < 0) return out;
  qsizetype from = blank;
  while (from < line.size() && line[from] == QLatin1Char(' ')) ++from;
  qsizetype to = line.indexOf(QLatin1Char(' '), from);
  if (to < 0) to = line.size();
  out.target = line.mid(from, to - from);
  // Cut before the "?" is looked for, so that one inside the fragment cannot end the path:
  // "/api.html#a?b" gives "/api.html".
  if (const qsizetype fragment = out.target.indexOf(QLatin1Char('#')); fragment >= 0) out.target.truncate(fragment);
  const qsizetype query = out.target.indexOf(QLatin1Char('?'));
  out.path = query < 0 ? out.target : out.target.left(query);
  return out;
}

QString ApiQuery(const QString& line) {
  if (ParseRequestLine(line).method != QLatin1String("GET")) return {};
  int pos = 1;
  QString T = GetBetween(line, QStringLiteral("GET"), QStringLiteral("$"), pos);
  if (const qsizetype fragment = T.indexOf(QLatin1Char('#')); fragment >= 0) T.truncate(fragment);
  pos = 1;
  // T holds no "#" by now, so the added "#$" is the first one and marks the end of the text. "GET
  // /api.html?pin=1&cmd=x$ HTTP/1.0" gives "pin=1&cmd=x". Without a "$" in the line T is empty,
  // and so is the result.
  return GetBetween(T + QStringLiteral("#$"), QStringLiteral("api.html?"), QStringLiteral("#$"), pos);
}

QString NotFoundReply() {
  return QStringLiteral("HTTP/1.0 404 Not Found") + kCrLf + QStringLiteral("Server: kexora6") + kCrLf +
         QStringLiteral("Content-Length: 0") + kCrLf + kCrLf;
}

QString LogText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const QChar::Category kind = c.category();
    if (kind != QChar::Other_Control && kind != QChar::Other_Format && kind != QChar::Separator_Line &&
        kind != QChar::Separator_Paragraph) {
      out += c;
      continue;
    }
    // A line feed becomes "%0A", and U+2028 becomes "%E2%80%A8".
    out += QString::fromLatin1(QString(c).toUtf8().toPercentEncoding());
  }
  return out;
}

QString HtmlEscape(const QString& text) {
  QString out;
  out.reserve(text.size());
  // A single pass, so the "&" of a reference just written is not escaped again.
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      case '\'': out += QLatin1String("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

bool ConstantTimeEquals(const QString& given, const QString& expected) {
  const QByteArray a = given.toUtf8(), b = expected.toUtf8();
  if (b.isEmpty()) return false;
  // Differing lengths already leave a bit set here (4 ^ 5 is 1), so a longer text with the right
  // beginning still fails. The loop runs over the expected bytes alone and has no early exit,
  // which keeps its length independent of the given text.
  unsigned diff = static_cast<unsigned>(a.size() ^ b.size());
  for (qsizetype i = 0; i < b.size(); ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    diff |= x ^ static_cast<unsigned char>(b[i]);
  }
  return diff == 0;
}

QString MaskQuery(const QString& query, const QString& storedPin) {
  QStringList parts = query.split(QLatin1Char('&'));
  for (QString& part : parts) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    QString name = part.left(eq), decoded;
    // A name or value that cannot be decoded is tested as it was sent.
    if (platform::UrlDecode(name, &decoded)) name = decoded;
    QString value = part.mid(eq + 1);
    if (platform::UrlDecode(value, &decoded)) value = decoded;
    // Tested on the decoded forms, while the name is written back as sent: "p%69n=99" becomes
    // "p%69n=***".
    if (name.contains(QLatin1String("pin"), Qt::CaseInsensitive) || (!storedPin.isEmpty() && value.contains(storedPin)))
      part = part.left(eq + 1) + QStringLiteral("***");
  }
  QString out = parts.join(QLatin1Char('&'));
  // Catches the PIN where the loop left it, such as in a part without "=" or in a parameter's
  // name. An empty PIN is skipped, as it would match between all characters.
  if (!storedPin.isEmpty()) out.replace(storedPin, QStringLiteral("***"));
  return out;
}

}  // namespace remote
