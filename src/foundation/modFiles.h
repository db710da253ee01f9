#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Whole-text reads of the ANSI page templates and the open-file dialogs of the media panels.
namespace modFiles {

// The whole file decoded from the ANSI code page (Windows-1252), without looking for a mark.
// A missing or unreadable file sets Err 53, gives "" and *ok false.
QString ReadTextFile(const QString& path, bool* ok = nullptr);

// The open-file dialogs. pattern: extensions as "*.mp4;*.avi" or the system's form
// "NAME(*.mp4;*.avi)|*.mp4;*.avi" (Dialogs::FileFilter), matched without regard to letter case.
// The chosen path, "" when cancelled.
QString ShowOpenW(QWidget* owner, const QString& pattern, const QString& initialFolder);
// Several files: their full paths in the order chosen, none when cancelled. Starts in the folder
// the last ShowOpenW was given.
QStringList ShowOpenMultiW(QWidget* owner, const QString& pattern);

// The file buffer of the classic dialogs, for a caller that stores that form: one path gives
// the path; several give the folder, then each file name, each preceded by a NUL; then two
// NULs. No path gives two NULs.
QString FileBuffer(const QStringList& paths);
// Cuts the buffer before its first two consecutive NULs (the caller's text too) and returns it;
// split the result at NUL: one piece is a path, several are the folder and the names.
QString DecodeFileBuffer(QString& buffer);

}  // namespace modFiles
