#pragma once
#include <QString>

// The live match record. Its owner is the match control panel, whose controls hold the
// fields; every other part of the program reads and writes it through this interface.
// Texts use CRLF between lines. Until the panel exists a plain record stands in.
namespace MatchState {

enum Field {
  HomeName, GuestName, HomeScore, GuestScore, Clock, AddedClock, AddedTime,
  HomeEvents, GuestEvents, Line1, Line2, HomeShortName, GuestShortName,
  HomeLogo, GuestLogo, BoardLogo,            // full paths of the logo files, "" for none
  HomeLogoMode, GuestLogoMode, BoardLogoMode, // "0", "1", "2" ("" counts as 0)
  ShowClock, ShowAdded,                       // "0" or "1"
  FieldCount
};

// The most characters a text field of the record keeps (TextLimits); 0 for a field that is no
// text (logos, modes, switches). Every owner cuts what it is given to it, so no name, line or
// history a phone or a paste brings can outgrow the settings file or a board.
int MaxLength(Field f);
// value as the record keeps it: cut to MaxLength.
QString Bounded(Field f, const QString& value);

// The most shoot-out marks a side's name takes: the board shows no more of them whole.
constexpr int MostPenaltyMarks = 15;
// How many shoot-out marks ("[O]", "[X]", "[o]", "[x]", "[0]") a name holds.
int PenaltyMarks(const QString& name);
// A side's name without its shoot-out marks (each tag with the blanks before it): the team's own
// name, as a title, a list or a short name shows it.
QString WithoutPenaltyMarks(const QString& name);
// The short name a side's name gives where none is typed: the first three characters of the
// name without its marks, its line breaks as blanks.
QString ShortNameOf(const QString& name);
// Whether a short name holds a shoot-out mark, whole or cut ("[O", the first three characters of
// a name of marks alone): no name of a team, but what the marks left in it.
bool HoldsPenaltyMark(const QString& shortName);

class Source {
 public:
  virtual ~Source() = default;
  virtual QString get(Field f) const = 0;
  // Writing a field runs the owner's change handling (underline, PendingChanges).
  virtual void set(Field f, const QString& value) = 0;
  // True while the added-time clock is shown (it counts).
  virtual bool addedClockVisible() const = 0;
};

// A plain in-memory record with the panel's start values; tests and headless runs use it.
class Record : public Source {
 public:
  Record();
  QString get(Field f) const override { return values_[f]; }
  void set(Field f, const QString& value) override { values_[f] = Bounded(f, value); }
  bool addedClockVisible() const override { return addedVisible_; }
  void setAddedClockVisible(bool visible) { addedVisible_ = visible; }

 private:
  QString values_[FieldCount];
  bool addedVisible_ = false;
};

// The record in use: the installed owner, or a built-in Record when none is installed.
Source& current();
// Installs the owner (not owned); nullptr puts the built-in Record back.
void install(Source* source);
// The built-in Record, for tests to fill.
Record& fallback();

inline QString get(Field f) { return current().get(f); }
inline void set(Field f, const QString& v) { current().set(f, v); }

}  // namespace MatchState
