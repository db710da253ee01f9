/*
 * Converts the rows of the statistics lists to and from text files in the program folder, with
 * GridRowFile doing the actual file access. Event and stats rows are brought to a fixed number of
 * cells in both directions, so callers can index cells without checking the length. Reading drops
 * rows without content, while writing keeps them and blanks the cells beyond the stored columns.
 * The functions share no changing state.
 */
#include "stats/StatsLists.h"

#include "foundation/GridRowFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/modText.h"
#include "platform/ProgramFolder.h"

namespace StatsLists {

QString EventsPath() { return platform::programPath(QStringLiteral("i_events.txt")); }
QString StatsPath() { return platform::programPath(QStringLiteral("i_stats.txt")); }
QString MatchesPath() { return platform::programPath(QStringLiteral("i_matches.txt")); }
QString TablePath() { return platform::programPath(QStringLiteral("i_table.txt")); }
QString LogosPath() { return platform::programPath(QStringLiteral("i_matches_logos.txt")); }

// Exactly one character from 0 to 7 counts: "3" gives 3, while "8", "03" and an empty field give
// -1.
int IconCodeOfField(const QString& field) {
  if (field.size() != 1 || field[0] < u'0' || field[0] > u'7') return -1;
  return field[0].unicode() - u'0';
}

namespace {

// QStringList::value yields an empty string past the end, so short rows are filled up; fields from
// count on are cut off.
QStringList padded(const QStringList& fields, int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << fields.value(i);
  return out;
}

bool allEmpty(const QStringList& cells, std::initializer_list<int> cols) {
  for (int c : cols)
    if (!cells.value(c).isEmpty()) return false;
  return true;
}

}  // namespace

QList<QStringList> ReadEvents(const QString& path, int maxRows, bool* tooLong) {
  QList<QStringList> rows;
  for (const QStringList& fields : GridRowFile::Read(path, GridRowFile::Events, maxRows, tooLong)) {
    QStringList cells = padded(fields, 6);
    if (IconCodeOfField(cells[3]) < 0) cells[3].clear();
    // Tested after the icon is cleared, so a row holding nothing but an invalid icon is dropped
    // too. Column 0 is not tested: a row with only that cell filled also goes.
    if (allEmpty(cells, {1, 2, 3, 4, 5})) continue;
    rows << cells;
  }
  return rows;
}

bool WriteEvents(const QString& path, const QList<QStringList>& rows) {
  QList<QStringList> lines;
  for (const QStringList& row : rows) {
    QStringList cells = padded(row, kEventCols);
    if (IconCodeOfField(cells[3]) < 0) cells[3].clear();
    for (int c = 6; c < kEventCols; ++c) cells[c].clear();
    lines << cells;
  }
  return GridRowFile::Write(path, lines, GridRowFile::Events);
}

QList<QStringList> ReadStats(const QString& path, int maxRows, bool* tooLong) {
  QList<QStringList> rows;
  for (const QStringList& fields : GridRowFile::Read(path, GridRowFile::Stats, maxRows, tooLong)) {
    const QStringList cells = padded(fields, 4);
    if (allEmpty(cells, {1, 2, 3})) continue;
    rows << cells;
  }
  return rows;
}

bool WriteStats(const QString& path, const QList<QStringList>& rows) {
  QList<QStringList> lines;
  for (const QStringList& row : rows) {
    QStringList cells = padded(row, kStatsCols);
    for (int c = 4; c < kStatsCols; ++c) cells[c].clear();
    lines << cells;
  }
  return GridRowFile::Write(path, lines, GridRowFile::Stats);
}

QList<QStringList> ReadPlain(const QString& path) { return GridRowFile::Read(path, GridRowFile::Plain); }

bool WritePlain(const QString& path, const QList<QStringList>& rows) {
  return GridRowFile::Write(path, rows, GridRowFile::Plain);
}

QStringList ReadLogos(const QString& path) {
  QStringList paths;
  // The first and last field of each line are skipped: four fields give two paths, two or fewer
  // give none.
  for (const QStringList& fields : ReadPlain(path))
    for (int i = 1; i < fields.size() - 1; ++i) paths << fields[i];
  return paths;
}

bool WriteLogos(const QString& path, const QStringList& paths) {
  // The empty field in front takes the place that ReadLogos skips.
  return WritePlain(path, {QStringList{QString()} + paths});
}

bool IsDateMark(const QString& text) {
  static const QStringList marks{"D", "d", "DT", "Dt", "dt", "DATE", "date", "Date"};
  // Compared exactly, without trimming or case folding: "Dt" matches, "dT" does not.
  return marks.contains(text);
}

bool IsEndMark(const QString& text) {
  static const QStringList marks{"E", "e", "END", "End", "end", "."};
  return marks.contains(text);
}

}  // namespace StatsLists
