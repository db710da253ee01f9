#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class clsIniFile;

// The three operations through which the whole program touches its INI files and writes its
// generated pages. Each call uses a fresh INI document, so nothing is cached between calls.
// Files are UTF-16LE with a byte-order mark.
namespace modINI {

// The value of [section] key of file; "" when the file, the section or the key is missing.
QString ReadINI(const QString& file, const QString& section, const QString& key);
// Writes [section] key=value into file (created when missing); the file is rewritten only when
// the value is new or differs. False when the write failed (the operator was warned).
bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value);
// Writes several keys of one section in one replace of the whole file, so the file holds either
// all of them or none. A file that would grow beyond what the reader takes makes room for them:
// kept as it was (file + ".left-out", numbered), it loses what does not fit of its other values
// (clsIniFile::FlushMakingRoom), and the operator is told without a box (Notice). False when the
// write failed: the operator is told once without a box (a run of failed writes to the file is
// told once, until one goes through), or, when failure is given, the message goes there instead.
bool WriteINIValues(const QString& file, const QString& section, const QList<QPair<QString, QString>>& values,
                    QString* failure = nullptr);
// A settings file that cannot be one, far too large, holding no text, or no file at all (a folder, a
// FIFO, a device, a link to one) is moved aside (to file + ".too-large", ".not-text" or
// ".not-a-file", numbered), so the program starts on defaults and the file is kept as it was. aside gets the new name, or the empty text when the file could not be moved (it is
// then left unread and unwritten).
enum class Unreadable { No, TooLarge, NotText, NotAFile };
Unreadable SetAsideUnreadable(const QString& file, QString* aside);
// A settings file with values the reader could not take loses those values, not the file: too
// long to be read (clsIniFile::DroppedValues: a file of an earlier version), or holding a
// character no text holds in a file that is text otherwise (clsIniFile::NotTextValues: an edit
// by hand; a damaged key or header), or with a key none of the program's writers writes in a
// section of its own (clsIniFile::UnknownKeys: a key damaged into another that is still text).
// The file is kept as it was (file + ".unread-values",
// numbered, in kept, empty when it could not be) and written again without those lines. The keys left out, each as "[section] key"; none
// when the file has no such value.
struct UnreadValues {
  QStringList tooLong, notText, unknown;  // unknown: keys none of the program's writers writes there
  bool isEmpty() const { return tooLong.isEmpty() && notText.isEmpty() && unknown.isEmpty(); }
};
UnreadValues DropUnreadValues(const QString& file, QString* kept);
// SetAsideUnreadable, and the message that tells the operator what the file was, where it went
// and that the program goes on with defaults, in the words lang gives for each text key (the
// language table's, or English where a program has none); or else DropUnreadValues, and the
// message that names the keys left out, why, and where the file as it was is kept. "" when
// there is nothing to tell. What is set aside or kept takes the first free name of
// UnicodeFile::FreeNumberedName: one kept at an earlier start is never replaced.
using LangLookup = std::function<QString(const char* key, const QString& english, const QString& value)>;
// leftOut (when given) gets the keys the file lost, each as "[section] key", or "*" when the whole
// file was set aside.
QString SetAsideUnreadableMessage(const QString& file, const LangLookup& lang, QStringList* leftOut = nullptr);
// Whether file lost a line of section (or the whole file) when SetAsideUnreadableMessage read it at
// this start: a key missing from that section may be one of them.
bool LostLinesOf(const QString& file, const QString& section);
// SetAsideUnreadableMessage told as a Notice: no box to answer, so a start never waits on it
// (after an unattended restart nobody may be there to answer).
void SetAsideUnreadableTold(const QString& file, const LangLookup& lang, QStringList* leftOut = nullptr);
// Writes a whole text file. True when the file was written.
bool WriteTextFile(const QString& file, const QString& contents);

// The program-wide unbound document, for FileExists before a picture, media or list file is used.
clsIniFile& SharedIniFile();

// A text of several lines in one INI value. A line break (CRLF) is stored as "¨", as the files
// have always held it. IniText also escapes, with a backslash, what a "¨" alone cannot tell apart
// or the file would lose: a "¨" of the text (backslash "¨"), a lone LF (backslash "n") or CR
// (backslash "r"), a blank at either end of the value (backslash "s") and the backslash itself
// (two of them), so the text comes back character for character. A section holding such values
// holds ExactTextsKey=1 as well, written with them; without it (a file written before) every "¨"
// reads as a line break and a backslash as itself, as such a file always read.
QString IniText(const QString& text);
QString FromIniText(const QString& value, bool exact);
inline const QString ExactTextsKey = QStringLiteral("Exact Texts");

// One section of an INI file as it is now, read in one go: its values (key names compared
// without regard to case, "" for a missing key), and its texts as IniText wrote them or, in a
// section without ExactTextsKey, as they were written before.
class IniSection {
 public:
  IniSection(const QString& file, const QString& section);
  QString value(const QString& key) const;
  QString text(const QString& key) const;
  // Whether the section holds the key (a damaged line left out of the file holds none).
  bool has(const QString& key) const { return values_.contains(key.toLower()); }

 private:
  QString file_, section_;
  QHash<QString, QString> values_;
  bool exact_ = false;
};

// The program's INI files in the program folder.
QString OpenIniPath();     // kx_open.ini
QString PenaltyIniPath();  // kx_penalty.ini

}  // namespace modINI
