#pragma once
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "foundation/Dictionary.h"

// What tells a file's content apart without reading it: its size, place, and times of change.
struct IniFileStamp {
  bool valid = false;
  qint64 size = 0, device = 0, inode = 0, modified = 0, changed = 0;
  static IniFileStamp of(const QString& path);
  bool operator==(const IniFileStamp& o) const {
    return valid == o.valid && size == o.size && device == o.device && inode == o.inode && modified == o.modified &&
           changed == o.changed;
  }
};

// The program's INI document: bound to one file, it holds the whole content as ordered maps
// (sections, and in each its keys with their values), answers queries and writes the whole
// file back when something changed. It keeps the order of sections and keys as first seen,
// the letter case of names as first stored and the first of any repeated section or key; its
// writes keep no comments, blank lines or text outside sections (Rewrite alone keeps the
// file's lines). A damaged line (a key or a header with a character no text holds) loses that
// line, never the file; a damaged header of a section the file should hold is read as that
// section (KnowSections), another one loses its section. Destruction flushes. It asks and
// shows nothing: a failed write gives false and its reason in FlushFailure.
//
// What the program holds of a file outlives the document: a file that goes while the program
// runs (deleted, or removed with its folder) reads as missing, but its next change starts from
// what the program last read or wrote there, so a write never leaves a settings file holding
// less than the program holds. The program folder,
// once gone, is never made anew by a write: the write fails and says so, and a later one, once
// the folder is back, writes all the program holds.
class clsIniFile {
 public:
  enum { Codepage1200 = 1200, Codepage1251 = 1251 };

  clsIniFile();
  ~clsIniFile();
  clsIniFile(const clsIniFile&) = delete;
  clsIniFile& operator=(const clsIniFile&) = delete;

  // What the program writes, it reads back: the writer and the reader keep to the same two
  // bounds. A value holds at most MaxValueChars characters: a longer one is cut when it is
  // written, and left out when it is read (DroppedValues), so one value the reader cannot take
  // loses that value and not the file. The program's own texts are far shorter (TextLimits; the
  // escapes of IniText at most double them). A file holds at most MaxIniBytes: a write that
  // would make it larger is refused, and a larger file is not read (and never rewritten): no
  // settings file is so large.
  static constexpr int MaxValueChars = 8192;
  static constexpr int MaxNameChars = 256;
  static constexpr qint64 MaxIniBytes = 16 * 1024 * 1024;

  // Binds the document to sFile (1200: UTF-16LE, or UTF-8 when the file is written so, with or
  // without its byte-order mark, or UTF-16BE with its mark; 1251: 8-bit text) and loads it. Binding the
  // same file with the same codepage again keeps the document and its pending changes;
  // another file or codepage flushes the old one first.
  void InitFile(const QString& sFile, int id_Codepage);

  // The sections the file should hold (before InitFile): a header damaged on the disk (a
  // character of its name or a bracket changed, its line break or the one before it) is read as
  // the one of them it can only have been, one the file holds no sound header of.
  void KnowSections(const QStringList& names) { knownSections_ = names; }
  // The keys each of those sections holds, by section (any case): a key line of such a section
  // whose key it does not match is a damaged line (a bit of its key changed on the disk, a line
  // typed by hand): left out as a line with a character no text holds is (UnknownKeys). A section
  // not named here takes every key.
  void KnowKeys(const QHash<QString, QRegularExpression>& keys) { knownKeys_ = keys; }

  // 0 exact, 1 without regard to case (default). Maps keep the method they were made with.
  int CompareMethod() const { return compareMethod_; }
  void setCompareMethod(int CompareMode) { compareMethod_ = CompareMode; }

  // Writes the whole file in one replace when the document changed. False when nothing was to
  // be written or the write failed; a failed write keeps the document changed. A file without
  // write permission is never replaced, whoever runs the program.
  bool Flush();
  // The operator's message for the last failed Flush (empty after a success), and whether it
  // is a critical one.
  QString FlushFailure() const { return flushFailure_; }
  bool FlushFailureCritical() const { return flushFailureCritical_; }
  // The bound file was too large to be read: the document is empty and is never written.
  bool TooLarge() const { return tooLarge_; }
  // The bound file holds no text (random bytes, a foreign format, a wrong encoding throughout:
  // something outside its values that is no text): the document is empty and is never written.
  bool NotText() const { return notText_; }
  // Something that is no file stands in the bound file's place (a folder, a FIFO, a device, or a
  // link to one): it is not read (a FIFO would wait for a writer, a device never end), the
  // document is empty, and no write replaces it.
  bool NotAFile() const { return notAFile_; }
  // The values of the file that were too long to be read, each as "[section] key": the document
  // holds the rest of the file without them.
  QStringList DroppedValues() const { return dropped_; }
  // The values of a file that is text otherwise that held a character no text holds (a control
  // character, a code no text uses, half a surrogate pair), each as "[section] key": left out
  // as the long ones are.
  QStringList NotTextValues() const { return notTextValues_; }
  // The key lines of a known section whose key is none of its own (KnowKeys), each as
  // "[section] key": left out as the values above are.
  QStringList UnknownKeys() const { return unknownKeys_; }
  // Whether key belongs in section by KnowKeys (every key of a section it does not name).
  bool knownKey(const QString& section, const QString& key) const;
  // Writes the file again without the lines that were left out when it was read (values too
  // long or not text, damaged or unknown keys, a damaged header with its section), a mended header in its
  // sound form; every other line stays as it stands (comments, lines without "=", a repeated
  // section). True when written.
  bool Rewrite();
  // Whether the last failed Flush failed because the file would have grown beyond MaxIniBytes.
  bool FlushWouldBeTooLarge() const { return wouldBeTooLarge_; }
  // Flush for a save that must go through, as the match's: when the file would grow beyond
  // MaxIniBytes, room is made. The values of the keys first of sSection stay whatever; the rest
  // of sSection, then the known sections (KnowSections), then the others, each in their order,
  // follow as far as they fit with room left to grow; what does not fit is left out of the
  // document, each named in leftOut as "[section] key" (empty when no room had to be made). True
  // when written.
  bool FlushMakingRoom(const QString& sSection, const QStringList& first, QStringList* leftOut);

  QString ReadParam(const QString& sSection, const QString& sParameter, const QString& vDefault = QString()) const;
  void WriteParam(const QString& sSection, const QString& sParameter, const QString& vData);

  QStringList GetSections() const;
  QStringList GetParamNames(const QString& sSection) const;
  QStringList GetParamValues(const QString& sSection) const;
  bool ExistSection(const QString& sSection) const;
  bool ExistParam(const QString& sSection, const QString& sParameter) const;
  bool ExistData(const QString& sSection, const QString& sData) const;
  QString GetParamNameByData(const QString& sSection, const QString& sData) const;

  bool CreateSection(const QString& sSection);
  void RemoveSectionsAll();  // does not mark the document changed
  bool RemoveSection(const QString& sSection);
  bool RemoveParam(const QString& sSection, const QString& sParameter);

  QString FileName() const { return fileName_; }
  int CountSections() const { return sections_.count(); }
  int CountParams(const QString& sSection) const;
  bool changed() const { return changed_; }

  // The file routines every part of the program uses on their own (see UnicodeFile.h).
  static bool FileExists(const QString& sFile, bool bUseWow64 = false);
  static bool WriteDataToFile(const QString& sFile, const QString& sContents, bool isUnicode, bool bShowWarning);

 private:
  using Section = Dictionary<QString>;

  void InitCodepage(int id_Codepage);
  // Loads the document from the file. A file that is gone (or cannot be read) loads as empty; its
  // first change takes what the program last read there or wrote first (TakeHeld).
  void LoadFile();
  void TakeHeld();
  // The file's sections into the document; false when there was no file to read as text. A
  // settings file is parsed once while it stays as the program read or wrote it: every later
  // binding takes that document (a read of one key costs a look at the file's stamp).
  bool ReadFile();
  bool ParseText(const QString& text);
  QString readAs() const;
  bool takeParsed(const IniFileStamp& stamp);
  void keepParsed(const IniFileStamp& stamp, const QByteArray& bytes);
  // After a write of text: the document is kept as the file's when the file reads back as it is.
  void keepWritten(const QString& text);
  bool readsBackAsIs() const;
  void markChanged() {
    changed_ = true;
    flushFailed_ = false;
  }
  bool knownSection(const QString& name) const;
  // The known section a damaged header line (trimmed) names, or a line that is no header (without
  // "=") was the header of; "" when none.
  QString mendedHeader(const QString& line, bool header, const QSet<QString>& present) const;
  QString composeText() const;
  // Writes text as the whole file, with every check of Flush.
  bool writeText(const QString& text);
  // The size in bytes of a file of chars characters.
  qint64 textBytes(qint64 chars) const { return chars * (unicode_ ? 2 : 1) + 2; }
  void flushUnlessFailed();
  const Section* section(const QString& name) const { return sections_.find(name); }
  // The first key of the section whose value equals sData under the compare method.
  const QString* keyByData(const QString& sSection, const QString& sData) const;

  bool changed_ = false;
  bool flushFailed_ = false;  // the last flush failed and nothing changed since
  bool tooLarge_ = false;
  bool wouldBeTooLarge_ = false;
  QString keptText_;  // the file's text without the lines left out when read; empty when none was
  bool notText_ = false;
  bool notAFile_ = false;
  QStringList dropped_;
  QStringList notTextValues_;
  QStringList unknownKeys_;
  bool heldUnread_ = false;  // the file is gone or unreadable, and the program holds what it had
  bool fromHeld_ = false;    // the document holds that: the file does not
  QString flushFailure_;
  bool flushFailureCritical_ = false;
  bool unicode_ = false;
  QString fileName_;
  int codepage_ = 0;
  int compareMethod_ = 1;
  QStringList knownSections_;
  QHash<QString, QRegularExpression> knownKeys_;  // by section, case-folded
  Dictionary<Section> sections_{1};
};
