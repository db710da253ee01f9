#include "foundation/clsIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <optional>
#include <sys/stat.h>
#include <time.h>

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

// text with the lines (split at LF) numbered in edits dropped (nullopt) or put in their mended
// form (a line of its own, CRLF ended).
QString editedLines(const QString& text, const QMap<qsizetype, std::optional<QString>>& edits) {
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0, n = 0;
  while (pos <= text.size()) {
    qsizetype end = text.indexOf(u'\n', pos);
    const bool last = end < 0;
    if (last) end = text.size();
    const auto edit = edits.constFind(n);
    if (edit == edits.cend()) out += QStringView(text).sliced(pos, end - pos + (last ? 0 : 1));
    else if (*edit) out += **edit + QStringLiteral("\r\n");
    pos = end + 1;
    ++n;
  }
  return out;
}

// Whether name holds an invisible format character (a byte-order mark, a zero-width space, a
// direction mark): no name the program writes does, so such a name is a damaged one.
bool invisibleIn(QStringView name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Format; });
}

QString withoutInvisible(QString name) {
  name.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
  return name;
}

// How many bits of one character of name were changed to make damaged (letter case aside): the
// character changed, or changed into a CR, which the reader drops. -1 when more than one
// character differs.
int bitsApart(const QString& damaged, const QString& name) {
  const auto same = [](QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); };
  const auto bits = [](QChar a, QChar b) { return std::popcount(unsigned(a.unicode() ^ b.unicode())); };
  qsizetype i = 0;
  while (i < damaged.size() && i < name.size() && same(damaged[i], name[i])) ++i;
  if (damaged.size() == name.size()) {
    if (i == name.size() || QStringView(damaged).sliced(i + 1).compare(QStringView(name).sliced(i + 1), Qt::CaseInsensitive) != 0)
      return -1;
    return bits(damaged[i], name[i]);
  }
  if (damaged.size() + 1 != name.size() ||
      QStringView(damaged).sliced(i).compare(QStringView(name).sliced(i + 1), Qt::CaseInsensitive) != 0)
    return -1;
  return bits(u'\r', name[i]);
}

// UTF-16 text as its units stand: half a surrogate pair stays what it is, so that only the line
// that holds it is judged damaged (a decoder would replace it and call the whole text wrong).
QString fromUtf16(QByteArrayView bytes, bool bigEndian) {
  // A last odd byte of UTF-16 text (a write cut short) is passed over, as it always was.
  QString text(bytes.size() / 2, Qt::Uninitialized);
  if (bigEndian) qFromBigEndian<quint16>(bytes.data(), text.size(), text.data());
  else qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
  return text;
}

// The text of a settings file written as UTF-16LE (the program's own form, with or without its
// mark), as UTF-16BE with its mark, or as UTF-8 (with or without its mark, as an editor may
// save it); 8-bit text that is no UTF-8 is read as Windows-1252. False when UTF-8 behind its
// mark cannot be decoded. Whether the text has a settings file's shape is the reader's to judge,
// line by line.
bool decodeIniBytes(const QByteArray& bytes, QString* text) {
  const QByteArrayView view(bytes);
  if (bytes.startsWith("\xFF\xFE")) {
    *text = fromUtf16(view.sliced(2), false);
    return true;
  }
  if (bytes.startsWith("\xFE\xFF")) {
    *text = fromUtf16(view.sliced(2), true);
    return true;
  }
  const auto utf8 = [&](qsizetype skip) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = decoder(view.sliced(skip));
    return !decoder.hasError();
  };
  if (bytes.startsWith("\xEF\xBB\xBF")) return utf8(3);
  // Text in UTF-16 holds zero bytes (the high byte of every Latin character); UTF-8 text never.
  if (bytes.contains('\0')) {
    *text = fromUtf16(view, false);
    // A file of the program starts with its mark, then a header or a comment: a first character
    // that is no Latin one there is the mark damaged (a bit flipped on the disk), not a line.
    if (!text->isEmpty() && text->front().unicode() >= 0x80) text->remove(0, 1);
    return true;
  }
  if (utf8(0)) return true;
  *text = UnicodeFile::fromCodepage(bytes, "windows-1252");
  return true;
}

}  // namespace

IniFileStamp IniFileStamp::of(const QString& path) {
  IniFileStamp stamp;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
  stamp.valid = true;
  stamp.size = st.st_size;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return stamp;
}

namespace {

// What the program last read of each settings file or wrote there, parsed, with the file's stamp
// and bytes at that moment. A file whose stamp is unchanged holds the same bytes, unless it was
// changed again within the file system's tick of that moment: until the stamp is older than
// kSettledNs, its bytes are compared as well before the document is taken.
struct ParsedFile {
  IniFileStamp stamp;
  QByteArray bytes;
  bool settled = false;
  QString readAs;  // the known sections, the compare method: what the parse depended on
  Dictionary<Dictionary<QString>> sections;
  QStringList dropped, notTextValues, unknownKeys;
  QString keptText;
};
constexpr qint64 kSettledNs = 2000000000LL;

QHash<QString, ParsedFile>& parsedFiles() {
  static QHash<QString, ParsedFile> files;
  return files;
}

qint64 nowNs() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool settledAt(const IniFileStamp& stamp) { return nowNs() - stamp.modified > kSettledNs; }

}  // namespace

QString clsIniFile::readAs() const {
  QString keys;
  for (auto it = knownKeys_.cbegin(); it != knownKeys_.cend(); ++it) keys += it.key() + '=' + it->pattern() + '\n';
  return knownSections_.join(QLatin1Char('\n')) + QStringLiteral("|%1|").arg(compareMethod_) + keys;
}

bool clsIniFile::knownKey(const QString& section, const QString& key) const {
  const auto known = knownKeys_.constFind(section.toCaseFolded());
  return known == knownKeys_.cend() || known->match(key).hasMatch();
}

bool clsIniFile::takeParsed(const IniFileStamp& stamp) {
  auto it = parsedFiles().find(fileName_);
  if (it == parsedFiles().end()) return false;
  ParsedFile& parsed = *it;
  if (!stamp.valid || !(parsed.stamp == stamp) || parsed.readAs != readAs()) return false;
  if (!parsed.settled) {
    QFile f(fileName_);
    if (!platform::openRegularFile(f) || f.read(qMin(f.size(), MaxIniBytes) + 1) != parsed.bytes ||
        !(IniFileStamp::of(fileName_) == stamp))
      return false;
    parsed.settled = settledAt(stamp);
  }
  sections_ = parsed.sections;
  dropped_ = parsed.dropped;
  notTextValues_ = parsed.notTextValues;
  unknownKeys_ = parsed.unknownKeys;
  keptText_ = parsed.keptText;
  return true;
}

void clsIniFile::keepParsed(const IniFileStamp& stamp, const QByteArray& bytes) {
  parsedFiles().insert(fileName_, ParsedFile{stamp, bytes, settledAt(stamp), readAs(), sections_, dropped_, notTextValues_, unknownKeys_, keptText_});
}

bool clsIniFile::readsBackAsIs() const {
  const auto plainName = [](const QString& name) {
    return name == trimSpaces(name) && !name.contains(u'\n') && !name.contains(u'\r') && UnicodeFile::LooksLikeText(name) &&
           !invisibleIn(name);
  };
  // The sections the file holds that it should: a header of another is read as one of them when
  // it is near enough (mendedHeader), and one with "=" as a damaged key line.
  QSet<QString> present;
  for (const auto& item : sections_.items())
    if (knownSection(item.first)) present.insert(item.first.toCaseFolded());
  for (const auto& [name, keys] : sections_.items()) {
    if (!plainName(name)) return false;
    if (!knownSections_.isEmpty() && !knownSection(name) &&
        (name.contains(u'=') || !mendedHeader(QStringLiteral("[%1]").arg(name), true, present).isEmpty()))
      return false;
    for (const auto& [key, value] : keys.items()) {
      if (!plainName(key) || key.size() > MaxNameChars || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') ||
          !knownKey(name, key))
        return false;
      if (value != trimSpaces(value) || value.size() > MaxValueChars) return false;
    }
  }
  return true;
}

void clsIniFile::keepWritten(const QString& text) {
  // The document as written is the file's, when it reads back as it is: the next read of the
  // file takes it without a parse. Otherwise the next read parses the file.
  const IniFileStamp stamp = IniFileStamp::of(fileName_);
  if (!unicode_ || !stamp.valid || !readsBackAsIs()) {
    parsedFiles().remove(fileName_);
    return;
  }
  parsedFiles().insert(fileName_, ParsedFile{stamp, QByteArray("\xFF\xFE", 2) + UnicodeFile::toUtf16LE(text), false, readAs(),
                                             sections_, {}, {}, {}, {}});
}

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
  tooLarge_ = notText_ = notAFile_ = fromHeld_ = heldUnread_ = false;
  keptText_.clear();
  dropped_.clear();
  notTextValues_.clear();
  unknownKeys_.clear();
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
  if (tooLarge_ || notText_ || notAFile_) {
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
  // Something in the file's place that is no file (links followed): never opened.
  const QFileInfo info(fileName_);
  if (info.exists() && !info.isFile()) {
    notAFile_ = true;
    return false;
  }
  if (!FileExists(fileName_)) return false;
  QString text;
  QByteArray bytes;
  IniFileStamp stamp;
  {
    QFile f(fileName_);
    if (f.size() > MaxIniBytes) {
      tooLarge_ = true;
      return false;
    }
    // The document of a file the program read or wrote before, while the file is as it was then:
    // a read of one key costs no parse of the whole file, however large it is.
    stamp = IniFileStamp::of(fileName_);
    if (unicode_ && takeParsed(stamp)) return true;
    if (!platform::openRegularFile(f)) return false;
    // As much as the file holds (a read of the bound itself would take 16 MiB for every read).
    bytes = f.read(qMin(f.size(), MaxIniBytes) + 1);
    if (!unicode_) {
      text = UnicodeFile::ReadFileContents(fileName_, false);
    } else if (!decodeIniBytes(bytes, &text)) {
      notText_ = true;
      return false;
    }
  }
  const bool read = ParseText(text);
  // Kept only when the file did not change while it was read.
  if (unicode_ && read && stamp.valid && stamp == IniFileStamp::of(fileName_)) keepParsed(stamp, bytes);
  return read;
}

bool clsIniFile::ParseText(const QString& text) {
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
  // How a key or a section is named to the operator: without what no text holds, and short.
  const auto named = [](const QString& name) {
    return TextLimits::cut(withoutInvisible(UnicodeFile::WithoutNonText(name)), 64);
  };
  // Only the program's own form (UTF-16) is judged: everything outside the values (the headers,
  // the keys, a line of anything else) is text. A damaged line loses itself, a damaged header
  // its section; a file of which as much is damaged as is sound (random bytes, a binary, text
  // read in the wrong encoding throughout) is no settings file at all.
  const auto isText = [this](QStringView part) { return !unicode_ || UnicodeFile::LooksLikeText(part); };
  qsizetype damaged = 0, sound = 0;
  // Lines the rewrite leaves out (nullopt) or writes in their mended form.
  QMap<qsizetype, std::optional<QString>> edits;
  // The file's own sections of those it should hold, whose headers stand sound: a damaged header
  // can be none of them.
  QSet<QString> present;
  if (!knownSections_.isEmpty()) {
    for (QStringView line : QStringView(text).split(u'\n')) {
      if (!line.trimmed().startsWith(u'[')) continue;
      const QString trimmed = trimSpaces(plain(line));
      const QString name = trimmed.mid(1, trimmed.size() - 2);
      if (knownSection(name)) present.insert(name.toCaseFolded());
    }
  }
  QString sectionName;
  Section* keys = nullptr;  // where the lines go: none before the first header, in a repeated section
  bool inSection = false, damagedSection = false;
  QStringView raw;
  for (qsizetype n = 0; nextLine(&raw); ++n) {
    const bool tooLong = raw.size() > kLongestLine;
    // A header of a section: a line that begins with "[" (once its blanks are off, between
    // sections). Its name runs from its second character to the last but one.
    QString header, mended;
    if (!tooLong) {
      const QString trimmed = trimSpaces(plain(raw));
      // A lone "[" names nothing and is passed over.
      if ((inSection ? raw.startsWith(u'[') : trimmed.startsWith(u'[')) && trimmed.size() >= 2) header = trimmed;
      // A damaged header of a section the file should hold, or a line that was one.
      if (!header.isEmpty() || (!trimmed.startsWith(u';') && !trimmed.contains(u'=')))
        mended = mendedHeader(trimmed, !header.isEmpty(), present);
      if (!mended.isEmpty()) {
        header = trimmed;
        edits.insert(n, QStringLiteral("[%1]").arg(mended));
        present.insert(mended.toCaseFolded());
      } else if (!header.isEmpty() && !knownSections_.isEmpty() && !knownSection(header.mid(1, header.size() - 2)) &&
                 header.contains(u'=')) {
        // A key line whose first character was damaged into "[": that line alone is lost, the
        // section goes on (the program names no section with "=").
        ++damaged;
        continue;
      }
    }
    if (!header.isEmpty()) {
      const QString name = mended.isEmpty() ? header.mid(1, header.size() - 2) : mended;
      inSection = true;
      // A known name stands whatever damage follows it.
      damagedSection = !knownSection(name) && !isText(header);
      if (damagedSection) {
        ++damaged;
        edits.insert(n, std::nullopt);
        notTextValues_ << QStringLiteral("[%1]").arg(named(name));
        keys = nullptr;
        continue;
      }
      ++sound;
      sectionName = name;
      // A repeated section is passed over as the lines before the first header are (and kept
      // by the rewrite as it stands).
      keys = nullptr;
      inSection = !sections_.contains(name);
      if (inSection) {
        sections_.add(name, Section(compareMethod_));
        keys = sections_.find(name);
      }
      continue;
    }
    if (raw.startsWith(u';')) continue;  // a comment is neither read nor judged
    const qsizetype eq = raw.indexOf(u'=');
    if (!inSection || eq < 0) {
      // A line of anything else: kept as it stands, judged as text.
      if (tooLong || raw.trimmed().isEmpty()) continue;
      if (isText(raw)) ++sound;
      else ++damaged;
      continue;
    }
    if (damagedSection) {
      edits.insert(n, std::nullopt);  // the section was named once with its header
      continue;
    }
    if (tooLong || eq > MaxNameChars) {
      if (!keys) continue;
      // A value (or a name) too long to be a settings value: that value is left out, the rest
      // of the file is read.
      dropped_ << QStringLiteral("[%1] %2").arg(sectionName, named(trimSpaces(plain(raw.first(TextLimits::characterStart(raw.first(eq), 64))))));
      edits.insert(n, std::nullopt);
      continue;
    }
    const QString line = plain(raw);
    const qsizetype at = line.indexOf(u'=');
    const QString key = trimSpaces(line.left(at)), value = trimSpaces(line.mid(at + 1));
    // A key with a character no text holds, or with an invisible one in it (a byte-order mark
    // pasted into "Password"): the line is damaged, told and kept aside as a damaged value is.
    if (!isText(line.left(at)) || (unicode_ && invisibleIn(key))) {
      ++damaged;
      if (keys) {
        edits.insert(n, std::nullopt);
        notTextValues_ << QStringLiteral("[%1] %2").arg(sectionName, named(key));
      }
      continue;
    }
    ++sound;
    if (!keys) continue;
    if (value.size() > MaxValueChars || key.size() > MaxNameChars) {
      dropped_ << QStringLiteral("[%1] %2").arg(sectionName, named(key));
      edits.insert(n, std::nullopt);
      continue;
    }
    // A value with a character no text holds (the file has the shape of a settings file
    // otherwise): that value is left out, as no writer of the program would have written it.
    if (!isText(value)) {
      notTextValues_ << QStringLiteral("[%1] %2").arg(sectionName, named(key));
      edits.insert(n, std::nullopt);
      continue;
    }
    // A key of a section the program owns that none of its writers writes: a key damaged on the
    // disk into another that is still text (a bit of "Home Score" changed makes "Шome Score"),
    // which the program would never read. Its value is lost to the key it was; left out and told,
    // it is not taken for that key's absence unsaid.
    if (!knownKey(sectionName, key)) {
      unknownKeys_ << QStringLiteral("[%1] %2").arg(sectionName, named(key));
      edits.insert(n, std::nullopt);
      continue;
    }
    keys->add(key, value);  // the first key wins
  }
  if (damaged > 0 && damaged >= sound) {
    // Whatever this file is, it is not the program's to rewrite.
    notText_ = true;
    sections_ = Dictionary<Section>(compareMethod_);
    dropped_.clear();
    notTextValues_.clear();
    unknownKeys_.clear();
    return false;
  }
  if (!edits.isEmpty()) keptText_ = editedLines(text, edits);
  return true;
}

bool clsIniFile::knownSection(const QString& name) const {
  return std::any_of(knownSections_.cbegin(), knownSections_.cend(),
                     [&name](const QString& known) { return QString::compare(known, name, Qt::CaseInsensitive) == 0; });
}

QString clsIniFile::mendedHeader(const QString& line, bool header, const QSet<QString>& present) const {
  if (knownSections_.isEmpty()) return {};
  QStringList maybe;  // what the line may have been the header of, likeliest first
  if (header) {
    const QString name = line.mid(1, line.size() - 2);
    if (knownSection(name)) return {};  // sound
    // An invisible character in the name.
    if (invisibleIn(name)) maybe << withoutInvisible(name);
    // Something after the name's closing bracket (its line break damaged), or one character of
    // the name changed.
    const qsizetype close = line.indexOf(u']');
    if (close > 0) maybe << line.mid(1, close - 1);
    // The one the fewest changed bits make it; two alike are none.
    QString nearest;
    int fewest = 17;
    bool tie = false;
    for (const QString& known : knownSections_) {
      const int bits = bitsApart(name, known);
      if (bits < 0 || bits > fewest) continue;
      tie = bits == fewest;
      fewest = bits;
      nearest = known;
    }
    if (!tie && !nearest.isEmpty()) maybe << nearest;
  } else if (line.endsWith(u']')) {
    // The opening bracket changed, or something before it (the line break before it damaged).
    maybe << line.mid(1, line.size() - 2);
    const qsizetype open = line.lastIndexOf(u'[');
    if (open > 0) maybe << line.mid(open + 1, line.size() - open - 2);
  }
  for (const QString& name : maybe)
    if (knownSection(name) && !present.contains(name.toCaseFolded()))
      for (const QString& known : knownSections_)
        if (QString::compare(known, name, Qt::CaseInsensitive) == 0) return known;
  return {};
}

bool clsIniFile::Rewrite() {
  if (tooLarge_ || notText_ || notAFile_ || fileName_.isEmpty()) return false;
  markChanged();
  // The file's own lines but those left out; the document's form when none was.
  if (keptText_.isEmpty()) return Flush();
  const bool written = writeText(keptText_);
  if (written) keptText_.clear();
  return written;
}

bool clsIniFile::Flush() {
  if (!changed_) return false;
  return writeText(composeText());
}

bool clsIniFile::writeText(const QString& text) {
  wouldBeTooLarge_ = false;
  const auto fail = [this](const QString& message, bool critical) {
    flushFailure_ = message;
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
  if (notAFile_)
    return fail(LangSource::message("Msg_Ini_Not_A_File_Unchanged",
                                    "The settings file '@' is not a file (a folder, a FIFO or a device). It was not "
                                    "replaced, and the value was not written.",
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
  // No write makes a file the next start would not read: the old file stays as it was.
  wouldBeTooLarge_ = textBytes(text.size()) > MaxIniBytes;
  if (wouldBeTooLarge_)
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
  // A rewrite keeps the file's own lines: its next read parses them.
  if (text.size() == keptText_.size() && text == keptText_) parsedFiles().remove(fileName_);
  else keepWritten(text);
  fromHeld_ = false;
  flushFailure_.clear();
  flushFailureCritical_ = false;
  return true;
}

bool clsIniFile::FlushMakingRoom(const QString& sSection, const QStringList& first, QStringList* leftOut) {
  leftOut->clear();
  if (!changed_) return false;
  if (Flush()) return true;
  if (!wouldBeTooLarge_) return false;
  // Filled to its bound, the file would need room made again at the next save that grows it.
  constexpr qint64 kRoomAfter = MaxIniBytes / 8;
  const Section* firstSection = section(sSection);
  Dictionary<bool> firstKeys(compareMethod_);
  for (const QString& key : first) firstKeys.add(key, true);
  // The cost of each part as composeText writes it: "[name]" and a blank line, "key=value".
  const auto headerChars = [](const QString& name) { return qint64(name.size()) + 6; };
  const auto lineChars = [](const QString& key, const QString& value) { return qint64(key.size() + value.size()) + 3; };
  qint64 chars = 0;
  if (firstSection) {
    chars += headerChars(sSection);
    for (const auto& [key, value] : firstSection->items())
      if (firstKeys.contains(key)) chars += lineChars(key, value);
  }
  // The saved section comes next (a match's save keeps the PIN and the remote switch beside
  // it), then the program's own sections, then the others, each in their order.
  QList<qsizetype> order;
  for (qsizetype i = 0; i < sections_.count(); ++i) order.append(i);
  const auto rank = [&](qsizetype i) {
    return &sections_.items()[i].second == firstSection ? 0 : knownSection(sections_.items()[i].first) ? 1 : 2;
  };
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return rank(a) < rank(b); });
  QHash<qsizetype, Section> into;
  for (const qsizetype i : order) {
    const auto& [name, keys] = sections_.items()[i];
    const bool isFirst = &keys == firstSection;
    bool headerCounted = isFirst;
    Section kept(compareMethod_);
    const auto fits = [&](qint64 more) {
      const qint64 cost = more + (headerCounted ? 0 : headerChars(name));
      if (textBytes(chars + cost) > MaxIniBytes - kRoomAfter) return false;
      chars += cost;
      headerCounted = true;
      return true;
    };
    for (const auto& [key, value] : keys.items()) {
      if ((isFirst && firstKeys.contains(key)) || fits(lineChars(key, value))) kept.add(key, value);
      else *leftOut << QStringLiteral("[%1] %2").arg(name, TextLimits::cut(key, 64));
    }
    if (headerCounted || (keys.count() == 0 && fits(0))) into.insert(i, std::move(kept));
  }
  Dictionary<Section> made(compareMethod_);
  for (qsizetype i = 0; i < sections_.count(); ++i)
    if (into.contains(i)) made.add(sections_.items()[i].first, into.take(i));
  sections_ = std::move(made);
  markChanged();
  return Flush();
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
