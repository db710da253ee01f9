/*
 * Works out the program's folder, builds paths inside it and creates it; nothing is cached, so
 * each call reads the environment afresh.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace platform {

QString programFolder() {
  const QString home = qEnvironmentVariable("KEXORA_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(home);
  // Qt can tell the executable's folder only once the application object exists; before that the
  // working directory stands in.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString programPath(const QString& relative) {
  return programFolder() + QLatin1Char('/') + relative;
}

bool makeProgramFolder(QString* why) {
  const QString folder = programFolder();
  const QFileInfo info(folder);
  if (info.isDir()) return true;
  // exists() follows links, so a dangling link is caught only by isSymLink().
  if (info.exists() || info.isSymLink()) {
    if (why) *why = QStringLiteral("something that is no folder stands in its place");
    return false;
  }
  // Cleared so that an older failure's code is not reported as the reason.
  errno = 0;
  if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) return true;
  if (why) *why = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("it could not be made");
  return false;
}

}  // namespace platform
