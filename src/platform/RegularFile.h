#pragma once
#include <QFile>
#include <QString>

namespace platform {

// Opens file (by its file name) for reading when it is a regular file, after links, or one of
// Qt's resources. Anything else in a file's place (a FIFO, a device, a socket, a folder) is
// refused at once: opening a FIFO waits until a writer comes, and reading a device may never
// end, so a reader would hold the program. False, with the reason in failure when given.
bool openRegularFile(QFile& file, QString* failure = nullptr);

// Whether path names a file the program may hand on to be read, checked as openRegularFile
// checks it: the one check for every path that reaches a board page, a picture control or the
// media player, which open the file themselves (the web engine on a thread of its own, which a
// FIFO would hold until the program's end, and which reads a device such as /dev/zero without
// end). What fails it is shown as a missing picture; something in a file's place that is no
// file is told once per run on the standard error (a missing file is not).
bool isRegularFile(const QString& path);

// Whether something that is no plain file stands at path itself, links not followed (a folder, a
// link, a FIFO, a device, a socket): false for a plain file or nothing. For the places the
// programs keep a file of their own, such as their locks, which QLockFile would read as another
// copy's lock (a folder, a link), wait on (a FIFO) or read without end (a device).
bool noPlainFileAt(const QString& path);

}  // namespace platform
