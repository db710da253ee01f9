/*
 * Mounts a small tmpfs and fills it until a chosen number of pages is free. mount notes either
 * success or a reason to skip, and the destructor unmounts only after success; fill and release
 * work on the same filler file.
 */
#include "support/FullDisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
constexpr qint64 kPage = 4096;
const char* const kFiller = ".filler";
}  // namespace

FullDisk::FullDisk(int kibibytes) : root_(dir_.path()) { mount(kibibytes); }

FullDisk::FullDisk(const QString& mountPoint, int kibibytes) : root_(mountPoint) { mount(kibibytes); }

void FullDisk::mount(int kibibytes) {
  if (::geteuid() != 0) {
    skipReason_ = QStringLiteral("a full disk needs a tmpfs of its own, and only root may mount one");
    return;
  }
  const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
  if (::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", 0, options.constData()) != 0) {
    skipReason_ = QStringLiteral("mounting a tmpfs was refused: ") + QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  mounted_ = true;
}

FullDisk::~FullDisk() {
  // MNT_DETACH takes the mount away even while a file on it is open, where a plain unmount would
  // fail as busy.
  if (mounted_) ::umount2(QFile::encodeName(root_).constData(), MNT_DETACH);
}

bool FullDisk::fill(int pagesFree) {
  const QByteArray file = QFile::encodeName(path(kFiller));
  const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return false;
  const QByteArray page(kPage, 'f');
  while (::write(fd, page.constData(), page.size()) > 0) {
  }
  const bool full = errno == ENOSPC;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  ::close(fd);
  // Cutting the end off the filler frees its pages: with 50 pages written and pagesFree 2, it
  // shrinks from 204800 to 196608 bytes.
  return full && ::truncate(file.constData(), qMax<off_t>(0, size - pagesFree * kPage)) == 0;
}

void FullDisk::release() { QFile::remove(path(kFiller)); }

QByteArray FullDisk::readBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
