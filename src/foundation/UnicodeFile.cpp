#include "foundation/UnicodeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/Notice.h"
#include "foundation/LangSource.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/RegularFile.h"

namespace UnicodeFile {

bool FileExists(const QString& sFile) {
  if (sFile.size() <= 3) return false;
  const QFileInfo info(sFile);
  return info.exists() && !info.isDir();
}

bool FolderExists(const QString& folder) {
  const QString f = folder.trimmed();
  if (f.isEmpty()) return false;
  return QFileInfo(f).isDir();
}

QString GetParentFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QString() : path.left(slash);
}

bool CreateFolderPath(const QString& path, bool isFilePath) {
  const QString folder = isFilePath ? GetParentFolder(path) : path;
  if (folder.isEmpty()) return true;
  if (QDir().mkpath(folder)) return true;
  Err::raise(Err::PathFileAccess, "could not create folder " + folder);
  return false;
}

bool DiskFull(const QString& path) {
  // Less than this counts as full: no settings or list file, page or lock fits for long.
  constexpr qint64 kRoomNeeded = 1024 * 1024;
  QString existing = path;
  while (!existing.isEmpty() && !QFileInfo::exists(existing)) existing = GetParentFolder(existing);
  const QStorageInfo disk(existing.isEmpty() ? QStringLiteral("/") : existing);
  return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kRoomNeeded;
}

bool CheckAccessWrite(const QString& path) {
  // A file that is not there yet is never made by the check: a save that then failed (a full
  // disk) would leave an empty file behind, which the next start reads as a file without values.
  if (!QFileInfo::exists(path)) {
    const QString folder = GetParentFolder(path);
    const QByteArray where = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (::access(where.constData(), W_OK | X_OK) == 0) return true;
    Err::raise(Err::PathFileAccess, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  QFile f(path);
  if (f.open(QIODevice::ReadWrite)) return true;
  Err::raise(Err::PathFileAccess, f.errorString());
  return false;
}

QString ReadFileContents(const QString& path, bool isUnicode) {
  if (!FileExists(path)) return {};
  QFile f(path);
  if (!platform::openRegularFile(f) || f.size() > MaxReadBytes) return {};
  const QByteArray bytes = f.readAll();
  if (isUnicode) {
    const qsizetype skip = bytes.startsWith("\xFF\xFE") ? 2 : 0;
    return fromUtf16LE(bytes.constData() + skip, bytes.size() - skip);
  }
  return fromCodepage(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes, "windows-1251");
}

QStringList ReadFileToArray(const QString& path, bool isUnicode) {
  QString text = ReadFileContents(path, isUnicode);
  text.remove(QChar('\r'));
  if (text.isEmpty()) return {};
  return text.split(QChar('\n'));
}

namespace {

// Writes all bytes, flushes them and syncs them to disk; false with the system's reason otherwise.
bool writeSynced(QFileDevice& file, const QByteArray& bytes, QString* failure) {
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    *failure = file.errorString();
    return false;
  }
  if (::fsync(file.handle()) != 0) {
    *failure = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  return true;
}

// The file's new name in its folder reaches the disk too: a power cut right after a replace
// brings back the new file, never the old one. (A folder that cannot be synced is passed over:
// the file's bytes are on the disk already.)
void syncFolderOf(const QString& sFile) {
  const QString folder = GetParentFolder(sFile);
  const int fd = ::open(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Puts a new file in the place of the link sFile: the link goes, what it points at stays as it
// is. The new file is made beside the link under a name nobody can have prepared.
bool replaceLink(const QString& sFile, const QByteArray& bytes, QString* failure) {
  const QString folder = GetParentFolder(sFile);
  QTemporaryFile file((folder.isEmpty() ? QStringLiteral(".") : folder) + QStringLiteral("/.kx-save-XXXXXX"));
  if (!file.open()) {
    *failure = file.errorString();
    return false;
  }
  if (!writeSynced(file, bytes, failure)) return false;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(sFile).constData()) != 0) {
    *failure = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  file.setAutoRemove(false);
  return true;
}

}  // namespace

bool WriteBytesToFile(const QString& sFile, const QByteArray& bytes) {
  // A link in the file's place is replaced, never written through (QSaveFile would write into
  // the file it points at, wherever that is): a save stays in the file's own folder.
  const bool link = QFileInfo(sFile).isSymLink();
  const bool existed = !link && QFileInfo::exists(sFile);
  // The "User" flags describe the current user's access, not the file's mode bits.
  const QFile::Permissions permissions =
      QFile::permissions(sFile) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
  const bool page = sFile.indexOf("htm", 1) > 0;
  // A read-only file is replaced all the same, whoever runs the program: its owner may make it
  // writable for the replace (the system lets only some users replace it as it is).
  const bool madeWritable = existed && !(permissions & QFile::WriteOwner) &&
                            QFile::setPermissions(sFile, permissions | QFile::WriteOwner);
  QString failure;
  bool ok = false;
  if (link) {
    ok = replaceLink(sFile, bytes, &failure);
  } else {
    QSaveFile file(sFile);
    // The write, its flush and the sync to disk are each checked before the new file takes the
    // old one's place: QSaveFile's commit renames a file whose buffered bytes could not be
    // written (a full disk), which would leave an empty or short file and report success.
    ok = file.open(QIODevice::WriteOnly) && writeSynced(file, bytes, &failure);
    if (!ok) file.cancelWriting();
    ok = ok && file.commit();
    if (!ok && failure.isEmpty()) failure = file.errorString();
  }
  if (!ok) {
    // Qt does not always keep the system's reason of a short write: a full disk is named as one.
    if (DiskFull(sFile)) failure = QString::fromLocal8Bit(std::strerror(ENOSPC));
    Err::raise(Err::PathFileAccess, failure);
    if (madeWritable) QFile::setPermissions(sFile, permissions);
    return false;
  }
  if (!page) syncFolderOf(sFile);
  // A replaced file keeps its permissions (a read-only file stays so); generated pages stay
  // writable so that the next page can replace them.
  if (existed) QFile::setPermissions(sFile, page ? permissions | QFile::WriteOwner : permissions);
  return true;
}

bool IsUnchangedPage(const QString& sFile, const QByteArray& bytes) {
  const QFileInfo info(sFile);
  if (sFile.indexOf("htm", 1) <= 0 || info.isSymLink() || !info.isFile() || info.size() != bytes.size() ||
      !(QFile::permissions(sFile) & QFile::WriteOwner))
    return false;
  QFile f(sFile);
  return platform::openRegularFile(f) && f.readAll() == bytes;
}

bool WriteDataToFile(const QString& sFile, const QString& sContents, bool isUnicode, bool bShowWarning) {
  const QByteArray bytes = isUnicode ? QByteArray("\xFF\xFE", 2) + toUtf16LE(sContents)
                                     : toCodepage(sContents, "windows-1252");
  // A generated page that holds these bytes already is not written again: on a full disk (or in
  // a folder that can no longer be written) the board it shows still comes on.
  if (IsUnchangedPage(sFile, bytes)) return true;
  if (WriteBytesToFile(sFile, bytes)) return true;
  if (bShowWarning)
    Notice::tell(LangSource::message("Msg_Value_Not_Written",
                                     "The value '@' could not be written to the settings file '$'. Please verify "
                                     "that write access is allowed to that file.",
                                     sContents, sFile),
                 " ",
                 Notice::Look::Error);
  return false;
}

namespace {
// Which control characters a text may hold besides tab, CR and LF.
enum class Controls { ListTerminator, None };

// Invisible format characters that change how the text around them is drawn: the bidirectional
// embeddings, overrides and isolates (a name that reads backwards on the board), the old
// shaping switches, the byte-order mark as a zero-width no-break space and the interlinear
// annotation marks (text a board does not show). The joiners U+200C and U+200D, which emoji and
// Indic and Persian names need, and the directional marks U+200E, U+200F and U+061C, which only
// stand as one letter of their direction, are not among them.
bool redrawsText(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x206F) || u == 0xFEFF || (u >= 0xFFF9 && u <= 0xFFFB);
}

// Why a text may not hold the character at text[i], and the character's length (1, or 2 for a
// surrogate pair).
FieldFault faultAt(QStringView text, qsizetype i, Controls controls, qsizetype* length) {
  const QChar c = text[i];
  *length = 1;
  if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    *length = 2;
    // The private-use planes are refused as the private-use area of the first plane is.
    return QChar::category(QChar::surrogateToUcs4(c, text[i + 1])) == QChar::Other_PrivateUse ? FieldFault::NoCharacter
                                                                                               : FieldFault::None;
  }
  if (controls == Controls::None && redrawsText(c)) return FieldFault::Format;
  switch (c.category()) {
    case QChar::Other_Control:
      if (c == u'\t' || c == u'\r' || c == u'\n') return FieldFault::None;
      return controls == Controls::ListTerminator && c == QChar(0x1A) ? FieldFault::None : FieldFault::Control;
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
      return FieldFault::NoCharacter;
    default:
      return FieldFault::None;
  }
}

// The length of the character at text[i] when a text may hold it, or 0 when it may not.
qsizetype textCharAt(QStringView text, qsizetype i, Controls controls = Controls::ListTerminator) {
  qsizetype length = 1;
  return faultAt(text, i, controls, &length) == FieldFault::None ? length : 0;
}
}  // namespace

namespace {
bool allText(QStringView text, Controls controls) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = textCharAt(text, i, controls);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

QString onlyText(const QString& text, Controls controls) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = textCharAt(text, i, controls);
    if (n) out += QStringView(text).sliced(i, n);
    i += n ? n : 1;
  }
  return out;
}
}  // namespace

QString FreeNumberedName(const QString& base) {
  for (int n = 1; n <= 99; ++n) {
    const QString name = n > 1 ? base + QStringLiteral(".%1").arg(n) : base;
    const QFileInfo target(name);
    if (!target.exists() && !target.isSymLink()) return name;
  }
  return {};
}

bool LooksLikeText(QStringView text) { return allText(text, Controls::ListTerminator); }

QString WithoutNonText(const QString& text) { return onlyText(text, Controls::ListTerminator); }

bool IsFieldText(const QString& text) { return allText(text, Controls::None); }

FieldFault FieldTextFault(QStringView text, char32_t* refused) {
  for (qsizetype i = 0; i < text.size();) {
    qsizetype length = 1;
    const FieldFault fault = faultAt(text, i, Controls::None, &length);
    if (fault != FieldFault::None) {
      if (refused) *refused = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
      return fault;
    }
    i += length;
  }
  return FieldFault::None;
}

QString FieldText(const QString& text) { return onlyText(text, Controls::None); }

QByteArray toUtf16LE(const QString& text) {
  if (text.isEmpty()) return QByteArray();
  QByteArray out(text.size() * 2, Qt::Uninitialized);
  qToLittleEndian<quint16>(text.utf16(), text.size(), out.data());
  return out;
}

QString fromUtf16LE(const char* bytes, qsizetype size) {
  if (size < 2) return QString();  // an empty line may come with no bytes to point at
  QString out(size / 2, Qt::Uninitialized);
  qFromLittleEndian<quint16>(bytes, size / 2, out.data());
  return out;
}

QString fromCodepage(const QByteArray& bytes, const char* codepage) {
  QStringDecoder decode(codepage);
  if (!decode.isValid()) return QString::fromLatin1(bytes);
  return decode(bytes);
}

QByteArray toCodepage(const QString& text, const char* codepage) {
  QStringEncoder encode(codepage);
  if (!encode.isValid()) return text.toLatin1();
  return encode(text);
}

}  // namespace UnicodeFile
