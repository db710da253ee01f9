#pragma once
#include <QString>

namespace platform {

// The program folder: where kx6.db, kx_open.ini, the list files and kx_common live.
// It is the folder of the executable unless the environment variable KEXORA_HOME names another.
QString programFolder();

// programFolder() + "/" + relative, with '/' as separator.
QString programPath(const QString& relative);

// Makes the program folder (and the folders above it) when it does not exist yet; true when it
// is a folder then. False with the reason in why when something else stands in its place or the
// system refuses to make it.
bool makeProgramFolder(QString* why = nullptr);

}  // namespace platform
