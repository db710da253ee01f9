#pragma once
#include <QPlainTextEdit>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QMimeData;

// The longest text the program keeps of each kind that an operator types or a phone sends, in
// characters of the text as it is kept (UTF-16 units; a line break is CR LF, two). Each is
// chosen from what a board can show: at its smallest size (a 36th of the board's height, 30 px
// at 1080) a letter is about 15 px wide, so a line across a 1920 px board holds about 130 of
// them. Whatever is longer could never be seen; held, it would only grow the settings and the
// lists and the work of every board that shows it. A field keeps what fits and says so.
namespace TextLimits {

// A team name: a name box shows two lines of about 45 letters; in the penalty shoot-out the
// same field takes the marks (" [O]", four characters each: 75 of them).
constexpr int TeamName = 300;
// A team's short name, shown where the name does not fit.
constexpr int ShortName = 40;
// A free line (the scoreboard's, the info board's): one line across the board, about 130
// letters, with room for date and time tags.
constexpr int FreeLine = 250;
// An event history: one side of a busy match, 16 lines of a name and its minutes and markers.
constexpr int EventHistory = 2000;
// A paragraph of a board (the info text, the event text): 16 full lines across the board.
constexpr int Paragraph = 2000;
// The announced added time ("+3") and a score ("2"): their boxes hold a few characters.
constexpr int AddedTime = 20;
constexpr int Score = 3;
// A clock ("45:00", up to four minute digits) with blanks around it.
constexpr int Clock = 12;
// A text typed on an announcement panel (the minute of a goal or a card, "45+2").
constexpr int PanelText = 40;
// A cell of a list (players, events, statistics, results, table, sponsors, playlists): the
// longest path the system takes (4,095 characters) or a list's text.
constexpr int ListCell = 4096;
// A value of a board design (a CSS declaration): what its column has always held.
constexpr int DesignValue = 255;
// The name the operator gives a saved design: one line of the design list.
constexpr int DesignName = 100;
// The separator between the two scores (" - "): it stands in the score's box beside them.
constexpr int ScoreSeparator = 5;

// text cut to at most max characters, never through a character as the reader sees it (a
// grapheme cluster: a surrogate pair, a flag of two regional indicators, a family joined by
// zero-width joiners, a letter with its combining marks, an Indic conjunct, a Hangul syllable
// of jamo) nor through a line break (CR LF): such a character is kept whole or not at all. The
// one cut of every text the program bounds.
QString cut(const QString& text, int max);
// Where the character as the reader sees it that position stands in begins (position itself
// when one begins there).
qsizetype characterStart(QStringView text, qsizetype position);

// What fits of a text the operator put into a field that keeps at most max characters: a short
// note at the field, which goes by itself after a few seconds. Its words come from the
// language table when the program has one (setNoteText).
void tellCut(QWidget* field, int max);
// The note for a text that is not what the field takes (a clock field given no clock).
void tellRefused(QWidget* field, const QString& why);
// The last note shown (for tests): its text, "" when none was shown since clearLastNote.
QString lastNote();
void clearLastNote();
// The words of the cut note, "@" for the number; English until the language table installs its own.
void setNoteText(std::function<QString()> text);

// Bounds what is typed, pasted or dropped into an edit to max characters: a line edit through
// its validator (which keeps what fits of what was put in, up to a whole character), a
// multi-line edit by leaving out what goes beyond the bound of what was put in. Each says so at
// the field. (A multi-line edit that takes pastes is a BoundedTextEdit, which cuts a paste
// before it goes in.)
void bound(QLineEdit* edit, int max);
void bound(QPlainTextEdit* edit, int max);
// The bound of a line edit: what bound gave it, else its maximum length.
int boundOf(const QLineEdit* edit);

// What fits of a text put into a field that holds length characters now, of which selected go
// with the edit: the text cut to the room left.
QString roomFor(const QString& put, int length, int selected, int max);

// How many characters a key puts into a text (a line break two where lineBreakTwo, as in a
// CR LF text); 0 for a key that puts none in (moving, deleting, a shortcut).
int typedUnits(const QKeyEvent* key, bool lineBreakTwo);
// Refuses (accepts and drops) a key that would take the text of an edit past max: length
// characters now, selected of them replaced. True when refused; the field says so.
bool refuseKey(QPlainTextEdit* edit, QKeyEvent* key, int max, int length, int selected, bool lineBreakTwo);

// Takes off the end of the text just put into a multi-line edit (at position, added characters
// of its document) what makes length() go beyond max; further from the end of the document when
// that is not enough. True when something was taken off.
bool trimInserted(QPlainTextEdit* edit, int position, int added, int max, const std::function<int()>& length);

}  // namespace TextLimits

// A multi-line edit that keeps at most max characters (TextLimits::bound): a key that would go
// beyond is refused, and a paste or a drop is cut to the room left before it goes in, so a huge
// one is never laid out first (a wrapped line of half a million characters holds the event loop
// for many seconds).
class BoundedTextEdit : public QPlainTextEdit {
 public:
  BoundedTextEdit(QWidget* parent, int max);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int max_;
};
