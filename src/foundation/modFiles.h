#pragma once
#include <QString>

class QWidget;

// Whole-text reads of the ANSI page templates and the open-file dialogs of the media panels.
namespace modFiles {

// The whole file decoded from the ANSI code page (Windows-1252), without looking for a mark.
// A missing or unreadable file sets Err 53, gives "" and *ok false.
QString ReadTextFile(const QString& path, bool* ok = nullptr);

// The open-file dialogs return a file buffer as the program's callers expect it: the chosen
// path followed by NUL characters, or NULs only when cancelled (the first character is NUL).
// pattern: extensions as "*.mp4;*.avi", matched without regard to letter case.
QString ShowOpenW(QWidget* owner, const QString& pattern, const QString& initialFolder);
// Several files: one file gives its full path; several give the folder, then each file name,
// each preceded by a NUL, then two NULs. Starts in the folder the last ShowOpenW was given.
QString ShowOpenMultiW(QWidget* owner, const QString& pattern);
// Cuts the buffer before its first two consecutive NULs (the caller's text too) and returns it;
// split the result at NUL: one piece is a path, several are the folder and the names.
QString DecodeFileBuffer(QString& buffer);

// The dialog filter for a pattern: "Medias (*.mp4 *.avi)"; the dialog ignores letter case.
QString MediaFilter(const QString& pattern);

}  // namespace modFiles
