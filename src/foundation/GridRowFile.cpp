#include "foundation/GridRowFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <QStringDecoder>
#include <functional>

#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modText.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/RegularFile.h"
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

// Told without a box: a list is read at the start and by the boards, and nobody need answer.
void tell(const QString& message) { Notice::tell(message, LangSource::message("Title_Error", "/* Error */")); }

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

// A line of a list file that cannot be a row: bytes of another encoding (a line of 8-bit text in
// the UTF-16 file), a character no text holds (a NUL), half a character, or more than a list's
// longest line. Its place in the file, its line end included.
struct BadLine {
  qint64 offset = 0, length = 0;
};

// Whether bytes are a line of 8-bit text (UTF-8, as an editor appends it): no zero byte (every
// UTF-16 line of Latin text has one), no control byte but tab, and sound UTF-8.
bool eightBitLine(QByteArrayView bytes) {
  if (bytes.isEmpty()) return false;
  for (const char b : bytes)
    if (static_cast<unsigned char>(b) < 0x20 && b != '\t') return false;
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

// Reads the lines of the file: take gets every readable line (empty ones too) until it returns
// false. A line ends with CRLF in UTF-16 or, for a line of 8-bit text, in 8-bit text, so a bad
// line costs itself, never the lines after it. The file is read in fixed steps: a line longer
// than the longest a list holds is passed over as it is read. The bad lines, in order.
QList<BadLine> scanLines(QFile& file, const std::function<bool(QString&&)>& take) {
  constexpr qint64 kChunk = 65536;
  constexpr qsizetype kMostBytes = 2 * LongestLine;
  static const QByteArray crlf16("\r\0\n\0", 4), crlf8("\r\n");
  QList<BadLine> bad;
  QByteArray buf;
  qsizetype pos = 0;  // where the current line begins in buf
  qint64 bufAt = 0;   // the file offset of buf's first byte
  qint64 overlongFrom = -1;  // the current line began there and is too long
  bool eof = false, lineSeen = false;
  if (file.peek(2) == QByteArray("\xFF\xFE", 2)) {
    file.read(2);
    bufAt = 2;
  }
  while (true) {
    const QByteArrayView rest = QByteArrayView(buf).sliced(pos);
    const qsizetype p16 = rest.indexOf(crlf16);
    // An 8-bit line end before the UTF-16 one (only that far is looked at).
    const qsizetype p8 = (p16 >= 0 ? rest.first(p16) : rest).indexOf(crlf8);
    qsizetype end = -1, endLength = 0;
    bool eightBit = false;
    if (p8 >= 0 && eightBitLine(rest.first(p8))) {
      end = p8;
      endLength = 2;
      eightBit = true;
    } else if (p16 >= 0) {
      end = p16;
      endLength = 4;
    } else if (eof) {
      // A file's final line break makes no empty last line (the mark alone is one empty line).
      if (rest.isEmpty() && lineSeen) break;
      end = rest.size();
      eightBit = eightBitLine(rest);
    }
    if (end < 0) {
      // What is read goes before the next chunk comes in.
      bufAt += pos;
      buf.remove(0, pos);
      pos = 0;
      if (buf.size() > kMostBytes + 4) {
        // Too long to be a row: what has been read of it goes, its end is looked for.
        if (overlongFrom < 0) overlongFrom = bufAt;
        bufAt += buf.size() - 3;
        buf = buf.right(3);
      }
      const QByteArray more = file.read(kChunk);
      if (more.isEmpty()) eof = true;
      buf += more;
      continue;
    }
    const qint64 at = bufAt + pos;
    const qint64 lineStart = overlongFrom >= 0 ? overlongFrom : at;
    const qint64 lineEnd = at + end + endLength;
    const QByteArrayView line = rest.first(end);
    bool readable = overlongFrom < 0 && !eightBit;
    QString text;
    if (readable) {
      // A last odd byte of UTF-16 text (a write cut short) is passed over, as it always was.
      readable = line.size() % 2 == 0 || (eof && end == rest.size());
      text = UnicodeFile::fromUtf16LE(line.data(), line.size());
      readable = readable && text.size() <= LongestLine && UnicodeFile::LooksLikeText(text);
    }
    overlongFrom = -1;
    if (!readable && lineEnd > lineStart) bad.append({lineStart, lineEnd - lineStart});
    pos += end + endLength;
    lineSeen = true;
    if (readable && !take(std::move(text))) break;
    if (eof && pos >= buf.size()) break;
  }
  return bad;
}

// The bad lines of path, moved out of the list into a file beside it (path + ".bad-rows",
// numbered) as they were, and the list written again without them: its rows stay as they are,
// byte for byte. The side file's name, or "" when they could not be moved (the list is then read
// without them and keeps them).
QString setAsideBadLines(const QString& path, const QList<BadLine>& bad) {
  constexpr qint64 kMostBytes = 64LL * 1024 * 1024;
  QFile file(path);
  if (file.size() > kMostBytes || !file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  file.close();
  QByteArray kept, aside;
  qint64 from = 0;
  for (const BadLine& line : bad) {
    kept += bytes.mid(from, line.offset - from);
    aside += bytes.mid(line.offset, line.length);
    from = line.offset + line.length;
  }
  kept += bytes.mid(from);
  const QString side = UnicodeFile::FreeNumberedName(path + QStringLiteral(".bad-rows"));
  if (side.isEmpty() || !UnicodeFile::WriteBytesToFile(side, aside)) return {};
  if (!UnicodeFile::WriteBytesToFile(path, kept)) {
    QFile::remove(side);
    return {};
  }
  return side;
}

// Files whose bad lines could not be set aside, each told once.
QSet<QString>& toldBad() {
  static QSet<QString> paths;
  return paths;
}

// Reads the file's lines (into rows when given) and tells whether it holds a list; see Read.
// cut counts the cells cut to the bound of a list's text. Bad lines among rows are set aside
// and told; lines gives every readable line as it stands (blank ones too) instead of rows.
bool readList(const QString& path, Kind kind, int maxRows, QList<QStringList>* rows, bool* tooLong, int* cut = nullptr,
              QStringList* lines = nullptr) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return true;  // missing (a link to nothing), a folder: no rows
  // A FIFO, a device or a socket holds no list, and is never opened: it could hold the program.
  if (!info.isFile() || info.size() == 0 || !info.isReadable()) return false;
  QFile file(path);
  if (!platform::openRegularFile(file)) return false;
  const QString terminator = Terminator(kind);
  bool terminatorSeen = false;
  int rowCount = 0;
  QList<QStringList> read;
  QStringList readLines;
  const QList<BadLine> bad = scanLines(file, [&](QString&& line) {
    if (lines) readLines << line;
    if (line.isEmpty()) return true;
    if (maxRows >= 0 && rowCount == maxRows) {
      if (tooLong) *tooLong = true;
      return false;
    }
    ++rowCount;
    terminatorSeen = terminatorSeen || line.contains(terminator);
    if (!rows) return true;
    if (kind == Events) line.replace(EventLineFeed, u'\n');
    QStringList fields = SplitLine(line, kind);
    // A text longer than a list keeps (a file of an earlier version) is cut to the bound.
    for (QString& field : fields) {
      if (field.size() <= TextLimits::ListCell) continue;
      field = TextLimits::cut(field, TextLimits::ListCell);
      if (cut) ++*cut;
    }
    read.append(fields);
    return true;
  });
  file.close();
  // A file of which as much is damaged as is sound, or whose lines hold no terminator, holds no
  // list at all.
  if (bad.size() > rowCount || (rowCount > 0 && !terminatorSeen)) return false;
  if (rows) *rows = read;
  if (lines) *lines = readLines;
  if (!bad.isEmpty()) {
    const QString side = setAsideBadLines(path, bad);
    const QString what = LangSource::message(
        "Msg_List_Bad_Rows",
        "The list file @ held rows that are no rows of a list (a character no text holds, a line of another "
        "encoding, or a line longer than a list keeps): $ of them. They were left out; the other rows were read.",
        path, QString::number(bad.size()));
    if (!side.isEmpty()) {
      toldBad().remove(path);
      tell(what + ' ' + LangSource::message("Msg_List_Bad_Rows_Kept", "They are kept as they were in @.", side));
    } else if (!toldBad().contains(path)) {
      toldBad().insert(path);
      tell(what + ' ' +
           LangSource::message("Msg_List_Bad_Rows_Stay", "They could not be moved aside and stay in the file until the list is saved."));
    }
  }
  return true;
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

QStringList Lines(const QString& path) {
  QStringList lines;
  QList<QStringList> rows;
  if (!settle(path, readList(path, Plain, -1, &rows, nullptr, nullptr, &lines))) return {};
  return lines;
}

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
