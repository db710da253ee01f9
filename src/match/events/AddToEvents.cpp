#include "match/events/AddToEvents.h"

#include <QStringList>

#include "foundation/MatchState.h"
#include "foundation/interfaces/IStats.h"
#include "foundation/vb.h"

namespace AddToEvents {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A minute as the histories hold it begins (home) or ends (guest) with one of these.
bool minuteChar(QChar c) { return c.unicode() >= 43 && c.unicode() <= 57; }

bool homeLineOf(const QString& line, const QString& name) {
  const QString head = name + QLatin1Char(' ');
  if (!line.startsWith(head) || line.size() == head.size()) return false;
  // Names hold no digits, so the player's own line goes on with a minute ("23 [@]"); a longer
  // name that merely starts the same (" Li" in " Li Wei 10 [@]") goes on with a letter.
  const QChar next = line.at(head.size());
  return next.isDigit() || next == u'+';
}

bool guestLineOf(const QString& line, const QString& name) {
  const QString tail = QLatin1Char(' ') + name;
  if (!line.endsWith(tail) || line.size() == tail.size()) return false;
  return minuteChar(line.at(line.size() - tail.size() - 1));
}

}  // namespace

QString MinuteText(const QString& field, const QString& caption) {
  QString typed = field;
  if (!caption.isEmpty() && typed.startsWith(caption)) typed.remove(0, caption.size());
  QString minute;
  for (QChar c : typed)
    if (minuteChar(c)) minute += c;
  return minute;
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
  const QString newLine = home ? name + QLatin1Char(' ') + entry : entry + QLatin1Char(' ') + name;
  if (history.isEmpty()) return newLine;
  QStringList lines = history.split(kCrLf);
  bool found = false;
  for (QString& line : lines) {
    if (home && homeLineOf(line, name)) {
      found = true;
      const QString rest = line.mid(name.size() + 1);
      // The same entry next to the name already: shown twice, recorded once.
      if (rest == entry || rest.startsWith(entry + QLatin1Char(','))) continue;
      line = name + QLatin1Char(' ') + entry + QLatin1Char(',') + rest;
    } else if (!home && guestLineOf(line, name)) {
      found = true;
      const QString entries = line.left(line.size() - name.size() - 1);
      if (entries == entry || entries.endsWith(QLatin1Char(',') + entry)) continue;
      line = entries + QLatin1Char(',') + entry + QLatin1Char(' ') + name;
    }
  }
  if (!found) return history + kCrLf + newLine;
  return lines.join(kCrLf);
}

void Record(const QString& side, const QString& rowText, const QString& nameToTest, const QString& minute, Code code,
            bool history) {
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
  MatchState::set(field, MergeHistory(MatchState::get(field), rowText, entry, home));
}

}  // namespace AddToEvents
