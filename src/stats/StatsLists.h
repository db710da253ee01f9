#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The list files of the statistics panel, in the program folder:
//   i_events.txt  10 fields a row, "¨" after each; field 3 the icon code "0".."7" or empty;
//                 a line feed inside a cell kept as "½"
//   i_stats.txt   8 fields a row, "¨" after each; line breaks inside a cell dropped
//   i_matches.txt 24 rows of 11 fields, i_table.txt 24 rows of 9 fields, "~" after each
//   i_matches_logos.txt  one line: the logo strip's paths, the template's empty field first
// Every write replaces the file as a whole, so a failed write leaves the old file.
namespace StatsLists {

inline constexpr int kEventCols = 10;
inline constexpr int kStatsCols = 8;
inline constexpr int kResultCols = 11;
inline constexpr int kTableCols = 9;
inline constexpr int kDataRows = 24;
// The most rows the events and statistics grids take from their files: far more than any match
// has, and still loaded in a fraction of a second. A longer file is no list of this panel.
inline constexpr int kMaxListRows = 10000;

QString EventsPath();
QString StatsPath();
QString MatchesPath();
QString TablePath();
QString LogosPath();

// The icon code of an events file field: 0..7 for exactly "0".."7", else -1 (no icon).
int IconCodeOfField(const QString& field);

// Rows of the events file as cells 0 to 5 (cell 3 the icon code field: "0".."7" or ""), with
// line feeds restored. Rows without text in columns 1, 2, 4 and 5 and without an icon are left
// out; a row that holds only an icon is kept.
// With maxRows, reading stops after maxRows lines of the file; tooLong tells whether more followed.
QList<QStringList> ReadEvents(const QString& path, int maxRows = -1, bool* tooLong = nullptr);
// rows: the grid's cells 0 to 9 (cell 3 the icon code text, "" for none). True when written.
bool WriteEvents(const QString& path, const QList<QStringList>& rows);

// Rows of the statistics file as cells 0 to 3; rows without text in columns 1 to 3 left out.
QList<QStringList> ReadStats(const QString& path, int maxRows = -1, bool* tooLong = nullptr);
bool WriteStats(const QString& path, const QList<QStringList>& rows);

// The non-empty lines of a "~" file, each split into its fields.
QList<QStringList> ReadPlain(const QString& path);
bool WritePlain(const QString& path, const QList<QStringList>& rows);

// The logo paths of the strip file: every field of every line but the first field (the
// template's) and the empty text after the last "~".
QStringList ReadLogos(const QString& path);
// paths: the real logos in strip order; the template's empty field is written first.
bool WriteLogos(const QString& path, const QStringList& paths);

// Results row kinds by the text of column 1 (exact, case-sensitive).
bool IsDateMark(const QString& text);
bool IsEndMark(const QString& text);

}  // namespace StatsLists
