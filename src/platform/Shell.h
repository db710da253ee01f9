#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// Hands files and folders to the desktop: the desktop's own program opens them. No command
// line is ever built from a path.
namespace Shell {

// Opens the folder that holds path in the desktop's file manager. False when the path is
// empty or the desktop refused (Err holds why).
bool ShowInFolder(const QString& path);

// Opens an address (a web page, a file) with the desktop's program for it. False when the desktop
// refused.
bool Open(const QUrl& url);

// Tests replace the desktop with their own opener; an empty function puts the desktop back.
void setOpener(std::function<bool(const QUrl&)> opener);

}  // namespace Shell
