#include "media/PlaylistFile.h"

#include "foundation/GridRowFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace PlaylistFile {

QString Path(const QString& prefix, int n) { return platform::programPath(prefix + QString::number(n) + ".txt"); }

namespace {

QList<Row> toRows(const QList<QStringList>& lines) {
  QList<Row> rows;
  rows.reserve(lines.size());
  for (const QStringList& parts : lines) {
    Row row;
    // A whole line has ten fields and the empty text after the last "~".
    row.damaged = parts.size() < PathField + 1;
    for (int i = 0; i < Fields; ++i) row.cells << GridRowFile::Cell(parts, i);
    rows << row;
  }
  return rows;
}

}  // namespace

QList<Row> Load(const QString& path) { return toRows(GridRowFile::Read(path, GridRowFile::Plain)); }

Bounded Load(const QString& path, int maxRows) {
  Bounded list;
  bool tooLong = false;
  list.rows = toRows(GridRowFile::Read(path, GridRowFile::Plain, qMax(0, maxRows), &tooLong));
  if (tooLong) list.leftOut = qMax(1, CountLines(path) - static_cast<int>(list.rows.size()));
  return list;
}

bool Save(const QString& path, const QList<QStringList>& rows) {
  QList<QStringList> fixed;
  for (QStringList row : rows) {
    while (row.size() < Fields) row << QString();
    fixed << row.mid(0, Fields);
  }
  return GridRowFile::Write(path, fixed, GridRowFile::Plain);
}

int CountRows(const QString& path, int maxRows) {
  return static_cast<int>(GridRowFile::Read(path, GridRowFile::Plain, maxRows).size());
}

int CountLines(const QString& path) {
  QFile file(path);
  if (!platform::openRegularFile(file)) return 0;
  // UTF-16 (with its mark, as the program writes) or 8-bit text: a line ends at a line feed.
  const QByteArray mark = file.read(2);
  const bool utf16 = mark == QByteArray("\xFF\xFE", 2) || mark == QByteArray("\xFE\xFF", 2);
  const bool bigEndian = mark == QByteArray("\xFE\xFF", 2);
  if (!utf16) file.seek(0);
  const int unit = utf16 ? 2 : 1;
  int lines = 0;
  bool filled = false;  // the line so far holds more than a carriage return
  QByteArray chunk;
  while (!(chunk = file.read(1 << 20)).isEmpty()) {
    // (Chunks hold whole units: their size is even, and only the last one may end early.)
    for (qsizetype i = 0; i + unit <= chunk.size(); i += unit) {
      const char c = utf16 ? chunk[bigEndian ? i + 1 : i] : chunk[i];
      const char other = utf16 ? chunk[bigEndian ? i : i + 1] : 0;
      if (other != 0 || (c != '\n' && c != '\r')) filled = true;
      else if (c == '\n') {
        lines += filled;
        filled = false;
      }
    }
  }
  return lines + filled;
}

}  // namespace PlaylistFile
