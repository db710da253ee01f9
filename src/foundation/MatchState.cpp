/*
 * Holds the match record behind a replaceable source: reads and writes go through current() to the
 * installed owner or, without one, to a static Record, whose set cuts each value by Bounded and
 * MaxLength. The shoot-out mark helpers work on plain strings and touch no record.
 */
#include "foundation/MatchState.h"

#include <QRegularExpression>

#include "platform/TextLimits.h"

namespace MatchState {

int PenaltyMarks(const QString& name) {
  static const QRegularExpression mark(QStringLiteral("\\[[OXox0]\\]"));
  return static_cast<int>(name.count(mark));
}

QString WithoutPenaltyMarks(const QString& name) {
  // The leading blanks go with each mark, so "Rovers [O] [X]" leaves "Rovers" with no trailing
  // space.
  static const QRegularExpression mark(QStringLiteral("\\s*\\[[OXox0]\\]"));
  return QString(name).remove(mark);
}

QString ShortNameOf(const QString& name) {
  // Line breaks become one blank before the cut, so "A\r\nBCD" gives "A B".
  return TextLimits::cut(WithoutPenaltyMarks(name).replace(QLatin1String("\r\n"), QLatin1String(" ")), 3);
}

bool HoldsPenaltyMark(const QString& shortName) {
  // A mark cut by the three characters stands at the end: "[", "[O" or "[O]".
  static const QRegularExpression mark(QStringLiteral("\\[[OXox0]\\]|\\[[OXox0]?\\s*$"));
  // The second alternative holds only at the end of the text: "AB[" matches, "[AB" does not.
  return shortName.contains(mark);
}

int MaxLength(Field f) {
  switch (f) {
    case HomeName: case GuestName: return TextLimits::TeamName;
    case HomeShortName: case GuestShortName: return TextLimits::ShortName;
    case Line1: case Line2: return TextLimits::FreeLine;
    case HomeEvents: case GuestEvents: return TextLimits::EventHistory;
    case HomeScore: case GuestScore: return TextLimits::Score;
    case Clock: case AddedClock: return TextLimits::Clock;
    case AddedTime: return TextLimits::AddedTime;
    // Bounded reads 0 as no limit, so a text field missing from this switch is kept uncut.
    default: return 0;
  }
}

QString Bounded(Field f, const QString& value) {
  const int max = MaxLength(f);
  return max > 0 ? TextLimits::cut(value, max) : value;
}

Record::Record() {
  values_[HomeScore] = "0";
  values_[GuestScore] = "0";
  values_[Clock] = "00:00";
  values_[AddedClock] = "00:00";
  values_[AddedTime] = "+3";
  values_[HomeLogoMode] = values_[GuestLogoMode] = values_[BoardLogoMode] = "0";
  values_[ShowClock] = values_[ShowAdded] = "0";
}

namespace {
Source* g_installed = nullptr;
}

Record& fallback() {
  static Record record;
  return record;
}

Source& current() { return g_installed ? *g_installed : fallback(); }
// Only the pointer is kept: the source must outlive its use, or install(nullptr) must come first.
void install(Source* source) { g_installed = source; }

}  // namespace MatchState
