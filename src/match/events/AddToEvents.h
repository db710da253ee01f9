#pragma once
#include <QString>

// Recording a goal, card or substitution: a row in the statistics panel's events list and, for
// goals and cards, an entry in the side's event history of the match.
namespace AddToEvents {

// The event icon codes and history markers the panels record.
enum Code { Goal = 0, OwnGoal = 1, PenaltyGoal = 3, Substitution = 4, YellowCard = 5, RedCard = 6 };

// The minute of a minute field: the goal minute as the language writes it ("45+2. dakika",
// modText::GoalMinuteText) gives its minute ("45+2"); of any other text the caption in front of
// the typed value is left out, then only "+", ",", "-", ".", "/" and the digits are kept, none
// of the signs first or last, so "Minute 45+2" gives "45+2", "12'" gives "12", "45." gives
// "45" and "1,5" stays "1,5".
QString MinuteText(const QString& field, const QString& caption);
// The number a minute text starts with (45 for "45+2"); an event needs at least 1.
double MinuteValue(const QString& minute);

// A side's event history with one more entry for the player named name (the name as the player
// list has it). Every player has one line: home "name newest,older", guest "older,newest name".
// The player's line is found by the whole name, so "Li" never takes the line of "Li Wei" or of
// "Li 2"; the same entry next to the name again changes nothing.
QString MergeHistory(const QString& history, const QString& name, const QString& entry, bool home);

// The entry of one event in a history: home "23 [@]", guest "[@] 23".
QString HistoryEntry(const QString& minute, const QString& token, bool home);

// The marker of a code in the histories: [@] goal, [@$] own goal, [@*] penalty goal, [!]
// yellow card, [#] red card.
QString Token(Code code);

// Records an event of side ("H" home, any other value guest). Nothing is recorded when the
// minute's value is below 1. The row text goes to the events list (for a substitution "in CRLF
// out") unless nameToTest is blank or the list's last row is the same event (side, text, minute
// and code). With history, the entry goes into the side's history for the player rowText,
// also for a repeat (where it changes nothing), but never for a blank name.
// A history with no room left for the entry (MatchState::MaxLength) takes none: it stays as it
// was, and refused gets the player's line as it would have read (the row is recorded all the
// same). refused is empty otherwise.
void Record(const QString& side, const QString& rowText, const QString& nameToTest, const QString& minute, Code code,
            bool history, QString* refused = nullptr);

}  // namespace AddToEvents
