#include "match/events/AddToEvents.h"

#include <QRegularExpression>
#include <QStringList>

#include "foundation/MatchState.h"
#include "foundation/modText.h"
#include "foundation/interfaces/IStats.h"
#include "foundation/vb.h"

namespace AddToEvents {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The characters a minute keeps: "+", ",", "-", ".", "/" and the digits.
bool minuteChar(QChar c) { return c.unicode() >= 43 && c.unicode() <= 57; }

// The entries of a player's line: home "23 [@],10 [!]", guest "[@] 10,[!] 23". A minute holds
// no blank, so a name that merely starts (home) or ends (guest) another player's name never
// takes his line, also when names hold digits.
const QString kHomeEntries = QStringLiteral(R"([+,\-./0-9]+ \[[^\[\]]+\](?:,[+,\-./0-9]+ \[[^\[\]]+\])*)");
const QString kGuestEntries = QStringLiteral(R"(\[[^\[\]]+\] [+,\-./0-9]+(?:,\[[^\[\]]+\] [+,\-./0-9]+)*)");

// The entries of the player's own line, or a null text when line is another player's. Blanks
// around the name are passed over, so lines written with a blank before the name still count.
QString entriesOf(const QString& line, const QString& name, bool home) {
  const QString n = QRegularExpression::escape(name);
  const QRegularExpression own(home ? QStringLiteral(R"(^\s*%1 +(%2)$)").arg(n, kHomeEntries)
                                    : QStringLiteral(R"(^(%2) +%1\s*$)").arg(n, kGuestEntries));
  const QRegularExpressionMatch m = own.match(line);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString MinuteText(const QString& field, const QString& caption) {
  const QString written = modText::MinuteOfGoalText(field);
  if (!written.isNull()) return written;
  QString typed = field;
  if (!caption.isEmpty() && typed.startsWith(caption)) typed.remove(0, caption.size());
  QString minute;
  for (QChar c : typed)
    if (minuteChar(c)) minute += c;
  // A minute neither starts nor ends with a sign: the point of "45." or the hyphen of "45-я"
  // (a minute written in another language's form) is no part of it, and a hyphen would make it
  // a score on the events board.
  static const QRegularExpression signsAround(QStringLiteral("^[+,\\-./]+|[+,\\-./]+$"));
  return minute.remove(signsAround);
}

double MinuteValue(const QString& minute) { return vb::Val(minute); }

QString HistoryEntry(const QString& minute, const QString& token, bool home) {
  return home ? minute + QLatin1Char(' ') + token : token + QLatin1Char(' ') + minute;
}

QString Token(Code code) {
  switch (code) {
    case Goal: return QStringLiteral("[@]");
    case OwnGoal: return QStringLiteral("[@$]");
    case PenaltyGoal: return QStringLiteral("[@*]");
    case YellowCard: return QStringLiteral("[!]");
    case RedCard: return QStringLiteral("[#]");
    case Substitution: break;
  }
  return QString();
}

QString MergeHistory(const QString& history, const QString& name, const QString& entry, bool home) {
  const auto line = [&](const QString& entries) {
    return home ? name + QLatin1Char(' ') + entries : entries + QLatin1Char(' ') + name;
  };
  if (history.isEmpty()) return line(entry);
  QStringList lines = history.split(kCrLf);
  bool found = false;
  for (QString& l : lines) {
    const QString entries = entriesOf(l, name, home);
    if (entries.isNull()) continue;
    found = true;
    // The same entry next to the name already: shown twice, recorded once.
    const bool repeat = home ? entries == entry || entries.startsWith(entry + QLatin1Char(','))
                             : entries == entry || entries.endsWith(QLatin1Char(',') + entry);
    if (repeat) continue;
    l = line(home ? entry + QLatin1Char(',') + entries : entries + QLatin1Char(',') + entry);
  }
  if (!found) return history + kCrLf + line(entry);
  return lines.join(kCrLf);
}

void Record(const QString& side, const QString& rowText, const QString& nameToTest, const QString& minute, Code code,
            bool history, QString* refused) {
  if (refused) refused->clear();
  IStats& stats = subsystem::get<IStats>();
  // The events list is read from its file before anything is added to it.
  stats.LoadPanel();
  if (MinuteValue(minute) < 1) return;
  const bool home = side == QLatin1String("H");

  MatchEvent last;
  const bool repeat = stats.LastMatchEvent(&last) && last.iconCode == code &&
                      (home ? last.homeText == rowText && last.homeMinute == minute
                            : last.guestText == rowText && last.guestMinute == minute);
  const bool blank = nameToTest.trimmed().isEmpty();
  if (!repeat && !blank) {
    MatchEvent row;
    row.iconCode = code;
    (home ? row.homeText : row.guestText) = rowText;
    (home ? row.homeMinute : row.guestMinute) = minute;
    stats.AddMatchEvent(row);
  }

  // A blank name would find a blank in every other player's line: no history entry for it.
  if (!history || blank) return;
  const MatchState::Field field = home ? MatchState::HomeEvents : MatchState::GuestEvents;
  const QString entry = HistoryEntry(minute, Token(code), home);
  const QString merged = MergeHistory(MatchState::get(field), rowText, entry, home);
  // Cut to the history's bound, the merged text would lose its last line or the new entry.
  if (merged.size() > MatchState::MaxLength(field)) {
    if (refused) *refused = home ? rowText + QLatin1Char(' ') + entry : entry + QLatin1Char(' ') + rowText;
    return;
  }
  MatchState::set(field, merged);
}

}  // namespace AddToEvents
