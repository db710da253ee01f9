#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The list files of the playlists: one line per row, ten fields each followed by "~"
// (0 number, 1 file name, 2 type text, 3 seconds, 4 status, 5 and 6 unused, 7 full path,
// 8 and 9 unused), UTF-16LE with a byte-order mark, written through the atomic file write.
namespace PlaylistFile {

constexpr int Fields = 10;
constexpr int PathField = 7;
// The type text a row shows while its file is missing; the file keeps the stored type.
inline const char* const FileNotFound = "File Not Found";

struct Row {
  QStringList cells;   // always Fields cells
  bool damaged = false;  // the line had fewer than eight fields: no path
};

// <prefix><n>.txt in the program folder ("i_playlist_" or "i_addlist_").
QString Path(const QString& prefix, int n);

// Every non-empty line as a row. A damaged line becomes a row of the fields it has (marked
// damaged); the lines after it are read all the same.
QList<Row> Load(const QString& path);
// The first maxRows rows, and how many lines of the file were left out after them.
struct Bounded {
  QList<Row> rows;
  int leftOut = 0;
};
Bounded Load(const QString& path, int maxRows);
// Replaces the file by the rows (each padded or cut to ten fields). False when not written.
bool Save(const QString& path, const QList<QStringList>& rows);
// The number of rows the file holds; 0 when it is missing. With maxRows, at most that many (the
// file is read no further).
int CountRows(const QString& path, int maxRows = -1);
// The number of lines that hold something, counted without reading them as rows (a file of any
// length is counted in a moment); 0 when the file is missing or is no file.
int CountLines(const QString& path);

}  // namespace PlaylistFile
