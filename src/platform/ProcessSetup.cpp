#include "platform/ProcessSetup.h"

#include <QDir>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace platform {

void keepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free number is taken, so this lands on fd while the lower ones are open.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

void boundMemoryArenas() {
  if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
}

void releaseFreeMemory() { malloc_trim(0); }

bool hasGpuDevice() {
  return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
}

QByteArray webEngineFlags(const QByteArray& operatorFlags) {
  // The engine takes one --js-flags; an operator's own stands, and the pages then collect as
  // the engine decides.
  for (const QByteArray& flag : operatorFlags.split(' '))
    if (flag == "--js-flags" || flag.startsWith("--js-flags=")) return operatorFlags;
  const QByteArray ours = "--js-flags=--expose-gc";
  const QByteArray theirs = operatorFlags.trimmed();
  return theirs.isEmpty() ? ours : theirs + ' ' + ours;
}

void addWebEngineFlags() {
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", webEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

void allowWebEngineAsRoot() {
  if (::geteuid() != 0 || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) return;
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  std::fputs("Running as root: the web engine's sandbox is off (QTWEBENGINE_DISABLE_SANDBOX=1). "
             "Run the program as an ordinary user to keep it on.\n",
             stderr);
}

}  // namespace platform
