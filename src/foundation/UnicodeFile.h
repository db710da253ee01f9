#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole-file access for the INI document, the generated pages and every caller that tests a
// file before using it. Files are written as UTF-16LE with a byte-order mark (or as 8-bit
// text when asked). Nothing here throws or asks anything, except the one optional warning of
// WriteDataToFile; failures give false or the empty text and leave their cause in Err.
namespace UnicodeFile {

// Files larger than this read as empty.
constexpr qint64 MaxReadBytes = 157286400;

// True for an existing file that is not a folder. Paths of three characters or fewer are
// never files.
bool FileExists(const QString& sFile);
// True for an existing folder; surrounding spaces are ignored.
bool FolderExists(const QString& folder);
// The text before the last "/", empty when there is none.
QString GetParentFolder(const QString& path);
// Makes every missing folder of path (of its folder when isFilePath). Relative paths are made
// under the current folder.
bool CreateFolderPath(const QString& path, bool isFilePath);
// Whether the disk that holds path has (almost) no room left, so that a failed write there is
// best explained by a full disk.
bool DiskFull(const QString& path);
// The first of base, base + ".2", base + ".3" ... base + ".99" that names nothing (no file, no
// link), for a file set aside or kept beside the one in use: one set aside before is never
// replaced. Empty when every name is taken.
QString FreeNumberedName(const QString& base);
// Whether the file can be opened for reading and writing; a missing file is created empty.
bool CheckAccessWrite(const QString& path);

// The whole file as text: UTF-16LE (a leading FF FE is dropped, a file without it is read the
// same) or, without isUnicode, 8-bit Windows-1251 text (a leading UTF-8 mark is dropped).
// Empty for a missing, empty or too large file.
QString ReadFileContents(const QString& path, bool isUnicode);
// ReadFileContents split at LF with every CR removed; an empty text gives an empty list.
QStringList ReadFileToArray(const QString& path, bool isUnicode);

// Replaces the file by sContents: UTF-16LE with FF FE, or 8-bit system text (Windows-1252)
// without a mark. The new content goes to a temporary file in the same folder that then takes
// the old file's place, so a failed write leaves the old file as it was. The new file keeps
// the old one's permissions, except generated pages (a path with "htm" after its first
// character), which stay writable. A symbolic link in the file's place is replaced by the new
// file, never written through, so a save never reaches outside the file's folder. With bShowWarning a failure shows the settings-file
// warning. True when the file now holds the text.
bool WriteDataToFile(const QString& sFile, const QString& sContents, bool isUnicode, bool bShowWarning);

// Whether sFile is a generated page (a path with "htm" after its first character), writable, that
// holds these bytes already: it is not written again, so on a full disk (or in a folder that can
// no longer be written) the board it shows still comes on.
bool IsUnchangedPage(const QString& sFile, const QByteArray& bytes);

// WriteDataToFile's replace for bytes the caller has encoded: the same temporary file, checks,
// permissions and links, without a warning.
bool WriteBytesToFile(const QString& sFile, const QByteArray& bytes);

// Whether decoded text can be a text file the program reads (settings, lists): no character a
// text editor or the program would not write (control characters other than tab, line breaks
// and the lists' U+001A, unpaired surrogates, private-use or unassigned code points). Random
// bytes decode to such characters within a few of them.
bool LooksLikeText(QStringView text);
// The text without the characters LooksLikeText refuses: what a file is given to hold, so that
// the program can always read back what it wrote.
QString WithoutNonText(const QString& text);
// The one rule for a value that an operator types or a phone sends into the program: text a
// settings file can hold (LooksLikeText) with no control character but tab, CR and LF (so not
// the lists' U+001A, which no board shows as a character either) and no invisible format
// character that reorders or hides the text around it (bidirectional overrides and isolates,
// U+FEFF; the joiners stay). The remote control refuses a
// value that breaks it; the match panel's fields drop such characters from what is typed,
// pasted or written into them.
bool IsFieldText(const QString& text);
QString FieldText(const QString& text);
// Why IsFieldText refuses a text: the kind of its first character that breaks the rule (refused
// gets that character), or None.
enum class FieldFault {
  None,
  Control,      // a control character (NUL, U+001A...)
  Format,       // an invisible character that reorders or hides the text around it
  NoCharacter,  // a private-use or unassigned code point, or half a surrogate pair
};
FieldFault FieldTextFault(QStringView text, char32_t* refused = nullptr);

// Text <-> bytes of the file formats.
QByteArray toUtf16LE(const QString& text);              // without a byte-order mark
QString fromUtf16LE(const char* bytes, qsizetype size);  // an odd last byte is ignored
QString fromCodepage(const QByteArray& bytes, const char* codepage);  // e.g. "windows-1252"
QByteArray toCodepage(const QString& text, const char* codepage);

}  // namespace UnicodeFile
