#pragma once
#include <QList>
#include <QString>
#include <QStringList>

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

// Replaces the file by the rows. True when the file was written.
bool Write(const QString& path, const QList<QStringList>& rows, Kind kind = Plain);

// The rows of the file, each split at the terminator: the cells and one empty last field.
QList<QStringList> Read(const QString& path, Kind kind = Plain);

// One line of a file split into its fields. In a Plain file a "~" inside a cell is stored as
// U+001A (the control character SUBSTITUTE, which no path or text of these files holds), so a
// cell such as a path with "~" in a folder name comes back whole; every reader of a "~" file
// splits its lines here.
QStringList SplitLine(const QString& line, Kind kind = Plain);

// Field index of a read row; "" when the row is shorter (a damaged line loses nothing else).
QString Cell(const QStringList& fields, int index);

}  // namespace GridRowFile
