#pragma once
#include <QString>

namespace platform {

// The program folder: where kx6.db, kx_open.ini, the list files and kx_common live.
// It is the folder of the executable unless the environment variable KEXORA_HOME names another.
QString programFolder();

// programFolder() + "/" + relative, with '/' as separator.
QString programPath(const QString& relative);

}  // namespace platform
