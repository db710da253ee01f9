/*
 * Sends URLs to a replaceable opener, or to the desktop while none is set.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "platform/Err.h"

namespace Shell {

namespace {
std::function<bool(const QUrl&)>& opener() {
  static std::function<bool(const QUrl&)> fn;
  return fn;
}
}  // namespace

void setOpener(std::function<bool(const QUrl&)> fn) { opener() = std::move(fn); }

bool Open(const QUrl& url) { return opener() ? opener()(url) : QDesktopServices::openUrl(url); }

bool ShowInFolder(const QString& path) {
  if (path.trimmed().isEmpty()) {
    Err::set(53, QStringLiteral("File not found"));
    return false;
  }
  // Only the path's text is used: "/a/b.txt" opens "/a" whether or not b.txt exists, and a
  // relative path starts from the working directory.
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
  const bool ok = Open(folder);
  if (!ok) Err::set(5, QStringLiteral("The desktop could not open ") + folder.toLocalFile());
  return ok;
}

}  // namespace Shell
