/*
 * Builds a plain-text guide to the HTTP commands and writes it into the program folder. The text
 * is put together from a fixed list of lines: small helpers shape the frame rows, headings and
 * sample requests, and the list sets their order. Joining the list gives the whole document as one
 * string, which the writing step turns into bytes and stores, replacing the file's earlier
 * content. No state is kept between calls, so the text can be asked for without writing anything.
 */
#include "remote/ApiDocument.h"

#include <QFile>
#include <QStringList>

#include "platform/ProgramFolder.h"

namespace remote {

namespace {

// 91 stars and two slashes make 93 characters, the width the other banner rows have to match.
QString frame() { return QStringLiteral("/") + QString(91, QLatin1Char('*')) + QStringLiteral("/"); }

// The caller picks both star counts, and nothing here checks them: left, name and right must add
// up to 91 to line up with the frame. "HOW TO SET CHRONOMETER" has 22 characters, so it is passed
// 34 and 35.
QString section(int left, const QString& name, int right) {
  return QStringLiteral("/") + QString(left, QLatin1Char('*')) + name + QString(right, QLatin1Char('*')) + QStringLiteral("/");
}

// A text centred in "/*" ... "*/", 93 characters wide.
QString centred(const QString& text) {
  // 89 is the 93 of the row less the two characters at each end. A longer text makes this
  // negative, which gives no padding and a row wider than the frame.
  const int inner = 89 - static_cast<int>(text.size());
  // An odd remainder puts the extra space on the right: 22 characters leave 67, split into 33 and
  // 34.
  const int left = inner / 2;
  return QStringLiteral("/*") + QString(left, QLatin1Char(' ')) + text + QString(inner - left, QLatin1Char(' ')) +
         QStringLiteral("*/");
}

QString example(const QString& cmd, const QString& value = QString()) {
  QString line = QStringLiteral("http://127.0.0.1:1907/api.html?pin=804179&cmd=") + cmd;
  // Tests for null, not empty: a command without a value gets no value part, while an empty but
  // non-null one would still get "&value=". The value goes in as it is, spaces and brackets
  // included, with no URL encoding.
  if (!value.isNull()) line += QStringLiteral("&value=") + value;
  return line + QStringLiteral("$");
}

}  // namespace

QString ApiDocumentText() {
  // The order here is the order in the file, and an empty QString() becomes a blank line. The
  // title row is padded by hand, 28 + 32 + 29 = 89, so a changed title needs new counts.
  const QStringList lines{
      frame(),
      QStringLiteral("/*") + QString(28, QLatin1Char(' ')) + QStringLiteral("KEXORA HTTP REQUEST API DOCUMENT") +
          QString(29, QLatin1Char(' ')) + QStringLiteral("*/"),
      centred(QStringLiteral("support@kexora.example")),
      centred(QStringLiteral("https://www.kexora.example")),
      frame(),
      QString(),
      QStringLiteral("Important Note : API command must be end $ char"),
      QStringLiteral("         Please edit 127.0.0.1 to IP number of the computer with kexora software installed"),
      QStringLiteral("         1907 is static port for API web server communication. User cannot change. "),
      QString(),
      section(37, QStringLiteral("HOW TO SET VALUES"), 37),
      example(QStringLiteral("set_home_team"), QStringLiteral("MANCHESTER_CITY")),
      example(QStringLiteral("set_guest_team"), QStringLiteral("ASTON_VILLA")),
      QString(),
      example(QStringLiteral("line_text_1"), QStringLiteral("[D] - [T5]")),
      example(QStringLiteral("line_text_2"), QStringLiteral("ETIHAD STADIUM [T8]")),
      QString(),
      QStringLiteral("Note:  _ char is new line symbol"),
      QStringLiteral("   [D] Current Day"),
      QStringLiteral("   [T] Current Time"),
      QStringLiteral("   [T8] Show only 8 left chars in time"),
      QStringLiteral("   [T5] Show only 5 left chars in time"),
      QString(),
      section(37, QStringLiteral("HOW TO SET SCORES"), 37),
      example(QStringLiteral("set_home_score"), QStringLiteral("1")),
      example(QStringLiteral("set_guest_score"), QStringLiteral("1")),
      QString(),
      example(QStringLiteral("set_home_score_up")),
      example(QStringLiteral("set_home_score_down")),
      QString(),
      example(QStringLiteral("set_guest_score_up")),
      example(QStringLiteral("set_guest_score_down")),
      QString(),
      section(34, QStringLiteral("HOW TO SET CHRONOMETER"), 35),
      example(QStringLiteral("set_chronometer"), QStringLiteral("play")),
      QStringLiteral("(force play)"),
      example(QStringLiteral("set_chronometer"), QStringLiteral("pause")),
      QStringLiteral("(force pause)"),
      example(QStringLiteral("set_chronometer"), QStringLiteral("stop")),
      QStringLiteral("(force stop)"),
      example(QStringLiteral("set_chronometer"), QStringLiteral("01:23")),
      example(QStringLiteral("set_chronometer"), QStringLiteral("!!7")),
      QStringLiteral("Note:  Added time value must be start ! char double !! for +"),
      QStringLiteral("   !7 = set added time 7"),
      QStringLiteral("   !!7 = set added time +7"),
      QString(),
      section(33, QStringLiteral("HOW TO SET/CLICK OTHERS"), 35),
      example(QStringLiteral("match")),
      example(QStringLiteral("click"), QStringLiteral("st")),
      example(QStringLiteral("click"), QStringLiteral("sp")),
      example(QStringLiteral("click"), QStringLiteral("ad")),
      example(QStringLiteral("click"), QStringLiteral("show_clock")),
      example(QStringLiteral("click"), QStringLiteral("show_added")),
      example(QStringLiteral("click"), QStringLiteral("first_half")),
      example(QStringLiteral("click"), QStringLiteral("second_half")),
      example(QStringLiteral("click"), QStringLiteral("extra_1")),
      example(QStringLiteral("click"), QStringLiteral("extra_2")),
      example(QStringLiteral("click"), QStringLiteral("playpause")),
      example(QStringLiteral("click"), QStringLiteral("stop")),
      example(QStringLiteral("clear_events_history")),
      QString(),
      section(36, QStringLiteral("HOW TO PLAY MEDIA"), 38),
      example(QStringLiteral("volume"), QStringLiteral("0")),
      example(QStringLiteral("volume"), QStringLiteral("1")),
      QString(),
      example(QStringLiteral("start_playlist")),
      example(QStringLiteral("start_playlist_ad_screen")),
      QStringLiteral("Note:  if value not defined start playlist 1"),
      QString(),
      example(QStringLiteral("start_playlist"), QStringLiteral("1")),
      example(QStringLiteral("start_playlist_ad_screen"), QStringLiteral("1")),
      QStringLiteral("Note:  value is playlist number [1..7]"),
      QString(),
      section(37, QStringLiteral("END OF DOCUMENT"), 39),
  };
  QString text;
  // Each line gets its own CR LF, the last one too.
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return text;
}

bool WriteApiDocument() {
  QFile f(platform::programPath(QStringLiteral("API_Commands.txt")));
  // Opened without the Text flag, so the line ends are written unchanged. Truncate drops the old
  // content at opening, before the new text is built.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The extra CR LF leaves a blank line at the end of the file. Latin-1 holds one byte per
  // character, so text added to the list must stay within that set.
  const QByteArray bytes = (ApiDocumentText() + QStringLiteral("\r\n")).toLatin1();
  // A short count or the -1 of a failed write gives false.
  return f.write(bytes) == bytes.size();
}

}  // namespace remote
