#include "foundation/GridRowFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/modText.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"

namespace GridRowFile {

namespace {
const QChar EventLineFeed = QChar(0x00BD);  // "½"
const QChar PlainTilde = QChar(0x001A);     // a "~" inside a cell of a "~" file

// Paths of files that hold no list and could not be moved aside, each told once.
QSet<QString>& unreadable() {
  static QSet<QString> paths;
  return paths;
}

QString unreadableText(const QString& path) {
  return LangSource::message("Msg_List_Unreadable",
                             "The list file @ holds no list of this program: it is empty, holds no text or no row of a "
                             "list. It could not be moved aside and is left as it is; the list is not saved over it.",
                             path);
}

void tell(const QString& message) {
  Dialogs::msgBox(message, Dialogs::vbOKOnly | Dialogs::vbExclamation,
                  LangSource::message("Title_Error", "/* Error */"));
}

// Moves a file that holds no list out of the list's way to a free name beside it and tells the
// operator where it went; an earlier file set aside is never replaced. False when it could not
// be moved: with tellStays the operator is told once that it stays.
bool setAside(const QString& path, bool tellStays) {
  const QString aside = UnicodeFile::FreeNumberedName(path + QStringLiteral(".not-a-list"));
  // Renames the link itself where the file is a link; what it points at stays untouched.
  if (!aside.isEmpty() && QFile::rename(path, aside)) {
    unreadable().remove(path);
    tell(LangSource::message("Msg_List_Set_Aside",
                             "The list file @ holds no list of this program: it is empty, holds no text or no row of a "
                             "list. It was moved to $ as it was.",
                             path, aside));
    return true;
  }
  if (tellStays && !unreadable().contains(path)) tell(unreadableText(path));
  unreadable().insert(path);
  return false;
}

// After a read: a file that holds a list is no longer counted unreadable; one that holds none is
// set aside. True for a list.
bool settle(const QString& path, bool list) {
  if (list) unreadable().remove(path);
  else setAside(path, true);
  return list;
}

// Files whose texts longer than a list keeps were cut on reading, each told once.
QSet<QString>& toldCut() {
  static QSet<QString> paths;
  return paths;
}

// Reads the file's lines (into rows when given) and tells whether it holds a list; see Read.
// cut counts the cells cut to the bound of a list's text.
bool readList(const QString& path, Kind kind, int maxRows, QList<QStringList>* rows, bool* tooLong, int* cut = nullptr) {
  const QFileInfo file(path);
  if (!file.exists() || file.isDir()) return true;  // missing (a link to nothing), a folder: no rows
  // A FIFO, a device or a socket holds no list, and is never opened: it could hold the program.
  if (!file.isFile() || file.size() == 0 || !file.isReadable()) return false;
  const QString terminator = Terminator(kind);
  bool rowSeen = false, terminatorSeen = false;
  UnicodeReader reader;
  reader.setMaxLineChars(LongestLine);
  reader.OpenFile(path, "\r\n");
  while (!reader.AtEOF()) {
    QString line = reader.ReadLine();
    if (!UnicodeFile::LooksLikeText(line)) {
      reader.CloseFile();
      return false;
    }
    if (line.isEmpty()) continue;
    if (maxRows >= 0 && rows && rows->size() == maxRows) {
      if (tooLong) *tooLong = true;
      break;
    }
    rowSeen = true;
    terminatorSeen = terminatorSeen || line.contains(terminator);
    if (!rows) continue;
    if (kind == Events) line.replace(EventLineFeed, u'\n');
    QStringList fields = SplitLine(line, kind);
    // A text longer than a list keeps (a file of an earlier version) is cut to the bound.
    for (QString& field : fields) {
      if (field.size() <= TextLimits::ListCell) continue;
      field = TextLimits::cut(field, TextLimits::ListCell);
      if (cut) ++*cut;
    }
    rows->append(fields);
  }
  if (cut) *cut += reader.LinesCut();
  reader.CloseFile();
  return !rowSeen || terminatorSeen;
}

QString escapeCell(QString cell, Kind kind) {
  // A character the reader refuses would make the whole list unreadable at the next load; no
  // cell holds more than a list keeps (the grids' editors keep to it already).
  cell = TextLimits::cut(UnicodeFile::WithoutNonText(cell), TextLimits::ListCell);
  if (kind == Events) {
    cell.remove(u'\r');
    cell.replace(u'\n', EventLineFeed);
  } else if (kind == Stats) {
    cell.remove(u'\r');
    cell.remove(u'\n');
  } else {
    // A row is one line: a line break inside a cell would split it into two rows.
    cell.replace(QLatin1String("\r\n"), QLatin1String(" "));
    cell.replace(u'\r', u' ');
    cell.replace(u'\n', u' ');
    cell.replace(u'~', PlainTilde);
  }
  return cell;
}
}  // namespace

QString Terminator(Kind kind) { return kind == Plain ? QString("~") : QString(QChar(0x00A8)); }

bool Write(const QString& path, const QList<QStringList>& rows, Kind kind) {
  // What stands in the list's place is checked at every write, not only at the load: a file put
  // there while the program runs is set aside all the same.
  const bool link = QFileInfo(path).isSymLink();
  // A refusal is told by the caller's report of the failed save, with this reason.
  if (!link && !readList(path, kind, -1, nullptr, nullptr) && !setAside(path, false)) {
    Err::raise(Err::PathFileAccess, unreadableText(path));
    return false;
  }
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
  int cut = 0;
  if (settle(path, readList(path, kind, maxRows, &rows, tooLong, &cut))) {
    if (cut > 0 && !toldCut().contains(path)) {
      toldCut().insert(path);
      tell(LangSource::message("Msg_List_Texts_Cut",
                               "The list file @ held texts longer than a list keeps ($ characters). They were cut to "
                               "that; the file keeps them until the list is saved.",
                               path, QString::number(TextLimits::ListCell)));
    }
    return rows;
  }
  if (tooLong) *tooLong = false;
  return {};
}

bool Check(const QString& path, Kind kind) { return settle(path, readList(path, kind, -1, nullptr, nullptr)); }

bool Unreadable(const QString& path) { return unreadable().contains(path); }

void TellNotSaved(const QString& files) {
  Notice::tell(LangSource::message("Msg_List_Not_Saved",
                                   "The list could not be saved. The file keeps its previous contents.") +
                   QStringLiteral("\n") + files + QStringLiteral("\n") + Err::description(),
               LangSource::message("Title_Error", "/* Error */"),
               Notice::Look::Error);
}

QStringList SplitLine(const QString& line, Kind kind) {
  QStringList fields = modText::SplitToArray(line, Terminator(kind));
  if (kind == Plain)
    for (QString& field : fields) field.replace(PlainTilde, u'~');
  return fields;
}

QString Cell(const QStringList& fields, int index) { return fields.value(index); }

}  // namespace GridRowFile
