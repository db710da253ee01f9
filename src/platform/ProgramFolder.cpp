#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString programFolder() {
  const QString home = qEnvironmentVariable("KEXORA_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(home);
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString programPath(const QString& relative) {
  return programFolder() + QLatin1Char('/') + relative;
}

}  // namespace platform
