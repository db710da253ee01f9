#include "support/CannotWrite.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

void asUserWhoCannotWrite(const QString& path, const std::function<void()>& fn) {
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  if (::geteuid() != 0) {
    fn();
    return;
  }
  // Open to the group too: root's groups stay those of the process, and the group's bits count
  // before the others'.
  const QString folder = QFileInfo(path).absolutePath();
  const QFile::Permissions was = QFile::permissions(folder);
  ASSERT_TRUE(QFile::setPermissions(folder, was | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::seteuid(kNobody), 0);
  fn();
  ASSERT_EQ(::seteuid(0), 0);
  QFile::setPermissions(folder, was);
}
