#include "foundation/GridRowFile.h"

#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/modText.h"

namespace GridRowFile {

namespace {
const QChar EventLineFeed = QChar(0x00BD);  // "½"
const QChar PlainTilde = QChar(0x001A);     // a "~" inside a cell of a "~" file

QString escapeCell(QString cell, Kind kind) {
  if (kind == Events) {
    cell.remove(u'\r');
    cell.replace(u'\n', EventLineFeed);
  } else if (kind == Stats) {
    cell.remove(u'\r');
    cell.remove(u'\n');
  } else {
    cell.replace(u'~', PlainTilde);
  }
  return cell;
}
}  // namespace

QString Terminator(Kind kind) { return kind == Plain ? QString("~") : QString(QChar(0x00A8)); }

bool Write(const QString& path, const QList<QStringList>& rows, Kind kind) {
  const QString terminator = Terminator(kind);
  QString text;
  for (const QStringList& row : rows) {
    for (const QString& cell : row) text += escapeCell(cell, kind) + terminator;
    text += "\r\n";
  }
  return UnicodeFile::WriteDataToFile(path, text, true, false);
}

QList<QStringList> Read(const QString& path, Kind kind) {
  QList<QStringList> rows;
  UnicodeReader reader;
  reader.OpenFile(path, "\r\n");
  while (!reader.AtEOF()) {
    QString line = reader.ReadLine();
    if (line.isEmpty()) continue;
    if (kind == Events) line.replace(EventLineFeed, u'\n');
    rows.append(SplitLine(line, kind));
  }
  reader.CloseFile();
  return rows;
}

QStringList SplitLine(const QString& line, Kind kind) {
  QStringList fields = modText::SplitToArray(line, Terminator(kind));
  if (kind == Plain)
    for (QString& field : fields) field.replace(PlainTilde, u'~');
  return fields;
}

QString Cell(const QStringList& fields, int index) { return fields.value(index); }

}  // namespace GridRowFile
