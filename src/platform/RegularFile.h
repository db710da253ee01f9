#pragma once
#include <QFile>
#include <QString>

namespace platform {

// Opens file (by its file name) for reading when it is a regular file, after links, or one of
// Qt's resources. Anything else in a file's place (a FIFO, a device, a socket, a folder) is
// refused at once: opening a FIFO waits until a writer comes, and reading a device may never
// end, so a reader would hold the program. False, with the reason in failure when given.
bool openRegularFile(QFile& file, QString* failure = nullptr);

}  // namespace platform
