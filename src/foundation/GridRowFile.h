#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/TextLimits.h"

// The list files in which the panels keep their grids: UTF-16LE with a byte-order mark, one
// CRLF line per data row, every cell (the last included) followed by the terminator. A missing
// file reads as no rows; empty lines are skipped.
namespace GridRowFile {

enum Kind {
  Plain,   // "~" after each cell, cell texts unchanged (sponsors, playlists, results, table ...)
  Events,  // "¨" after each cell; a line feed in a cell is kept as "½", carriage returns dropped
  Stats,   // "¨" after each cell; line breaks in a cell are dropped
};

QString Terminator(Kind kind);

// The longest line a list holds: a row of many cells, each at most a list's text
// (TextLimits::ListCell, which every cell is cut to when it is written and when it is read). A
// longer line keeps its beginning, and costs the reader no more than that.
constexpr qint64 LongestLine = 64LL * (TextLimits::ListCell + 1);

// Replaces the file by the rows. True when the file was written. A file in the list's place
// that holds no list (see Read) is set aside first, and nothing is written while it cannot be;
// a link in its place is replaced, never written through. A failure leaves its reason in Err.
bool Write(const QString& path, const QList<QStringList>& rows, Kind kind = Plain);

// The rows of the file, each split at the terminator: the cells and one empty last field.
// A file that is there but holds no list reads as no rows: 0 bytes (every list the program
// writes holds at least its byte-order mark), a file that cannot be opened, a FIFO, a device or
// a socket (never opened: they could hold the program), bytes that are no
// text, or lines of which none holds the terminator (every row the program writes ends in one;
// an 8-bit text read as UTF-16 has neither line breaks nor the terminator). Such a file is
// moved aside, to path + ".not-a-list" (".not-a-list.2" ... when that name is taken), and the
// operator is told where it went; when it cannot be moved, the operator is told once that it
// stays, until it is read or written again.
// A line among rows that can be no row (a NUL or another character no text holds, a line of 8-bit
// text in the UTF-16 file, half a character, a line longer than LongestLine) costs only itself:
// the other rows are read, the bad lines are moved as they were into a file beside the list
// (path + ".bad-rows", numbered), the list is written again without them, and the operator is
// told which file holds them, without a box. A file with more such lines than rows holds no list.
// With maxRows, reading stops after maxRows rows; tooLong then tells whether more followed.
QList<QStringList> Read(const QString& path, Kind kind = Plain, int maxRows = -1, bool* tooLong = nullptr);
// Every readable line of a "~" list as it stands, blank ones included, after the checks of Read
// (for the sponsor list, whose blank lines count).
QStringList Lines(const QString& path);
// Whether path holds a list (or is missing), as Read finds it; a file that holds none is set
// aside and told as Read does. For readers of their own (the sponsor list keeps blank lines).
bool Check(const QString& path, Kind kind = Plain);
// Whether the last Read of path found a file that holds no list and could not be moved aside.
// Saves the program makes on its own leave such a file as it is while its list is still empty;
// a save of rows is refused while it is there.
bool Unreadable(const QString& path);

// Tells the operator that a list could not be saved: the language table's text, the list's
// file or files, and the reason the failed write left in Err. The panel keeps the list unsaved.
void TellNotSaved(const QString& files);

// One line of a file split into its fields. In a Plain file a "~" inside a cell is stored as
// U+001A (the control character SUBSTITUTE, which no path or text of these files holds), so a
// cell such as a path with "~" in a folder name comes back whole; every reader of a "~" file
// splits its lines here.
QStringList SplitLine(const QString& line, Kind kind = Plain);

// Field index of a read row; "" when the row is shorter (a damaged line loses nothing else).
QString Cell(const QStringList& fields, int index);

}  // namespace GridRowFile
