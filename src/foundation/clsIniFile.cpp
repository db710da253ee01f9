#include "foundation/clsIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include "foundation/LangSource.h"
#include "foundation/UnicodeFile.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/TextLimits.h"

static_assert(clsIniFile::MaxValueChars >= 2 * TextLimits::EventHistory && clsIniFile::MaxValueChars >= 2 * TextLimits::Paragraph &&
                  clsIniFile::MaxValueChars >= TextLimits::ListCell,
              "a settings value holds every text the program keeps, escaped, and every path");

namespace {

// Only the space character counts as surrounding blank in INI lines; tabs stay.
QString trimSpaces(const QString& s) {
  qsizetype begin = 0, end = s.size();
  while (begin < end && s[begin] == u' ') ++begin;
  while (end > begin && s[end - 1] == u' ') --end;
  return s.mid(begin, end - begin);
}

bool sameText(const QString& a, const QString& b, int compareMethod) {
  return QString::compare(a, b, compareMethod == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

void warn(const QString& text, int icon) { Dialogs::msgBox(text, Dialogs::vbOKOnly | icon, " "); }

// What the program holds of each settings file: what it last read there or wrote. A file that
// has gone (removed with its folder, deleted while the program runs) or can no longer be read
// still reads as missing, but the next change of it starts from what the program held, so the
// save writes all of that back with the change: a save never leaves a settings file holding less
// than the program holds.
QHash<QString, Dictionary<Dictionary<QString>>>& heldFiles() {
  static QHash<QString, Dictionary<Dictionary<QString>>> files;
  return files;
}

// Whether folder is the program folder or lies inside it.
bool inProgramFolder(const QString& folder) {
  const QString program = platform::programFolder();
  return folder == program || folder.startsWith(program + QLatin1Char('/'));
}

// The text of a settings file written as UTF-16LE (the program's own form, with or without its
// mark), as UTF-16BE with its mark, or as UTF-8 (with or without its mark, as an editor may
// save it); 8-bit text that is no UTF-8 is read as Windows-1252. False when the bytes cannot be
// decoded in the form their mark names. Whether the text has a settings file's shape is the
// reader's to judge, line by line.
bool decodeIniBytes(const QByteArray& bytes, QString* text) {
  const auto decode = [&](QStringConverter::Encoding encoding, qsizetype skip) {
    QByteArrayView view = QByteArrayView(bytes).sliced(skip);
    // A last odd byte of UTF-16 text (a write cut short) is passed over, as it always was.
    if (encoding != QStringConverter::Utf8 && view.size() % 2) view = view.first(view.size() - 1);
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    *text = decoder(view);
    return !decoder.hasError();
  };
  if (bytes.startsWith("\xFF\xFE")) return decode(QStringConverter::Utf16LE, 2);
  if (bytes.startsWith("\xFE\xFF")) return decode(QStringConverter::Utf16BE, 2);
  if (bytes.startsWith("\xEF\xBB\xBF")) return decode(QStringConverter::Utf8, 3);
  // Text in UTF-16 holds zero bytes (the high byte of every Latin character); UTF-8 text never.
  if (bytes.contains('\0')) return decode(QStringConverter::Utf16LE, 0);
  if (decode(QStringConverter::Utf8, 0)) return true;
  *text = UnicodeFile::fromCodepage(bytes, "windows-1252");
  return true;
}

// The shape of a settings file, line by line: everything outside the values (the headers, the
// keys, a line of anything else, text before the first header) is text; only a value may hold
// a character no text holds (a stray control character, a code no text uses), and that value
// alone is left out when it is read. Comments are not read and not judged. Random bytes, a
// binary or a file read in the wrong encoding throughout fail this on their first lines; a
// settings file with one damaged value does not.
bool textOutsideValue(QStringView line) {
  if (line.startsWith(u';')) return true;
  qsizetype begin = 0;
  while (begin < line.size() && line[begin] == u' ') ++begin;
  // A header is judged whole, whatever it holds.
  const qsizetype eq = line.sliced(begin).startsWith(u'[') ? -1 : line.indexOf(u'=');
  return UnicodeFile::LooksLikeText(eq < 0 ? line : line.first(eq));
}

bool hasSettingsShape(const QString& text) {
  for (qsizetype pos = 0; pos < text.size();) {
    qsizetype end = text.indexOf(u'\n', pos);
    if (end < 0) end = text.size();
    if (!textOutsideValue(QStringView(text).sliced(pos, end - pos))) return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

clsIniFile::clsIniFile() = default;

clsIniFile::~clsIniFile() { flushUnlessFailed(); }

// Releasing or rebinding the document writes pending changes, but does not try again a flush
// that just failed: the operator saw its warning already.
void clsIniFile::flushUnlessFailed() {
  if (!flushFailed_) Flush();
}

void clsIniFile::InitFile(const QString& sFile, int id_Codepage) {
  // Linux file names are case-sensitive, so "the same file" means the same path exactly.
  if (!fileName_.isEmpty()) {
    if (sFile == fileName_ && id_Codepage == codepage_) return;
    flushUnlessFailed();
    // The old document goes; changes a failed flush kept belong to the old file.
    sections_ = Dictionary<Section>(compareMethod_);
    changed_ = flushFailed_ = false;
  }
  fileName_ = sFile;
  tooLarge_ = notText_ = fromHeld_ = heldUnread_ = false;
  dropped_.clear();
  notTextValues_.clear();
  if (fileName_.isEmpty()) return;
  InitCodepage(id_Codepage);
  LoadFile();
}

void clsIniFile::InitCodepage(int id_Codepage) {
  if (id_Codepage == Codepage1200 || id_Codepage == Codepage1251) {
    codepage_ = id_Codepage;
    unicode_ = id_Codepage == Codepage1200;
  } else {
    warn(LangSource::message("Msg_Incorrect_Codepage", "Incorrect codepage!"), 0);
  }
}

void clsIniFile::LoadFile() {
  const bool read = ReadFile();
  // A file that is not the program's to rewrite is left as it is, and is set aside at the start:
  // what the program held of it is no more (it starts on defaults).
  if (tooLarge_ || notText_) {
    heldFiles().remove(fileName_);
    return;
  }
  if (read) heldFiles().insert(fileName_, sections_);
  else heldUnread_ = heldFiles().contains(fileName_);  // gone, or no longer readable
}

void clsIniFile::TakeHeld() {
  if (!heldUnread_) return;
  heldUnread_ = false;
  const auto held = heldFiles().constFind(fileName_);
  if (held == heldFiles().constEnd()) return;
  // What the program held comes first; what this document has made of the missing file since,
  // on top of it.
  Dictionary<Section> merged = *held;
  for (const auto& [name, keys] : sections_.items()) {
    if (!merged.contains(name)) merged.add(name, Section(compareMethod_));
    Section& into = *merged.find(name);
    for (const auto& [key, value] : keys.items()) {
      if (QString* stored = into.find(key)) *stored = value;
      else into.add(key, value);
    }
  }
  sections_ = std::move(merged);
  fromHeld_ = true;
}

bool clsIniFile::ReadFile() {
  if (!FileExists(fileName_)) return false;
  QString text;
  {
    QFile f(fileName_);
    if (f.size() > MaxIniBytes) {
      tooLarge_ = true;
      return false;
    }
    if (!platform::openRegularFile(f)) return false;
    const QByteArray bytes = f.read(MaxIniBytes + 1);
    if (!unicode_) {
      text = UnicodeFile::ReadFileContents(fileName_, false);
    } else if (!decodeIniBytes(bytes, &text) || !hasSettingsShape(text)) {
      // Whatever this file is, it is not the program's to rewrite.
      notText_ = true;
      return false;
    }
  }
  // The lines are taken from the text one by one (LF ends a line, every CR is dropped), so a
  // line far longer than any value is passed over without a copy of it.
  qsizetype pos = 0;
  const auto nextLine = [&text, &pos](QStringView* line) {
    if (text.isEmpty() || pos > text.size()) return false;
    qsizetype end = text.indexOf(u'\n', pos);
    if (end < 0) end = text.size();
    *line = QStringView(text).sliced(pos, end - pos);
    pos = end + 1;
    return true;
  };
  // The longest line that can hold a key and a value the reader takes.
  constexpr qsizetype kLongestLine = MaxNameChars + MaxValueChars + 64;
  const auto plain = [](QStringView line) { return line.toString().remove(u'\r'); };
  QStringView raw;
  bool more = nextLine(&raw);
  while (more) {
    // A line too long to be a header names no section the program writes.
    if (raw.size() > kLongestLine) {
      more = nextLine(&raw);
      continue;
    }
    // A header of a section: a line that begins with "[" once its blanks are off.
    const QString header = trimSpaces(plain(raw));
    more = nextLine(&raw);
    // A lone "[" names nothing and is passed over.
    if (!header.startsWith(u'[') || header.size() < 2) continue;
    const QString name = header.mid(1, header.size() - 2);
    if (sections_.contains(name)) continue;  // a repeated section is skipped with its lines
    sections_.add(name, Section(compareMethod_));
    Section& keys = *sections_.find(name);
    for (; more; more = nextLine(&raw)) {
      if (raw.startsWith(u'[')) break;
      if (raw.startsWith(u';')) continue;
      const qsizetype eq = raw.indexOf(u'=');
      if (eq < 0) continue;
      if (raw.size() > kLongestLine || eq > MaxNameChars) {
        // A value (or a name) too long to be a settings value: that value is left out, the rest
        // of the file is read.
        dropped_ << QStringLiteral("[%1] %2").arg(name, TextLimits::cut(trimSpaces(plain(raw.first(qMin(eq, qsizetype(64))))), 64));
        continue;
      }
      const QString line = plain(raw);
      const qsizetype at = line.indexOf(u'=');
      const QString key = trimSpaces(line.left(at)), value = trimSpaces(line.mid(at + 1));
      if (value.size() > MaxValueChars || key.size() > MaxNameChars) {
        dropped_ << QStringLiteral("[%1] %2").arg(name, TextLimits::cut(key, 64));
        continue;
      }
      // A value with a character no text holds (the file has the shape of a settings file
      // otherwise): that value is left out, as no writer of the program would have written it.
      if (unicode_ && !UnicodeFile::LooksLikeText(value)) {
        notTextValues_ << QStringLiteral("[%1] %2").arg(name, TextLimits::cut(key, 64));
        continue;
      }
      keys.add(key, value);  // the first key wins
    }
  }
  return true;
}

bool clsIniFile::Rewrite() {
  if (tooLarge_ || notText_ || fileName_.isEmpty()) return false;
  markChanged();
  return Flush();
}

bool clsIniFile::Flush() {
  if (!changed_) return false;
  const auto fail = [this](const QString& text, bool critical) {
    flushFailure_ = text;
    flushFailureCritical_ = critical;
    flushFailed_ = true;
    return false;
  };
  const QString writeAccess = LangSource::message(
      "Msg_Ini_No_Write_Access",
      "The value could not be written to the settings file '@'. Please verify that write access is allowed to that file.",
      fileName_);
  if (tooLarge_)
    return fail(LangSource::message("Msg_Ini_Too_Large_Unchanged",
                                    "The settings file '@' is too large to be a settings file. It was not changed.", fileName_),
                true);
  if (notText_)
    return fail(LangSource::message("Msg_Ini_Not_Text_Unchanged", "The settings file '@' is not a text file. It was not changed.",
                                    fileName_),
                true);
  const QString folder = UnicodeFile::GetParentFolder(fileName_);
  // The program folder is never made anew: gone from under the running program (removed,
  // renamed, its disk taken away), it would come back holding nothing of the program but this
  // one file. The program keeps what it holds and writes it once the folder is back.
  if (!folder.isEmpty() && !UnicodeFile::FolderExists(folder) && inProgramFolder(folder) &&
      !UnicodeFile::FolderExists(platform::programFolder()))
    return fail(LangSource::message("Msg_Program_Folder_Gone",
                                    "The program folder @ is gone (removed, renamed, or its disk taken away): "
                                    "nothing can be saved. The program keeps the match and its settings and saves "
                                    "them as soon as the folder is back. Put it back before the program ends.",
                                    platform::programFolder()),
                true);
  if (!folder.isEmpty() && !UnicodeFile::FolderExists(folder) && !UnicodeFile::CreateFolderPath(folder, false))
    return fail(LangSource::message("Msg_Folder_Not_Created",
                                    "Could not create folder '@'. Please verify that write access is allowed to this location.",
                                    folder),
                true);
  // A settings file made read-only stays as it is, also for a user whom the system would let
  // replace it. A link in its place is replaced by the save and is not opened here: that would
  // make the file it points at.
  const bool exists = QFile::exists(fileName_);
  const bool link = QFileInfo(fileName_).isSymLink();
  if (!link && ((exists && !(QFile::permissions(fileName_) & QFile::WriteOwner)) || !UnicodeFile::CheckAccessWrite(fileName_)))
    return fail(writeAccess, false);
  const QString text = composeText();
  // No write makes a file the next start would not read: the old file stays as it was.
  if (qint64(text.size()) * (unicode_ ? 2 : 1) + 2 > MaxIniBytes)
    return fail(LangSource::message("Msg_Ini_Would_Be_Too_Large",
                                    "The settings file '@' would grow too large to be read again. It was not changed.",
                                    fileName_),
                true);
  const bool written = WriteDataToFile(fileName_, text, unicode_, false);
  // A failed write keeps the changes pending, so the next flush tries again.
  changed_ = !written;
  flushFailed_ = !written;
  // The system's reason follows (a full disk is no matter of write access); the old file is
  // left as it was. The message leaves the file's text out: it holds the remote control's PIN.
  if (!written) return fail(writeAccess + "\n" + Err::description(), true);
  heldFiles().insert(fileName_, sections_);
  fromHeld_ = false;
  flushFailure_.clear();
  flushFailureCritical_ = false;
  return true;
}

QString clsIniFile::composeText() const {
  QString text;
  for (const auto& [name, keys] : sections_.items()) {
    text += '[' + name + "]\r\n";
    for (const auto& [key, value] : keys.items()) text += key + '=' + value + "\r\n";
    text += "\r\n";
  }
  return text;
}

QString clsIniFile::ReadParam(const QString& sSection, const QString& sParameter, const QString& vDefault) const {
  const Section* s = section(sSection);
  const QString* value = s ? s->find(sParameter) : nullptr;
  return value ? *value : vDefault;
}

void clsIniFile::WriteParam(const QString& sSection, const QString& sParameter, const QString& rawData) {
  // A value is one line: a line break inside would start a key of its own when the file is read
  // again, and a character the reader refuses would make the whole file unreadable. Line breaks
  // become "¨", as callers that store several lines write them; such characters are dropped.
  QString vData = UnicodeFile::WithoutNonText(rawData);
  vData.replace(QLatin1String("\r\n"), QString(QChar(0x00A8)));
  vData.replace(u'\r', QChar(0x00A8));
  vData.replace(u'\n', QChar(0x00A8));
  // Nor is a value longer than the reader takes: every text the program keeps is far shorter,
  // so only what escaped its bound is cut here.
  vData = TextLimits::cut(vData, MaxValueChars);
  TakeHeld();
  Section* s = sections_.find(sSection);
  if (!s) {
    sections_.add(sSection, Section(compareMethod_));
    s = sections_.find(sSection);
  }
  QString* value = s->find(sParameter);
  if (!value) {
    s->add(sParameter, vData);
  } else if (*value != vData) {
    *value = vData;
  } else if (!fromHeld_) {
    return;  // the file holds it already (a document of a file that is gone holds it only here)
  }
  markChanged();
}

QStringList clsIniFile::GetSections() const { return sections_.keys(); }

QStringList clsIniFile::GetParamNames(const QString& sSection) const {
  const Section* s = section(sSection);
  return s ? s->keys() : QStringList();
}

QStringList clsIniFile::GetParamValues(const QString& sSection) const {
  QStringList values;
  if (const Section* s = section(sSection))
    for (const auto& item : s->items()) values.append(item.second);
  return values;
}

bool clsIniFile::ExistSection(const QString& sSection) const { return sections_.contains(sSection); }

bool clsIniFile::ExistParam(const QString& sSection, const QString& sParameter) const {
  const Section* s = section(sSection);
  return s && s->contains(sParameter);
}

const QString* clsIniFile::keyByData(const QString& sSection, const QString& sData) const {
  if (const Section* s = section(sSection))
    for (const auto& [key, value] : s->items())
      if (sameText(value, sData, compareMethod_)) return &key;
  return nullptr;
}

bool clsIniFile::ExistData(const QString& sSection, const QString& sData) const {
  return keyByData(sSection, sData) != nullptr;
}

QString clsIniFile::GetParamNameByData(const QString& sSection, const QString& sData) const {
  const QString* key = keyByData(sSection, sData);
  return key ? *key : QString();
}

bool clsIniFile::CreateSection(const QString& sSection) {
  TakeHeld();
  if (!sections_.add(sSection, Section(compareMethod_))) return false;
  markChanged();
  return true;
}

void clsIniFile::RemoveSectionsAll() {
  sections_ = Dictionary<Section>(compareMethod_);
  heldUnread_ = fromHeld_ = false;
}

bool clsIniFile::RemoveSection(const QString& sSection) {
  TakeHeld();
  if (!sections_.remove(sSection)) return false;
  markChanged();
  return true;
}

bool clsIniFile::RemoveParam(const QString& sSection, const QString& sParameter) {
  TakeHeld();
  Section* s = sections_.find(sSection);
  if (!s || !s->remove(sParameter)) return false;
  markChanged();
  return true;
}

int clsIniFile::CountParams(const QString& sSection) const {
  const Section* s = section(sSection);
  return s ? s->count() : 0;
}

bool clsIniFile::FileExists(const QString& sFile, bool) { return UnicodeFile::FileExists(sFile); }

bool clsIniFile::WriteDataToFile(const QString& sFile, const QString& sContents, bool isUnicode, bool bShowWarning) {
  return UnicodeFile::WriteDataToFile(sFile, sContents, isUnicode, bShowWarning);
}
