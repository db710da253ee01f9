#include "foundation/GridRowFile.h"

#include <QFileInfo>
#include <QSet>

#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/LangSource.h"
#include "foundation/modText.h"
#include "platform/Dialogs.h"

namespace GridRowFile {

namespace {
const QChar EventLineFeed = QChar(0x00BD);  // "½"
const QChar PlainTilde = QChar(0x001A);     // a "~" inside a cell of a "~" file

// Paths of list files found unreadable, each reported once.
QSet<QString>& unreadable() {
  static QSet<QString> paths;
  return paths;
}

void reportUnreadable(const QString& path) {
  if (unreadable().contains(path)) return;
  unreadable().insert(path);
  Dialogs::msgBox(LangSource::message("Msg_List_Unreadable",
                                      "The list file @ could not be read: it is empty or holds no text. It is left as it "
                                      "is until the list is saved.",
                                      path),
                  Dialogs::vbOKOnly | Dialogs::vbExclamation, LangSource::message("Title_Error", "/* Error */"));
}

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
  if (!UnicodeFile::WriteDataToFile(path, text, true, false)) return false;
  unreadable().remove(path);
  return true;
}

QList<QStringList> Read(const QString& path, Kind kind, int maxRows, bool* tooLong) {
  QList<QStringList> rows;
  if (tooLong) *tooLong = false;
  const QFileInfo file(path);
  if (file.isFile() && file.size() == 0) {
    reportUnreadable(path);
    return rows;
  }
  UnicodeReader reader;
  reader.OpenFile(path, "\r\n");
  while (!reader.AtEOF()) {
    QString line = reader.ReadLine();
    if (!UnicodeFile::LooksLikeText(line)) {
      reader.CloseFile();
      reportUnreadable(path);
      return {};
    }
    if (line.isEmpty()) continue;
    if (maxRows >= 0 && rows.size() == maxRows) {
      if (tooLong) *tooLong = true;
      break;
    }
    if (kind == Events) line.replace(EventLineFeed, u'\n');
    rows.append(SplitLine(line, kind));
  }
  reader.CloseFile();
  unreadable().remove(path);
  return rows;
}

bool Unreadable(const QString& path) { return unreadable().contains(path); }

QStringList SplitLine(const QString& line, Kind kind) {
  QStringList fields = modText::SplitToArray(line, Terminator(kind));
  if (kind == Plain)
    for (QString& field : fields) field.replace(PlainTilde, u'~');
  return fields;
}

QString Cell(const QStringList& fields, int index) { return fields.value(index); }

}  // namespace GridRowFile
