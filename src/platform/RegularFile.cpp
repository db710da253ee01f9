#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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
    return fail(QStringLiteral("not a regular file"));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fail(file.errorString());
  }
  return true;
}

}  // namespace platform
