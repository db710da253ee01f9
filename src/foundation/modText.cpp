#include "foundation/modText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QMimeDatabase>
#include <array>
#include <utility>

#include "foundation/LangSource.h"
#include "foundation/MatchState.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Clock.h"
#include "platform/TextLimits.h"

namespace modText {

QStringList SplitToArray(const QString& text, const QString& delimiter) {
  if (text.isEmpty()) return {};
  return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString TwoDigits(const QString& text) { return text.size() == 1 ? "0" + text : text.left(2); }

// What a page shows of a text is what a field may hold: a control character (line breaks and tabs
// aside) or a code no text uses would show as a box on the stadium screen, whichever way it came
// in (typed, pasted, a list file, the phone).
QString HtmlText(const QString& text) { return UnicodeFile::FieldText(text).toHtmlEscaped(); }

QString HtmlLines(const QString& text) { return HtmlText(text).replace(QLatin1String("\r\n"), QLatin1String("<br>")); }

QString EventMarkersToHTML(QString& text) {
  // In this order: the two-character tags come after the one-character tags they contain,
  // which cannot match inside them ("[!#]" holds neither "[!]" nor "[#]").
  static const std::array<std::pair<const char*, const char*>, 7> markers{{
      {"[#]", "rc.png"}, {"[!]", "yc.png"}, {"[@]", "b.png"}, {"[@*]", "p.png"},
      {"[@!]", "pm.png"}, {"[@$]", "rb.png"}, {"[!#]", "ryc.png"},
  }};
  for (const auto& [tag, icon] : markers)
    text.replace(QLatin1String(tag), QString("<img class=\"img_event\" src=\"img/%1\"/>").arg(icon));
  return text;
}

QString PenaltyMarksToHTML(QString& text, const QString& style) {
  static const std::array<std::pair<const char*, const char*>, 5> marks{{
      {"[X]", "fail.png"}, {"[O]", "success.png"}, {"[x]", "fail.png"}, {"[o]", "success.png"}, {"[0]", "success.png"},
  }};
  for (const auto& [tag, icon] : marks)
    text.replace(QLatin1String(tag), "<img style=\"" + style + "\" src=\"img/" + icon + "\"/>");
  return text;
}

QString TimeOfDayText() { return Clock::time().toString("HH:mm:ss"); }
QString DateText() { return QLocale::system().toString(Clock::date(), QLocale::ShortFormat); }

namespace {
void expandTag(QString& text, QChar letter, QString (*value)()) {
  const QString open = QString("[") + letter;
  if (!text.contains(open)) return;
  text.replace(open + "]", value());
  for (int n = 1; n <= 20; ++n) text.replace(open + QString::number(n) + "]", TextLimits::cut(value(), n));
}
}  // namespace

QString ExpandDateTimeTags(QString& text) {
  expandTag(text, u'T', TimeOfDayText);
  expandTag(text, u'D', DateText);
  return text;
}

namespace {
// Minutes beyond any match: a clock text that says more is no clock.
constexpr double kNoMinute = 1e9;

// The leading number of the minutes of a "mm:ss" clock text, plus one, as a whole minute.
// An emptied field counts as "00:00", the panel's start value. A number beyond any match (or no
// number a minute can hold) gives kNoMinute.
qint64 minuteOf(const QString& clock) {
  const QStringList pieces = SplitToArray(clock, ":");
  const double minutes = pieces.isEmpty() ? 0 : vb::Val(pieces[0]);
  if (!(qAbs(minutes) < kNoMinute)) return qint64(kNoMinute);
  return qint64(vb::RoundHalfEven(minutes + 1));
}
}  // namespace

bool ParseClock(const QString& text, int* minutes, int* seconds) {
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    *minutes = *seconds = 0;
    return true;
  }
  static const QRegularExpression form(QStringLiteral("^(\\d{1,4}):([0-5]\\d)$"));
  const QRegularExpressionMatch m = form.match(t);
  if (!m.hasMatch()) return false;
  *minutes = m.captured(1).toInt();
  *seconds = m.captured(2).toInt();
  return true;
}

QString GetMatchMinute() {
  qint64 minute = minuteOf(MatchState::get(MatchState::Clock));
  if (minute == qint64(kNoMinute)) return QString();
  const int period = modMain::CurrentPeriod;
  if (period >= 0 && period <= 3 && minute > modMain::PeriodEnd[period + 1]) minute = modMain::PeriodEnd[period + 1];
  QString result = QString::number(minute);
  if (modMain::AddedTimeShown) {
    const qint64 added = minuteOf(MatchState::get(MatchState::AddedClock));
    if (added >= 1 && added != qint64(kNoMinute)) result += "+" + QString::number(added);
  }
  return result;
}

namespace {
// The goal board's minute pattern in the language in use: "@" the minute, "$" the added minutes.
// The English ones stand in for a program without a language table.
QString goalMinutePattern(bool added) {
  return added ? LangSource::textOr(QStringLiteral("Goal Minute Added"), QStringLiteral("Minute @+$"))
               : LangSource::textOr(QStringLiteral("Goal Minute"), QStringLiteral("Minute @"));
}

// A pattern that lost its marks in the language editor never loses the minute: without "$" the
// added time goes into "@" ("45+3"), without "@" the minute follows the text after a blank.
QString fillGoalMinute(const QString& minute, const QString& addedMinutes) {
  const QString whole = addedMinutes.isEmpty() ? minute : minute + QLatin1Char('+') + addedMinutes;
  if (!addedMinutes.isEmpty()) {
    const QString pattern = goalMinutePattern(true);
    if (pattern.contains(u'@') && pattern.contains(u'$')) return LangSource::fill(pattern, minute, addedMinutes);
  }
  const QString pattern = goalMinutePattern(false);
  if (pattern.contains(u'@')) return LangSource::fill(pattern, whole);
  return pattern.isEmpty() ? whole : pattern + QLatin1Char(' ') + whole;
}

const QRegularExpression& matchMinuteForm() {
  static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\+(\\d+))?$"));
  return form;
}
}  // namespace

QString GoalMinuteText(const QString& minute) {
  const QRegularExpressionMatch m = matchMinuteForm().match(minute);
  return m.hasMatch() ? fillGoalMinute(m.captured(1), m.captured(2)) : minute;
}

QString MinuteOfGoalText(const QString& text) {
  // Filled with two numbers no match reaches, the pattern shows where each goes and what
  // stands around them; the numbers become groups, any run of blanks any run of blanks.
  const QString minuteMark = QStringLiteral("1357913"), addedMark = QStringLiteral("2468024");
  for (const bool added : {true, false}) {
    const QString filled = fillGoalMinute(minuteMark, added ? addedMark : QString());
    QString re;
    QList<bool> groups;  // per group: true for the added minutes
    static const QRegularExpression parts(QStringLiteral("1357913|2468024|\\s+"));
    qsizetype at = 0;
    for (auto it = parts.globalMatch(filled); it.hasNext();) {
      const QRegularExpressionMatch part = it.next();
      re += QRegularExpression::escape(filled.mid(at, part.capturedStart() - at));
      if (part.captured() == minuteMark || part.captured() == addedMark) {
        re += QStringLiteral("(\\d+)");
        groups << (part.captured() == addedMark);
      } else {
        re += QStringLiteral("\\s+");
      }
      at = part.capturedEnd();
    }
    re += QRegularExpression::escape(filled.mid(at));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^") + re + QStringLiteral("$"), QRegularExpression::CaseInsensitiveOption)
            .match(text.trimmed());
    if (!m.hasMatch()) continue;
    QString minute, addedMinutes;
    for (int g = 0; g < groups.size(); ++g) (groups[g] ? addedMinutes : minute) = m.captured(g + 1);
    return addedMinutes.isEmpty() ? minute : minute + QLatin1Char('+') + addedMinutes;
  }
  return QString();
}

namespace {
bool matchesExtension(const QString& path, const QString& extensions) {
  const QStringList list = SplitToArray(extensions, ",");
  for (const QString& e : list)
    if (vb::Like(path, "*." + e + "*")) return true;
  for (const QString& e : list)
    if (vb::Like(path, "*." + e.toUpper() + "*")) return true;
  return false;
}
}  // namespace

int GetMediaType(const QString& path, const QString& description) {
  if (matchesExtension(path, modMain::FileTypeVideo)) return MediaVideo;
  if (matchesExtension(path, modMain::FileTypeImage)) return MediaPicture;
  if (matchesExtension(path, modMain::FileTypeHTML)) return MediaWebPage;
  if (vb::Like(description, "*nternet*")) return MediaWebPage;
  if (vb::Like(description, "*ideo*")) return MediaVideo;
  return MediaNone;
}

QString WithEndings(const QString& list, const QString& added) {
  QStringList endings;
  for (const QString& e : list.split(u',') + added.split(u',')) {
    const QString ending = e.trimmed();
    if (!ending.isEmpty() && !endings.contains(ending, Qt::CaseInsensitive)) endings << ending;
  }
  return endings.join(u',');
}

QString FileTypeDescription(const QString& path) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  return type.isDefault() ? QString() : type.comment();
}

}  // namespace modText
