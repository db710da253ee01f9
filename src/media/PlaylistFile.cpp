#include "media/PlaylistFile.h"

#include "foundation/GridRowFile.h"
#include "platform/ProgramFolder.h"

namespace PlaylistFile {

QString Path(const QString& prefix, int n) { return platform::programPath(prefix + QString::number(n) + ".txt"); }

QList<Row> Load(const QString& path) {
  QList<Row> rows;
  for (const QStringList& parts : GridRowFile::Read(path, GridRowFile::Plain)) {
    Row row;
    // A whole line has ten fields and the empty text after the last "~".
    row.damaged = parts.size() < PathField + 1;
    for (int i = 0; i < Fields; ++i) row.cells << GridRowFile::Cell(parts, i);
    rows << row;
  }
  return rows;
}

bool Save(const QString& path, const QList<QStringList>& rows) {
  QList<QStringList> fixed;
  for (QStringList row : rows) {
    while (row.size() < Fields) row << QString();
    fixed << row.mid(0, Fields);
  }
  return GridRowFile::Write(path, fixed, GridRowFile::Plain);
}

int CountRows(const QString& path) { return GridRowFile::Read(path, GridRowFile::Plain).size(); }

}  // namespace PlaylistFile
