/*
 * Creates the folder and mounts over it on construction, recording either success or a reason,
 * which decides whether destruction unmounts.
 */
#include "support/CoarseTimesFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

CoarseTimesFolder::CoarseTimesFolder(const QString& folder) : folder_(folder) {
  // The mount point must exist first; the folder is left behind even when mounting fails.
  QDir().mkpath(folder_);
  if (::geteuid() != 0) {
    skipReason_ = QStringLiteral("a folder of coarse file times needs a ramfs of its own, and only root may mount one");
    return;
  }
  if (::mount("ramfs", QFile::encodeName(folder_).constData(), "ramfs", 0, "mode=0755") != 0) {
    skipReason_ = QStringLiteral("mounting a ramfs was refused: ") + QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  mounted_ = true;
}

CoarseTimesFolder::~CoarseTimesFolder() {
  // MNT_DETACH lets the unmount succeed while files in it are still open, where a plain one fails
  // with EBUSY.
  if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}
