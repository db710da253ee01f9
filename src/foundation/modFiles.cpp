/*
 * Reads whole ANSI files, wraps the open-file dialogs, and packs chosen paths into one
 * NUL-separated string or cuts such a string at its end. The single-file dialog leaves its folder
 * in a static variable, where the multiple one starts.
 */
#include "foundation/modFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "foundation/UnicodeFile.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/RegularFile.h"

namespace modFiles {

namespace {
const QString TwoNuls(2, QChar(0));

// The folder the multiple-selection dialog starts in: the last one ShowOpenW was given.
QString& lastInitialFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString ReadTextFile(const QString& path, bool* ok) {
  QFile file(path);
  const bool opened = platform::openRegularFile(file);
  if (ok) *ok = opened;
  if (!opened) {
    Err::raise(Err::FileNotFound, path);
    return {};
  }
  return UnicodeFile::fromCodepage(file.readAll(), "windows-1252");
}

QString ShowOpenW(QWidget* owner, const QString& pattern, const QString& initialFolder) {
  // Stored before the dialog opens, so a cancelled choice counts too.
  lastInitialFolder() = initialFolder;
  return Dialogs::openFile(owner, QString(), pattern, initialFolder);
}

QStringList ShowOpenMultiW(QWidget* owner, const QString& pattern) {
  return Dialogs::openFiles(owner, QString(), pattern, lastInitialFolder());
}

QString FileBuffer(const QStringList& files) {
  if (files.size() <= 1) return files.value(0) + TwoNuls;
  const QDir folder = QFileInfo(files[0]).dir();
  QString buffer = QDir::toNativeSeparators(folder.path());
  // Names are relative to the first file's folder: /a/x.avi and /a/y.avi give /a, x.avi, y.avi.
  for (const QString& file : files) buffer += QChar(0) + folder.relativeFilePath(file);
  return buffer + TwoNuls;
}

QString DecodeFileBuffer(QString& buffer) {
  // Single NULs between names do not match; without a pair the buffer stays whole.
  const qsizetype end = buffer.indexOf(TwoNuls);
  if (end >= 0) buffer.truncate(end);
  return buffer;
}

}  // namespace modFiles
