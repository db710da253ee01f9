#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr const char* kNotAFile = "not a regular file";
}  // namespace

bool openRegularFile(QFile& file, QString* failure) {
  const auto fail = [&](const QString& reason) {
    if (failure) *failure = reason;
    return false;
  };
  if (file.fileName().startsWith(u':'))  // built into the program
    return file.open(QIODevice::ReadOnly) || fail(file.errorString());
  // Opened without waiting (a FIFO's open would wait for a writer), then asked what it is: the
  // answer is about the very file opened, whatever takes its name meanwhile.
  const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(QString::fromLatin1(kNotAFile));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fail(file.errorString());
  }
  return true;
}

bool isRegularFile(const QString& path) {
  if (path.isEmpty()) return false;
  QFile file(path);
  QString why;
  if (openRegularFile(file, &why)) return true;
  // A socket cannot be opened at all; like a FIFO or a device it is something in a file's place.
  const QFileInfo info(path);
  if (why == QLatin1String(kNotAFile) || (info.exists() && !info.isFile())) {
    // Asked again at every fill of a board: told once.
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(path)) {
      told.insert(path);
      qWarning("%s is no file (a FIFO, a device, a socket or a folder): it is not read and shows as missing",
               qUtf8Printable(path));
    }
  }
  return false;
}

bool noPlainFileAt(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace platform
