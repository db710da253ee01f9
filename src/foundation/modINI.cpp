#include "foundation/modINI.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/clsIniFile.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

namespace modINI {

namespace {
// The sections each settings file of the programs holds, by its name: a header damaged on the
// disk is read as the one of them it was (clsIniFile::KnowSections).
QStringList sectionsOf(const QString& file) {
  static const QRegularExpression profile(QStringLiteral("^kxplayer_\\d+_open\\.ini$"));
  const QString name = QFileInfo(file).fileName();
  if (name == QLatin1String("kx_open.ini"))
    return {QStringLiteral("BOARD"),      QStringLiteral("BOARD_CK"),       QStringLiteral("BOARD_AD"),
            QStringLiteral("BOARD_GOAL"), QStringLiteral("BOARD_CARD"),     QStringLiteral("BOARD_SUBST"),
            QStringLiteral("BOARD_MULTI"), QStringLiteral("BOARD_EVENT"),   QStringLiteral("BOARD_INFO"),
            QStringLiteral("BOARD_VAR"),  QStringLiteral("BOARD_TL"),       QStringLiteral("BOARD_TEAM_LIST"),
            QStringLiteral("KICK"),       QStringLiteral("COLOR_PICKER")};
  if (name == QLatin1String("kx_penalty.ini")) return {QStringLiteral("PEN")};
  if (name == QLatin1String("kxplayer_open.ini")) return {QStringLiteral("SETTINGS")};
  if (profile.match(name).hasMatch()) return {QStringLiteral("BOARD")};
  return {};
}

// The keys of each section the program owns in each of its settings files, as its writers write
// them (the numbered ones by pattern): a key of such a section that none of them writes is a
// damaged line (clsIniFile::KnowKeys). A key added to a section is added here, or the next start
// sets its line aside.
QHash<QString, QRegularExpression> keysOf(const QString& file) {
  static const QRegularExpression profile(QStringLiteral("^kxplayer_\\d+_open\\.ini$"));
  const auto keys = [](std::initializer_list<const char*> names) {
    QStringList alternatives;
    for (const char* name : names) alternatives << QString::fromLatin1(name);
    return QRegularExpression(QStringLiteral("^(?:") + alternatives.join(QLatin1Char('|')) + QStringLiteral(")$"),
                              QRegularExpression::CaseInsensitiveOption);
  };
  const QString name = QFileInfo(file).fileName();
  if (name == QLatin1String("kx_open.ini")) {
    // The background choice of the event and information panels.
    const auto background = {"Path", "Use"};
    static const QHash<QString, QRegularExpression> open = {
        {QStringLiteral("board"),
         keys({// the settings
               "NoPrevInstance", "Display Type", "Sponsor Type", "BackOpacity", "AlwaysRefreshCSS", "TimerBeforeShow",
               "NonStopChronometer", "ShowCKMPShift", "ScoreSeperator", "HelpPage", "Main Window",
               // the remote control
               "RemoteOnOff", "Password",
               // the match (frmCPBoard::SaveMatch)
               "Match Live", "Exact Texts", "Home", "Guest", "Home Score", "Guest Score", "Period", "Clock", "Clock Ms",
               "Clock Saved At", "Clock Running", "Added Clock", "Added Time", "Show Clock", "Show Added",
               "Home Short Name", "Guest Short Name", "Extra1", "Extra2", "Home Logo", "Guest Logo", "Board Logo",
               "Home Logo Mode", "Guest Logo Mode", "Board Logo Mode", "Home Red Cards", "Guest Red Cards",
               "Home Scorer", "Guest Scorer", "Shoot-out Home", "Shoot-out Guest", "Shoot-out Home Scorer",
               "Shoot-out Guest Scorer"})},
        {QStringLiteral("board_ck"), keys({"Use", "SC_Aspect", "TVLogo", "SC_Top", "SC_Left", "SC_Width", "SC_Height"})},
        {QStringLiteral("board_ad"),
         keys({"VH", "Use", "SC_Aspect", "SC_Top", "SC_Left", "SC_Width", "SC_Height", "Playlist Running",
               "BannerPath_\\d+", "Banner_\\d+_Loop", "Banner_\\d+_Margin", "Banner_\\d+_Direction", "SpOnOff_\\d+"})},
        {QStringLiteral("board_goal"), keys(background)},
        {QStringLiteral("board_card"), keys(background)},
        {QStringLiteral("board_subst"), keys(background)},
        {QStringLiteral("board_multi"), keys(background)},
        {QStringLiteral("board_tl"), keys(background)},
        {QStringLiteral("board_event"), keys({"Path", "Use", "Animate", "E_\\d+"})},
        {QStringLiteral("board_info"), keys({"Path", "Use", "L_\\d+", "T_\\d+", "TAG_\\d+", "LOGO_PATH"})},
        {QStringLiteral("board_var"), keys({"Path", "Use", "LOGO_PATH"})},
        {QStringLiteral("board_team_list"), keys({"COLOR_\\d+", "COLOR_HEX_\\d+"})},
        {QStringLiteral("kick"), keys({"COLOR_\\d+", "COLOR_HEX_\\d+"})},
        {QStringLiteral("color_picker"), keys({"Written"})},
    };
    return open;
  }
  if (name == QLatin1String("kx_penalty.ini")) {
    static const QHash<QString, QRegularExpression> penalty = {
        {QStringLiteral("pen"), keys({"Exact Texts", "Home", "Guest", "EventsHome", "EventsGuest"})}};
    return penalty;
  }
  if (name == QLatin1String("kxplayer_open.ini")) {
    static const QHash<QString, QRegularExpression> settings = {
        {QStringLiteral("settings"), keys({"PLAYLIST_MAX_FILE_COUNT", "IMAGE_PLAY_DURATION", "FILE_TYPE_VIDEO",
                                           "FILE_TYPE_IMAGE", "FILE_TYPE_HTML"})}};
    return settings;
  }
  if (profile.match(name).hasMatch()) {
    static const QHash<QString, QRegularExpression> board = {{QStringLiteral("board"), keys({"Top", "Left", "Width", "Height"})}};
    return board;
  }
  return {};
}

// A key the program itself reads or writes that keysOf does not give its section: the next start
// would take its line for a damaged one. Said once per key on the error output, where the tests
// catch it (tests/support/TestMain).
void sayIfUnknown(const QString& file, const QString& section, const QString& key) {
  const QHash<QString, QRegularExpression> keys = keysOf(file);
  const auto known = keys.constFind(section.toCaseFolded());
  if (known == keys.cend() || known->match(key).hasMatch()) return;
  static QSet<QString> said;
  const QString which = file + QLatin1Char('|') + section + QLatin1Char('|') + key;
  if (said.contains(which)) return;
  said.insert(which);
  qCritical("%s: %s is no key the program knows in [%s]: add it to modINI's keysOf, or the next start sets its line aside",
            qUtf8Printable(QFileInfo(file).fileName()), qUtf8Printable(key), qUtf8Printable(section));
}

// A fresh document of file, as every operation here reads it.
void bind(clsIniFile& ini, const QString& file) {
  ini.KnowSections(sectionsOf(file));
  ini.KnowKeys(keysOf(file));
  ini.InitFile(file, clsIniFile::Codepage1200);
  ini.setCompareMethod(1);
}
}  // namespace

QString ReadINI(const QString& file, const QString& section, const QString& key) {
  clsIniFile ini;
  bind(ini, file);
  sayIfUnknown(file, section, key);
  return ini.ReadParam(section, key, "");
}

namespace {
// A file grown too large to be saved (a file of an earlier version, values added by hand) must
// not keep the values being saved out of it: a save refused every few seconds while the board
// shows them would lose the match at the next crash. The file as it is stays beside it; the
// values being saved go first, the rest as far as it fits, and the operator learns what was
// left out and where it is kept, without a box to answer.
bool makeRoom(clsIniFile* ini, const QString& section, const QStringList& keys) {
  if (!ini->FlushWouldBeTooLarge()) return false;
  const QString file = ini->FileName();
  const QString kept = UnicodeFile::FreeNumberedName(file + QStringLiteral(".left-out"));
  if (kept.isEmpty() || (QFile::exists(file) && !QFile::copy(file, kept))) return false;
  QStringList leftOut;
  if (!ini->FlushMakingRoom(section, keys, &leftOut)) {
    QFile::remove(kept);  // tried again at the next save
    return false;
  }
  if (!QFile::exists(kept)) return true;
  constexpr int kNamed = 20;
  QString names = leftOut.mid(0, kNamed).join(QStringLiteral(", "));
  if (leftOut.size() > kNamed) names += QStringLiteral(", … (%1)").arg(leftOut.size());
  Notice::tell(LangSource::message("Msg_Ini_Room_Made",
                                "The settings file @ had grown too large to be saved. So that what was being saved "
                                "is kept, these values were left out of it:",
                                file) +
                QLatin1Char('\n') + names + QStringLiteral("\n\n") +
                LangSource::message("Msg_Ini_Long_Values_Kept", "The file as it was is kept as @.", kept),
               LangSource::message("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")));
  return true;
}
}  // namespace

namespace {
// The files whose failed writes were told, with what was told: a run of failed writes (a
// read-only folder, a full disk: every choice of every panel is a write) is told once, without a
// box, until a write goes through again.
QHash<QString, QString>& notWrittenTold() {
  static QHash<QString, QString> told;
  return told;
}

void tellNotWritten(const QString& file, const QString& message, bool critical) {
  if (notWrittenTold().value(file) == message) return;
  notWrittenTold().insert(file, message);
  Notice::tell(message, QStringLiteral(" "), critical ? Notice::Look::Error : Notice::Look::Warning);
}
}  // namespace

bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value) {
  return WriteINIValues(file, section, {{key, value}});
}

bool WriteINIValues(const QString& file, const QString& section, const QList<QPair<QString, QString>>& values,
                    QString* failure) {
  clsIniFile ini;
  bind(ini, file);
  QStringList keys;
  for (const auto& [key, value] : values) {
    sayIfUnknown(file, section, key);
    ini.WriteParam(section, key, value);
    keys << key;
  }
  // Nothing to write (every value was stored already) counts as success.
  if (!ini.changed() || ini.Flush() || makeRoom(&ini, section, keys)) {
    notWrittenTold().remove(file);
    if (failure) failure->clear();
    return true;
  }
  if (failure) *failure = ini.FlushFailure();
  else tellNotWritten(file, ini.FlushFailure(), ini.FlushFailureCritical());
  return false;
}

Unreadable SetAsideUnreadable(const QString& file, QString* aside) {
  aside->clear();
  Unreadable kind = Unreadable::No;
  {
    clsIniFile ini;
    bind(ini, file);
    kind = ini.TooLarge()  ? Unreadable::TooLarge
           : ini.NotText()  ? Unreadable::NotText
           : ini.NotAFile() ? Unreadable::NotAFile
                            : Unreadable::No;
  }
  if (kind == Unreadable::No) return kind;
  const QString target = UnicodeFile::FreeNumberedName(file + (kind == Unreadable::TooLarge  ? QStringLiteral(".too-large")
                                                               : kind == Unreadable::NotText ? QStringLiteral(".not-text")
                                                                                             : QStringLiteral(".not-a-file")));
  if (!target.isEmpty() && QFile::rename(file, target)) *aside = target;
  return kind;
}

UnreadValues DropUnreadValues(const QString& file, QString* kept) {
  kept->clear();
  clsIniFile ini;
  bind(ini, file);
  const UnreadValues unread{ini.DroppedValues(), ini.NotTextValues(), ini.UnknownKeys()};
  if (unread.isEmpty()) return {};
  // The file as it was stays beside the new one, so nothing it held is lost; a copy kept at an
  // earlier start is never replaced.
  const QString target = UnicodeFile::FreeNumberedName(file + QStringLiteral(".unread-values"));
  if (!target.isEmpty() && QFile::copy(file, target)) {
    *kept = target;
    ini.Rewrite();
  }
  return unread;
}

namespace {
QString unreadValuesMessage(const QString& file, const LangLookup& lang, QStringList* leftOut) {
  QString kept;
  const UnreadValues unread = DropUnreadValues(file, &kept);
  if (unread.isEmpty()) return {};
  if (leftOut) *leftOut = unread.tooLong + unread.notText + unread.unknown;
  // Each reason with its keys on a line of their own.
  QStringList parts;
  if (!unread.tooLong.isEmpty())
    parts << lang("Msg_Ini_Long_Values",
                  QStringLiteral("The settings file @ held values too long to be read. They were left out; the rest "
                                 "of the settings was read."),
                  file) +
                 QLatin1Char('\n') + unread.tooLong.join(QStringLiteral(", "));
  if (!unread.notText.isEmpty())
    parts << lang("Msg_Ini_Values_Not_Text",
                  QStringLiteral("The settings file @ held values with characters that are no text (a control "
                                 "character, a code no text uses). They were left out; the rest of the settings was read."),
                  file) +
                 QLatin1Char('\n') + unread.notText.join(QStringLiteral(", "));
  if (!unread.unknown.isEmpty())
    parts << lang("Msg_Ini_Unknown_Keys",
                  QStringLiteral("The settings file @ held keys the program does not know in its own sections: a "
                                 "line damaged on the disk, or typed by hand. They were left out; the rest of the "
                                 "settings was read, and a value whose key was damaged so starts anew."),
                  file) +
                 QLatin1Char('\n') + unread.unknown.join(QStringLiteral(", "));
  if (!kept.isEmpty())
    parts << lang("Msg_Ini_Long_Values_Kept", QStringLiteral("The file as it was is kept as @."), kept);
  return parts.join(QStringLiteral("\n\n"));
}

QString setAsideOrDrop(const QString& file, const LangLookup& lang, QStringList* leftOut) {
  leftOut->clear();
  QString aside;
  const Unreadable kind = SetAsideUnreadable(file, &aside);
  if (kind == Unreadable::No) return unreadValuesMessage(file, lang, leftOut);
  *leftOut = QStringList{QStringLiteral("*")};
  const QString what =
      kind == Unreadable::TooLarge
          ? lang("Msg_Ini_Too_Large", QStringLiteral("The settings file @ is too large to be a settings file."), file)
      : kind == Unreadable::NotText
          ? lang("Msg_Ini_Not_Text", QStringLiteral("The settings file @ is not a text file."), file)
          : lang("Msg_Ini_Not_A_File",
                 QStringLiteral("The settings file @ is not a file (a folder, a FIFO or a device, or a link to one): "
                                "it was not read."),
                 file);
  const QString where = aside.isEmpty() ? lang("Msg_Ini_Left_Unchanged", QStringLiteral("It is left unread and unchanged."), QString())
                                        : lang("Msg_Ini_Set_Aside", QStringLiteral("It was set aside as @."), aside);
  return what + QLatin1Char(' ') + where + QLatin1Char(' ') +
         lang("Msg_Start_Defaults", QStringLiteral("The program starts on default settings."), QString());
}

// What each file lost when it was read at this start, as SetAsideUnreadableMessage found it.
QHash<QString, QStringList>& lostAtStart() {
  static QHash<QString, QStringList> lost;
  return lost;
}
}  // namespace

QString SetAsideUnreadableMessage(const QString& file, const LangLookup& lang, QStringList* leftOut) {
  QStringList lost;
  QString message = setAsideOrDrop(file, lang, &lost);
  lostAtStart().insert(file, lost);
  if (leftOut) *leftOut = lost;
  return message;
}

bool LostLinesOf(const QString& file, const QString& section) {
  const QStringList lost = lostAtStart().value(file);
  const QString prefix = QLatin1Char('[') + section + QLatin1Char(']');
  return std::any_of(lost.cbegin(), lost.cend(), [&prefix](const QString& key) {
    return key == QLatin1String("*") || key.startsWith(prefix, Qt::CaseInsensitive);
  });
}

void SetAsideUnreadableTold(const QString& file, const LangLookup& lang, QStringList* leftOut) {
  const QString message = SetAsideUnreadableMessage(file, lang, leftOut);
  if (message.isEmpty()) return;
  Notice::tell(message, lang("Title_Kexora", QStringLiteral("/* kexora \u00A9 */"), QString()));
}

bool WriteTextFile(const QString& file, const QString& contents) {
  return clsIniFile::WriteDataToFile(file, contents, true, false);
}

clsIniFile& SharedIniFile() {
  static clsIniFile shared;
  return shared;
}

namespace {
const QChar kLineBreakMark(0x00A8);
const QChar kEscape(u'\\');
}  // namespace

QString IniText(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  const qsizetype last = text.size() - 1;
  for (qsizetype i = 0; i <= last; ++i) {
    const QChar c = text[i];
    if (c == u'\r' && i < last && text[i + 1] == u'\n') {
      out += kLineBreakMark;
      ++i;
    } else if (c == u'\r' || c == u'\n' || c == kLineBreakMark || c == kEscape) {
      out += kEscape;
      out += c == u'\r' ? QChar(u'r') : c == u'\n' ? QChar(u'n') : c;
    } else if (c == u' ' && (i == 0 || i == last)) {
      // The reader takes the blanks off both ends of a value.
      out += kEscape;
      out += u's';
    } else {
      out += c;
    }
  }
  return out;
}

QString FromIniText(const QString& value, bool exact) {
  QString out;
  out.reserve(value.size() + 8);
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == kLineBreakMark) {
      out += QLatin1String("\r\n");
    } else if (exact && c == kEscape && i + 1 < value.size()) {
      const QChar next = value[i + 1];
      const QChar meant = next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next == u's' ? QChar(u' ') : next;
      // A backslash before anything else was not written here: it stays as it stands.
      if (meant != next || next == kLineBreakMark || next == kEscape) {
        out += meant;
        ++i;
      } else {
        out += c;
      }
    } else {
      out += c;
    }
  }
  return out;
}

IniSection::IniSection(const QString& file, const QString& section) : file_(file), section_(section) {
  clsIniFile ini;
  bind(ini, file);
  const QStringList keys = ini.GetParamNames(section), values = ini.GetParamValues(section);
  for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) values_.insert(keys[i].toLower(), values[i]);
  // A section the program's writers fill with texts always holds the mark with them: a section
  // that lost a line at this start and holds no mark lost the mark, not its texts' form.
  exact_ = values_.value(ExactTextsKey.toLower()) == QLatin1String("1") ||
           (!has(ExactTextsKey) && !values_.isEmpty() && LostLinesOf(file, section));
}

QString IniSection::value(const QString& key) const {
  sayIfUnknown(file_, section_, key);
  return values_.value(key.toLower());
}

QString IniSection::text(const QString& key) const { return FromIniText(value(key), exact_); }

QString OpenIniPath() { return platform::programPath("kx_open.ini"); }
QString PenaltyIniPath() { return platform::programPath("kx_penalty.ini"); }

}  // namespace modINI
