// Every caption and message comes from TBL_LANG, and every key has its text in all twelve
// languages: the tables are checked key by key, and the real program is walked through every
// panel in each language looking for an English caption where the language has its own text.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QHostAddress>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include <QTest>

#include "chromakey/frmCPBoardCK.h"
#include "controls/zCommand.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Lang.h"
#include "foundation/FormInstance.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/modText.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/database/Database.h"
#include "platform/FlexGrid.h"
#include "match/FlatTextBox.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/ImageControl.h"
#include "platform/TextLimits.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"
#include "support/PhoneRequest.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"
#include "support/captions/Captions.h"
#include "tour/ProgramTour.h"

namespace {

// The keys a language table data/db/lang/<XX>.tsv gives a text, lower case (keys compare
// without regard to case).
QSet<QString> tableKeys(const QString& lang) {
  QSet<QString> keys;
  QFile f(sourceFolder() + "/data/db/lang/" + lang + ".tsv");
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const int tab = line.indexOf('\t');
    if (tab > 0 && !line.mid(tab + 1).trimmed().isEmpty()) keys << line.left(tab).toLower();
  }
  return keys;
}

// Where a caption stands for lines the program writes (the remote log) or for a notice: texts
// with numbers and addresses filled in, judged by the pattern of their key's text.
const QString kLogLine = QStringLiteral(" log line");
const QString kNotice = QStringLiteral(" notice");
// What the walk with everything adds beside the captions shown: list entries and design elements.
const QString kEntry = QStringLiteral(" entry");
const QString kElement = QStringLiteral(" element");
bool shownCaption(const captions::Caption& c) {
  return !c.where.endsWith(kLogLine) && !c.where.endsWith(kNotice) && !c.where.endsWith(kEntry) && !c.where.endsWith(kElement);
}

// Visits every stop of the tour and hands each caption shown there to judge, and with
// everything also every entry of the drop-down lists and the design editors' element lists
// shown there, which the operator reads as he scrolls or opens them, every line of a log shown
// there, and at the end every notice told on the way.
void walkCaptions(const std::function<void(const QString& stop, const captions::Caption&)>& judge,
                  bool everything = false) {
  Notice::clearTold();
  for (const tour::Stop& stop : tour::stops()) {
    stop.open();
    ASSERT_TRUE(tour::settle()) << stop.name.toStdString();
    for (QWidget* window : tour::shownWindows()) {
      for (const captions::Caption& c : captions::shown(window)) judge(stop.name, c);
      for (QPlainTextEdit* log : window->findChildren<QPlainTextEdit*>()) {
        if (!everything || !log->isReadOnly() || !log->isVisibleTo(window)) continue;
        for (const QString& line : log->toPlainText().split('\n', Qt::SkipEmptyParts))
          judge(stop.name, captions::Caption{line, captions::where(log) + kLogLine});
      }
      for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!everything || !list->isVisibleTo(window)) continue;
        for (int i = 0; i < list->count(); ++i)
          judge(stop.name, captions::Caption{list->itemText(i), captions::where(list) + kEntry});
      }
      // The design editors' lists of elements (the language editor's keeps English on purpose).
      for (FlexGrid* elements : window->findChildren<FlexGrid*>(QStringLiteral("fge"))) {
        if (!everything || !elements->isVisibleTo(window)) continue;
        bool languageEditor = false;
        for (QObject* o = elements; o; o = o->parent()) languageEditor |= o->objectName() == QLatin1String("frmCP_S_Lang");
        if (languageEditor) continue;
        for (int r = 0; r < elements->Rows(); ++r)
          judge(stop.name, captions::Caption{elements->TextMatrix(r, 0), captions::where(elements) + kElement});
      }
    }
  }
  if (everything)
    for (const QString& told : Notice::told()) judge(QStringLiteral("notices"), captions::Caption{told, kNotice});
}

// What a phone sends from a loopback address to the program's remote control; the reply once the
// server has closed, or what came within the deadline.
QByteArray phoneSends(const QString& from, const QByteArray& request) {
  return phoneExchange(from, remote::server().Sck.LocalPort(), request);
}

QByteArray command(const QString& query) { return "GET /api.html?" + query.toUtf8() + "$ HTTP/1.1\r\n\r\n"; }

// A match's phones before the walk, so that the remote log holds a line of every kind: a phone
// opens the log-on page and logs on, taps twice at once, is asked for the new PIN after the
// operator changed it on the panel; an over-long request; an address that guesses wrong PINs
// until it is held, and the network's strangers until they all are.
void phonesOfAMatch(const QString& pin) {
  remote::RemoteServer& server = remote::server();
  server.BusyWindowMs = 60000;  // the phone's second tap comes within it however busy the machine
  const QString phone = QStringLiteral("127.0.0.2");
  ASSERT_FALSE(phoneSends(phone, "GET /logon.html HTTP/1.1\r\n\r\n").isEmpty());
  ASSERT_FALSE(phoneSends(phone, command("pin=" + pin + "&web=yes")).isEmpty());
  for (int tap = 0; tap < 2; ++tap) ASSERT_FALSE(phoneSends(phone, command("pin=" + pin + "&cmd=line_text_1&value=Derbi")).isEmpty());
  frmCP_S_Remote* panel = frmCP_S_Remote::get();
  panel->fe_PIN->setText(QStringLiteral("314159"));
  panel->ai_Save_Click();
  ASSERT_FALSE(phoneSends(phone, command("pin=" + pin + "&cmd=match")).isEmpty());
  // (Sent whole, its headers ended: the server closes it once answered, where a request cut off
  // would stay open until the idle time-out, seconds for every language walked.)
  ASSERT_FALSE(phoneSends(QStringLiteral("127.0.0.3"),
                          "GET /api.html?" + QByteArray(server.MaxRequestLineBytes + 10, 'a') + " HTTP/1.1\r\n\r\n")
                   .isEmpty());
  for (int i = 0; i < server.MaxPinFailures; ++i)
    ASSERT_FALSE(phoneSends(QStringLiteral("127.0.0.4"), command("pin=000000&cmd=match")).isEmpty());
  for (int i = server.MaxPinFailures, host = 5; i < server.MaxStrangerPinFailures; ++i, host += i % (server.MaxPinFailures - 1) == 0)
    ASSERT_FALSE(phoneSends(QStringLiteral("127.0.0.%1").arg(host), command("pin=000000&cmd=match")).isEmpty());
}

}  // namespace

class LanguageTablesTest : public ProgramFolderTest {};

// Every key of the built database has a text of its own in each language's table (a key
// nobody translated shows English there), and after generation no language column is empty.
TEST_F(LanguageTablesTest, EveryKeyHasAllTwelveTexts) {
  ASSERT_FALSE(sourceFolder().isEmpty()) << "KX_SOURCE_DIR names the source tree";
  const auto table = languageTable(path("kx6.db"));
  ASSERT_GT(table.size(), 100);
  for (const QString& lang : kLanguages) {
    QStringList untranslated, empty;
    const QSet<QString> translated = lang == "EN" ? QSet<QString>() : tableKeys(lang);
    for (auto it = table.begin(); it != table.end(); ++it) {
      if (it.value().value(lang).isEmpty()) empty << it.key();
      if (lang != "EN" && !translated.contains(it.key().toLower())) untranslated << it.key();
    }
    untranslated.sort();
    EXPECT_TRUE(untranslated.isEmpty()) << lang.toStdString() << ": keys without a text in lang/" << lang.toStdString()
                                        << ".tsv: " << untranslated.join(", ").toStdString();
    EXPECT_TRUE(empty.isEmpty()) << lang.toStdString() << ": empty texts: " << empty.join(", ").toStdString();
  }
}

// The texts a language writes as English does, and why; every other text equal to its English
// one (in any case) was left untranslated. Keys apart by "|", languages by blanks; "*" is every
// language.
struct SameAsEnglish {
  const char* keys;
  const char* languages;
  const char* why;
};
const SameAsEnglish kSameAsEnglish[] = {
    {"CK", "*", "the chroma-key board's abbreviation on the fifth tab"},
    {"PIN", "ES PT IT DE TR", "the same abbreviation"},
    {"Phone STOP", "IT BE", "the same word on the phone's clock button"},
    {"Title_Kexora", "*", "the program's name"},
    {"Playlist2|Playlist3|Playlist4|Playlist5|Playlist6|Playlist7|Playlist8", "*", "the playlists' numbers"},
    {"OK", "ES PT IT DE FR BE HU", "the same word"},
    {"INTERNET", "ES PT IT DE FR BE HU", "the same word"},
    {"CHROMA KEY", "PT IT DE FR BE HU", "the broadcasters' term in these languages"},
    {"INFO|Board_Info", "ES PT IT DE FR BE", "the same abbreviation"},
    {"Board_VAR", "*", "the video referee's name on its board"},
    {"Min", "ES PT IT DE FR BE", "the same abbreviation of the minute"},
    {"PAU", "ES PT IT DE FR BE", "the clock's pause, abbreviated from the same word"},
    {"STP", "ES IT DE BE HU", "the clock's stop, abbreviated from the same word"},
    {"BANNER", "ES IT DE BE", "the advertising word in these languages"},
    {"Design", "PT IT DE FR", "the same word"},
    {"Playlist|Playlist1", "IT DE", "the same word"},
    {"NO", "ES IT", "the same word"},
    {"TRAINER|Status", "DE BE", "the same words"},
    {"Minute|PAUSE|Position", "DE FR", "the same words"},
    {"Team", "DE", "the same word"},
    {"COACH", "FR BE", "the football word in French and Dutch"},
    {"STATS", "FR BE", "the same abbreviation"},
    {"Title_Error", "ES", "the same word"},
    {"Application|Date|Description|Element Points|MATCH|MULTIPLE|Penalty|Rotation|SEGMENTS|SOURCE|Style|Title_Information|"
     "Type|VAR PENALTY",
     "FR", "French words spelt as the English ones"},
};

// No language shows an English text that it should have its own text for.
TEST_F(LanguageTablesTest, NoLanguageKeepsEnglishButTheListedFew) {
  const auto table = languageTable(path("kx6.db"));
  ASSERT_GT(table.size(), 100);
  QHash<QString, QStringList> allowed;  // key (lower case) -> languages
  for (const SameAsEnglish& same : kSameAsEnglish)
    for (const QString& key : QString(same.keys).split('|'))
      allowed[key.toLower()] += same.languages == QStringLiteral("*") ? kLanguages : QString(same.languages).split(' ');
  for (const QString& lang : kLanguages) {
    if (lang == "EN") continue;
    QStringList english;
    for (auto it = table.begin(); it != table.end(); ++it) {
      const QString text = it.value().value(lang), en = it.value().value("EN");
      if (text.compare(en, Qt::CaseInsensitive) == 0 && !allowed.value(it.key().toLower()).contains(lang))
        english << it.key() + " \"" + text + "\"";
    }
    english.sort();
    EXPECT_TRUE(english.isEmpty()) << lang.toStdString() << " keeps English: " << english.join(", ").toStdString();
  }
}

// What can be held of the words of each language without reading them: the blank before "!" and
// "?" is French only, and Spanish opens every exclamation and question with "¡" and "¿" in the
// same sentence; Portuguese is the European variety throughout, none of the Brazilian forms beside
// the words of Portugal ("marcador", "equipa", "ecrã", "golo", "penálti", "em verificação"); and
// an Arabic count stands apart from its noun. A counted noun agrees with the number in Arabic (3
// to 10 plural, 11 to 99 singular accusative, 100 and more singular genitive), which a text that
// holds any count cannot know: "عدد الصفوف: 15", "15 من الأحرف", or a unit ("15 ث"); "15 علامات"
// read wrong. The counts are the marks the English text puts before a counted noun.
TEST_F(LanguageTablesTest, EachLanguageWritesAsItsCrewsDo) {
  const auto table = languageTable(path("kx6.db"));
  ASSERT_GT(table.size(), 100);
  static const QRegularExpression blankBeforeMark(QStringLiteral(" [!?\u061F]"));
  // Whether every closing mark of text has its opening one since the sentence before it ended.
  const auto opened = [](const QString& text, QChar close, QChar open) {
    qsizetype sentence = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == close && !(text.indexOf(open, sentence) >= 0 && text.indexOf(open, sentence) < i)) return false;
      if ((text[i] == '.' || text[i] == '!' || text[i] == '?') && (i + 1 == text.size() || text[i + 1] == ' ')) sentence = i + 1;
    }
    return true;
  };
  static const QRegularExpression brazilian(
      QStringLiteral("\\b(placar|escalação|excluir|excluído|pênaltis?|técnico|verificando|tela|arquivos?|equipes?|"
                     "usuários?|registro|controle|cronômetro|goleiro|celular|salvar|você|gol)\\b"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression counted(
      QStringLiteral("([@$]) (?:items|clips|rows|Row|line\\(s\\)|characters|seconds|shoot-out marks|bytes|s)\\b"));
  static const QRegularExpression apart(QStringLiteral("^(?:من|ث|بايت)$"));
  QStringList wrong;
  for (auto it = table.begin(); it != table.end(); ++it) {
    const auto& texts = it.value();
    for (const QString& lang : kLanguages) {
      const QString text = texts.value(lang);
      if (lang != "EN" && lang != "FR" && text.contains(blankBeforeMark)) wrong << lang + " " + it.key() + ": \"" + text + "\"";
    }
    if (!(opened(texts.value("ES"), '!', u'¡') && opened(texts.value("ES"), '?', u'¿')))
      wrong << "ES " + it.key() + " unopened: \"" + texts.value("ES") + "\"";
    if (const QRegularExpressionMatch m = brazilian.match(texts.value("PT")); m.hasMatch())
      wrong << "PT " + it.key() + " Brazilian: \"" + m.captured() + "\"";
    for (auto m = counted.globalMatch(texts.value("EN")); m.hasNext();) {
      const QString mark = m.next().captured(1);
      const QRegularExpression after(QRegularExpression::escape(mark) + QStringLiteral("\\s*([\\x{0621}-\\x{064A}]+)"));
      for (auto a = after.globalMatch(texts.value("SA")); a.hasNext();) {
        const QString noun = a.next().captured(1);
        if (!apart.match(noun).hasMatch()) wrong << "SA " + it.key() + " counts \"" + mark + " " + noun + "\"";
      }
    }
  }
  wrong.sort();
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}

// The goal board's minute in every language: its pattern holds the minute ("@") once and, with
// added time, the added minutes ("$") once; what the goal panel writes with it is read back as
// the minute it was written from.
TEST_F(LanguageTablesTest, EveryLanguageWritesAndReadsItsGoalMinute) {
  ASSERT_TRUE(db::open(path("kx6.db")));
  modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));  // as the start reads it
  modDatabase::InstallLangSource();
  for (const QString& lang : kLanguages) {
    SCOPED_TRACE(lang.toStdString());
    ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=" + lang));
    const QString plain = modDatabase::LangText("Goal Minute"), added = modDatabase::LangText("Goal Minute Added");
    EXPECT_EQ(plain.count('@'), 1) << plain.toStdString();
    EXPECT_EQ(plain.count('$'), 0) << plain.toStdString();
    EXPECT_EQ(added.count('@'), 1) << added.toStdString();
    EXPECT_EQ(added.count('$'), 1) << added.toStdString();
    for (const QString minute : {"1", "45", "90+5", "120+12"}) {
      const QString written = modText::GoalMinuteText(minute);
      EXPECT_NE(written, minute);
      EXPECT_EQ(modText::MinuteOfGoalText(written), minute) << written.toStdString();
    }
  }
  db::close();
}

// Captions the code writes as they are in every language: names, units, abbreviations the
// broadcasters use whatever their language, and what the operator or the system names.
static bool writtenAsIs(const QString& text) {
  static const QRegularExpression asIs(
      "^(Ver: .*|V\\.A\\.R\\.|St|CK|px|%|\\.\\.\\.|[A-Z]{1,2}|.*\\.(png|jpg|mp4|html|txt|ini)|Kexora.*)$");
  return asIs.match(text).hasMatch();
}

// The languages of other scripts, where an English caption stands out whatever its source: one
// the code writes as a literal (a label made with "Address") is found although no key holds it.
const QStringList kOtherScripts = {"RU", "SA", "CN"};

// A caption shown in a language of another script that holds a Latin word of three letters or
// more which is none of the language's own texts or their words.
std::function<bool(const QString&)> latinBesideOwnTexts(const QHash<QString, QHash<QString, QString>>& table, const QString& lang) {
  QSet<QString> own;  // the language's texts, and their words
  for (const auto& row : table) {
    own << row.value(lang).trimmed();
    for (const QString& word : row.value(lang).split(QRegularExpression("[^A-Za-z0-9]+"), Qt::SkipEmptyParts)) own << word;
  }
  return [own](const QString& text) {
    static const QRegularExpression latinWord("[A-Za-z]{3,}");
    if (own.contains(text) || writtenAsIs(text)) return false;
    for (auto it = latinWord.globalMatch(text); it.hasNext();)
      if (!own.contains(it.next().captured())) return true;
    return false;
  };
}

class LanguageWalkTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

// In each language every panel of the program shows that language's texts: a caption equal to
// the English text of a key whose text differs in this language was not looked up. In the
// languages of other scripts no caption shown holds a Latin word that none of the language's own
// texts holds (one start and one walk for both checks).
TEST_P(LanguageWalkTest, NoEnglishCaptionWhereTheLanguageHasItsText) {
  const QString lang = GetParam();
  const auto table = languageTable(path("kx6.db"));
  ASSERT_FALSE(table.isEmpty());
  // English text -> the language's texts of the keys with that English text.
  QHash<QString, QSet<QString>> own;
  for (const auto& row : table) own[row.value("EN")] << row.value(lang);
  // A line of the log or a notice reads as its key's text with "@" and "$" filled in (after the
  // address a log line begins with, and before the request it may end with).
  const auto pattern = [](const QString& text) {
    QString re = QRegularExpression::escape(text);
    re.replace(QStringLiteral("\\$"), QStringLiteral(".+")).replace(QStringLiteral("@"), QStringLiteral(".+"));
    return QRegularExpression("^(?:[0-9a-f.:\\[\\]]+ - )?" + re + "(?:: .*)?$");
  };
  QList<std::pair<QRegularExpression, QList<QRegularExpression>>> filled;  // the English text, the language's
  for (auto it = own.constBegin(); it != own.constEnd(); ++it) {
    static const QRegularExpression letters("[A-Za-z]");
    if (it.key().count(letters) < 6) continue;  // too short to tell a text apart by its pattern
    QList<QRegularExpression> texts;
    for (const QString& text : *it) texts << pattern(text);
    filled.append({pattern(it.key()), texts});
  }
  const auto latin = kOtherScripts.contains(lang) ? latinBesideOwnTexts(table, lang) : nullptr;
  const QString pin = QStringLiteral("271828");
  ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote(pin, QStringLiteral("10")));
  ASSERT_NO_FATAL_FAILURE(startIn(lang));
  ASSERT_NO_FATAL_FAILURE(phonesOfAMatch(pin));

  QStringList english;
  ASSERT_NO_FATAL_FAILURE(walkCaptions([&](const QString& stop, const captions::Caption& c) {
    const QString text = c.text.trimmed();
    if (latin && shownCaption(c) && latin(text)) english << QString("%1: %2 \"%3\" (a Latin word)").arg(stop, c.where, text);
    if (c.where.endsWith(kLogLine) || c.where.endsWith(kNotice)) {
      for (const auto& [en, texts] : filled)
        if (en.match(text).hasMatch() && std::none_of(texts.begin(), texts.end(), [&](const auto& t) { return t.match(text).hasMatch(); }))
          english << QString("%1: %2 \"%3\" (%4)").arg(stop, c.where, text, en.pattern());
      return;
    }
    const auto texts = own.constFind(text);
    if (texts == own.constEnd() || texts->contains(text)) return;
    english << QString("%1: %2 \"%3\" (%4)").arg(stop, c.where, text, QStringList(texts->values()).join(" / "));
  }, true));
  remote::server().Reset();
  remote::server().BusyWindowMs = 500;
  english.removeDuplicates();
  EXPECT_TRUE(english.isEmpty()) << lang.toStdString() << "\n" << english.join("\n").toStdString();
}

// The panel the operator sees: the one at the middle of the main window's panel area.
static QWidget* frontPanel() {
  QWidget* area = MDIMain::get()->ClientArea();
  QWidget* at = area->childAt(area->rect().center());
  while (at && at->parentWidget() != area) at = at->parentWidget();
  return at;
}

// Types text over what the field holds, as the operator does: all selected, then each letter as a
// keyboard of its script sends it (a key whose text is the letter).
static void typeOver(QWidget* field, const QString& text) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  for (const QChar letter : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

class LanguageSavedTest : public ProgramTest {};

// The operator saves a language while the program runs (SETTINGS, LANGUAGE, a flag, SAVE
// CHANGES, OK) and goes on: the tab bar reads in that language, SETTINGS opens the settings
// panel and the match panel's language button the language editor, in every language in turn;
// while the chronometer runs the last tab shows the clock and opens nothing, and once paused it
// opens the settings again. SETTINGS opened nothing after a save until the next start.
TEST_F(LanguageSavedTest, SettingsAndTheLanguageButtonOpenAfterALanguageIsSaved) {
  const auto table = languageTable(path("kx6.db"));  // read before the start, which keeps the database open
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  MDIMain* main = MDIMain::get();
  for (const QString lang : {"ES", "DE", "CN", "EN"}) {
    SCOPED_TRACE(lang.toStdString());
    QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
    ASSERT_EQ(frontPanel(), frmCPSettings::get());
    frmCPSettings::get()->zCmd_Click(5);
    ASSERT_TRUE(frmCP_S_Lang::isLoaded());
    frmCP_S_Lang* editor = frmCP_S_Lang::get();
    int flag = -1;
    for (int i = 0; i < 12; ++i)
      if (editor->ai_flag[i]->Tag == lang) flag = i;
    ASSERT_GE(flag, 0);
    editor->ai_flag_Click(flag);
    Notice::clearTold();
    editor->zCmdAct_Click(0);
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    ASSERT_FALSE(Notice::told().isEmpty());
    EXPECT_EQ(Notice::told().last(), table["Msg_Language_Saved"][lang]) << "the language is saved";
    const std::pair<int, const char*> tabs[] = {{0, "MATCH"}, {1, "MEDIA PLAYER"}, {2, "INFO"}, {3, "STATS"}, {5, "SETTINGS"}};
    for (const auto& [tab, key] : tabs) EXPECT_EQ(main->zCommand[tab]->Text(), table[key][lang]);

    QTest::mouseClick(main->zCommand[0], Qt::LeftButton);
    ASSERT_EQ(frontPanel(), frmCPBoard::get());
    QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
    EXPECT_EQ(frontPanel(), frmCPSettings::get()) << "SETTINGS opens the settings";
    QTest::mouseClick(main->zCommand[0], Qt::LeftButton);
    frmCPBoard::get()->ai_flag_Click();
    EXPECT_TRUE(frmCP_S_Lang::isLoaded() && frontPanel() == frmCP_S_Lang::get()) << "the language button opens the editor";
    QTest::mouseClick(main->zCommand[0], Qt::LeftButton);
  }
  // The running clock on the last tab: SETTINGS and the language button open nothing.
  frmCPBoard* match = frmCPBoard::get();
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  match->PlayPauseStop("play");
  Clock::advanceMs(1000);
  match->TimerCounter_Timer();
  ASSERT_NE(main->zCommand[5]->Text(), table["SETTINGS"]["EN"]);
  QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
  match->ai_flag_Click();
  EXPECT_EQ(frontPanel(), match);
  match->PlayPauseStop("pause");
  EXPECT_EQ(main->zCommand[5]->Text(), table["SETTINGS"]["EN"]);
  QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
  EXPECT_EQ(frontPanel(), frmCPSettings::get());
}

// The operator has typed a home name and a line on the match panel and a new PIN on the remote
// settings (not saved), then saves Spanish: every panel loaded since the start reads in Spanish at
// once (captions, tooltips, list entries, grid heads), and what he typed and chose is as he left
// it. The panels kept the language of the start until the next start.
TEST_F(LanguageSavedTest, EveryLoadedPanelReadsInTheSavedLanguageAndKeepsWhatWasTyped) {
  const auto table = languageTable(path("kx6.db"));
  QHash<QString, QSet<QString>> spanish;  // English text -> the Spanish texts of its keys
  for (const auto& row : table) spanish[row.value("EN")] << row.value("ES");
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  MDIMain* main = MDIMain::get();
  frmCPBoard* match = frmCPBoard::get();
  QTest::mouseClick(main->zCommand[0], Qt::LeftButton);
  const auto type = typeOver;
  type(match->txt_team[frmCPBoard::kHomeName], "Rayo Vallecano");
  type(match->txt_team[frmCPBoard::kLine1], "Derbi de la ciudad");
  match->cbSp->setCurrentIndex(1);
  match->ai_remote_Click();
  frmCP_S_Remote* remotePanel = frmCP_S_Remote::get();
  ASSERT_TRUE(remotePanel->isVisible());
  type(remotePanel->fe_PIN, "2468");
  remotePanel->fe_PIN_KeyUp();
  ASSERT_FALSE(remotePanel->ai_Save->isHidden());

  QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
  frmCPSettings::get()->zCmd_Click(1);  // the display properties, beneath the language editor
  frmCPSettings::get()->zCmd_Click(5);
  frmCP_S_Lang* editor = frmCP_S_Lang::get();
  for (int i = 0; i < 12; ++i)
    if (editor->ai_flag[i]->Tag == "ES") editor->ai_flag_Click(i);
  editor->zCmdAct_Click(0);
  Notice::closeAll();

  // Nothing of the start's language left on any loaded panel.
  QStringList english;
  for (QObject* form : forms::liveObjects()) {
    auto* window = qobject_cast<QWidget*>(form);
    if (!window) continue;
    QList<captions::Caption> shown = captions::shown(window);
    for (QComboBox* list : window->findChildren<QComboBox*>())
      for (int i = 0; i < list->count(); ++i) shown << captions::Caption{list->itemText(i), captions::where(list) + " entry"};
    // The heads that name a grid's rows (the display properties), but the language editor's keys
    // (its grids, whichever window holds it).
    for (FlexGrid* grid : window->findChildren<FlexGrid*>())
      for (int r = 0; !editor->isAncestorOf(grid) && r < grid->Rows(); ++r)
        for (int c = 0; c < grid->FixedCols(); ++c) shown << captions::Caption{grid->TextMatrix(r, c), captions::where(grid) + " row head"};
    for (const captions::Caption& c : shown) {
      const QString text = c.text.trimmed();
      const auto texts = spanish.constFind(text);
      if (texts != spanish.constEnd() && !texts->contains(text))
        english << window->objectName() + ": " + c.where + " \"" + text + "\"";
    }
  }
  english.removeDuplicates();
  EXPECT_TRUE(english.isEmpty()) << english.join("\n").toStdString();
  EXPECT_EQ(match->Label[0]->text(), table["Show Clock"]["ES"]);
  EXPECT_EQ(match->ai_c[0]->toolTip(), table["SELECT BACK MEDIA"]["ES"]);
  EXPECT_EQ(match->cbSp->itemText(1), table["Infinity"]["ES"]);
  EXPECT_EQ(remotePanel->lTitle->text(), table["REMOTE CONTROL"]["ES"]);
  EXPECT_EQ(remotePanel->CheckRemote->text(), table["Disable Remote"]["ES"]);
  EXPECT_EQ(frmCPSettings::get()->fgProp->TextMatrix(frmCPSettings::get()->fgProp->FixedRows(), 0), table["Top"]["ES"]);
  // What the operator typed and chose.
  EXPECT_EQ(match->txt_team[frmCPBoard::kHomeName]->Text(), "Rayo Vallecano");
  EXPECT_EQ(match->txt_team[frmCPBoard::kLine1]->Text(), "Derbi de la ciudad");
  EXPECT_EQ(match->cbSp->currentIndex(), 1);
  EXPECT_EQ(remotePanel->fe_PIN->text(), "2468");
  EXPECT_FALSE(remotePanel->ai_Save->isHidden()) << "the PIN typed is still to be saved";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalkTest,
                         ::testing::Values("ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"));

namespace {

// Every caption of the program, shown or not, with where it stands: the texts of its controls,
// tooltips and titles, the entries of its lists and the fixed cells of its grids (but the
// language editor's, which hold the texts being edited).
QList<captions::Caption> everyCaption() {
  QList<captions::Caption> out;
  const auto add = [&](const QString& text, const QWidget* w, const QString& what) {
    if (!text.trimmed().isEmpty()) out << captions::Caption{text, captions::where(w) + what};
  };
  for (QWidget* w : QApplication::allWidgets()) {
    bool languageEditor = false;
    for (QObject* o = w; o; o = o->parent()) languageEditor |= o->objectName() == QLatin1String("frmCP_S_Lang");
    add(w->toolTip(), w, " tooltip");
    if (auto* b = qobject_cast<zCommand*>(w)) add(b->Text(), w, QString());
    else if (auto* l = qobject_cast<QLabel*>(w); l && !qobject_cast<zCommand*>(l->parentWidget() ? l->parentWidget()->parentWidget() : nullptr))
      add(l->text(), w, QString());
    else if (auto* c = qobject_cast<QAbstractButton*>(w)) add(c->text(), w, QString());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title(), w, QString());
    else if (auto* list = qobject_cast<QComboBox*>(w); list && !list->isEditable())  // (an editable one offers values)
      for (int i = 0; i < list->count(); ++i) add(list->itemText(i), w, QString(" entry %1").arg(i));
    else if (auto* grid = qobject_cast<FlexGrid*>(w); grid && !languageEditor)
      for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
          if (r < grid->FixedRows() || c < grid->FixedCols() || !grid->CellData(r, c, Qt::UserRole + 0x4B4C).isNull())
            add(grid->TextMatrix(r, c), w, QString(" cell %1,%2").arg(r).arg(c));
  }
  return out;
}

// A caption that knows its key, with the text it shows and the text its key has now.
struct Keyed {
  QString where, key, shown, expected;
};
QList<Keyed> keyedCaptions() {
  QList<Keyed> out;
  for (QWidget* w : QApplication::allWidgets()) {
    for (const QByteArray& name : w->dynamicPropertyNames()) {
      if (!name.startsWith("kxLang:")) continue;
      const QByteArray property = name.mid(7);
      const QString key = LangCaption::keyOf(w, property.constData());
      if (!key.isEmpty())
        out << Keyed{captions::where(w) + " " + property, key, w->property(property.constData()).toString(),
                     LangCaption::expectedOf(w, property.constData())};
    }
    if (auto* list = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < list->count(); ++i)
        if (const QString key = LangCaption::itemKeyOf(list, i); !key.isEmpty())
          out << Keyed{captions::where(w) + QString(" entry %1").arg(i), key, list->itemText(i), LangCaption::expectedItemOf(list, i)};
    if (auto* grid = qobject_cast<FlexGrid*>(w))
      for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
          if (const QString key = LangCaption::cellKeyOf(grid, r, c); !key.isEmpty())
            out << Keyed{captions::where(w) + QString(" cell %1,%2").arg(r).arg(c), key, grid->TextMatrix(r, c),
                         LangCaption::expectedCellOf(grid, r, c)};
  }
  return out;
}

// The language's own text of each key (trimmed), and the texts two keys share in it whose texts
// in another language differ (the Spanish "Borrar fila" is "Delete Row" and "Clear Row").
using Table = QHash<QString, QHash<QString, QString>>;
QSet<QString> sharedTexts(const Table& table, const QString& from, const QString& to) {
  QHash<QString, QSet<QString>> next;  // a text of from -> the texts of to of its keys
  for (const auto& row : table) next[row.value(from)] << row.value(to);
  QSet<QString> shared;
  for (auto it = next.constBegin(); it != next.constEnd(); ++it)
    if (it->size() > 1 && !it.key().isEmpty()) shared << it.key();
  return shared;
}

}  // namespace

// The operator saves another language in the middle of a match, with every panel loaded, from a
// language that reads left to right to one that reads right to left (Arabic), back to another
// left-to-right one, and from that to the first, two languages whose texts two keys share (the
// Spanish "Borrar fila" is "Delete Row" and "Clear Row": a caption cannot tell its key by its
// text). After each save every caption, tooltip, list entry and grid head shows the text of its own
// key in the new language, none is left in the old one, the panels run in the new language's
// direction (the tabs, the period buttons, a rectangle's fields beside their caption), the clock
// field refuses in the new language and the notice says no restart is needed. The languages are
// drawn from a seed the case prints (KX_LANGUAGE_SEED repeats it).
TEST_F(LanguageSavedTest, EveryCaptionFollowsTheSavedLanguageByItsKeyBothWays) {
  const Table table = languageTable(path("kx6.db"));
  ASSERT_FALSE(table.isEmpty());
  const QStringList leftToRight = {"EN", "ES", "PT", "IT", "DE", "FR", "TR", "RU", "BE", "CN", "HU"};
  const QString rightToLeft = QStringLiteral("SA");
  bool seeded = false;
  const uint seed = qEnvironmentVariableIntValue("KX_LANGUAGE_SEED", &seeded);
  QRandomGenerator random(seeded ? seed : QRandomGenerator::global()->generate());
  const uint used = seeded ? seed : random.generate();
  random.seed(used);
  // The first language, drawn before the start; the third once the captions in sight are known:
  // a text of the third in sight there that two keys share, whose texts in the first differ.
  QStringList firsts;
  for (const QString& a : leftToRight)
    if (!sharedTexts(table, a, rightToLeft).isEmpty()) firsts << a;
  ASSERT_FALSE(firsts.isEmpty());
  const QString first = firsts[random.bounded(int(firsts.size()))];

  ASSERT_NO_FATAL_FAILURE(startIn(first));
  // Every panel loaded, as after a match's first half.
  for (const tour::Stop& stop : tour::stops()) {
    stop.open();
    ASSERT_TRUE(tour::settle()) << stop.name.toStdString();
  }
  MDIMain* main = MDIMain::get();
  frmCPBoard* match = frmCPBoard::get();
  QTest::mouseClick(main->zCommand[0], Qt::LeftButton);
  const auto type = typeOver;
  type(match->txt_team[frmCPBoard::kHomeName], "Rayo Vallecano");
  type(match->txt_team[frmCPBoard::kGuestName], "الأهلي");
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  const QSet<QString> keysShown = [] {
    QSet<QString> keys;
    for (const Keyed& k : keyedCaptions()) keys << k.key;
    return keys;
  }();
  // Whether a caption in sight reads, in from, a text two keys share whose texts in to differ.
  const auto sharedInSight = [&](const QString& from, const QString& to) {
    const QSet<QString> shared = sharedTexts(table, from, to);
    return std::any_of(keysShown.begin(), keysShown.end(),
                       [&](const QString& key) { return shared.contains(table.value(key).value(from).trimmed()); });
  };
  ASSERT_TRUE(sharedInSight(first, rightToLeft)) << first.toStdString();
  QStringList thirds;
  for (const QString& b : leftToRight)
    if (b != first && sharedInSight(b, first)) thirds << b;
  ASSERT_FALSE(thirds.isEmpty()) << first.toStdString();
  const QString third = thirds[random.bounded(int(thirds.size()))];
  std::printf("language walk: KX_LANGUAGE_SEED=%u: %s -> %s -> %s -> %s\n", used, qPrintable(first), qPrintable(rightToLeft),
              qPrintable(third), qPrintable(first));
  std::fflush(stdout);

  QString from = first;
  for (const QString& to : {rightToLeft, third, first}) {
    SCOPED_TRACE((from + " -> " + to).toStdString());
    // The clock runs, and stops for the save: the settings open only then.
    match->PlayPauseStop("play");
    Clock::advanceMs(61000);
    match->TimerCounter_Timer();
    Notice::clearTold();
    TextLimits::clearLastNote();
    QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
    EXPECT_EQ(TextLimits::lastNote(), table["Settings While Clock Runs"][from]) << "the SETTINGS tab says why it opens nothing";
    EXPECT_EQ(main->zCommand[5]->toolTip(), table["Settings While Clock Runs"][from]);
    match->PlayPauseStop("pause");
    // Texts of the old language that two keys share, shown now: each must take its own key's text.
    const QSet<QString> shared = sharedTexts(table, from, to);
    int sharedShown = 0;
    for (const Keyed& k : keyedCaptions()) sharedShown += shared.contains(k.shown.trimmed());

    QTest::mouseClick(main->zCommand[5], Qt::LeftButton);
    frmCPSettings::get()->zCmd_Click(5);
    frmCP_S_Lang* editor = frmCP_S_Lang::get();
    for (int i = 0; i < 12; ++i)
      if (editor->ai_flag[i]->Tag == to) editor->ai_flag_Click(i);
    editor->zCmdAct_Click(0);
    ASSERT_FALSE(Notice::told().isEmpty());
    EXPECT_EQ(Notice::told().last(), table["Msg_Language_Saved"][to]) << "no restart is needed";
    Notice::closeAll();
    QTest::mouseClick(main->zCommand[0], Qt::LeftButton);
    ASSERT_TRUE(tour::settle());

    // Each caption that knows its key shows its key's text in the new language.
    QStringList wrong;
    int keyed = 0;
    for (const Keyed& k : keyedCaptions()) {
      ++keyed;
      const QString own = table.value(k.key).value(to);
      if (k.shown != k.expected || (!own.isEmpty() && !k.expected.contains(own, Qt::CaseInsensitive)))
        wrong << QString("%1 [%2] \"%3\", its key's text \"%4\"").arg(k.where, k.key, k.shown, own);
    }
    EXPECT_GE(keyed, keysShown.size()) << "captions lost their keys";
    // The texts that stayed English in every language, and the ones that told the operator
    // wrong (two panels both named EVENTS, the substitution's two "Player" labels, the team-name
    // fields without a caption), each on its control in the new language.
    QSet<QString> named;
    for (const Keyed& k : keyedCaptions())
      if (k.shown.contains(table.value(k.key).value(to), Qt::CaseInsensitive)) named << k.key;
    for (const char* key : {"Height", "Image Height", "Image Margin", "TEXT Color", "BACK Color", "SHADOW Color",
                            "VAR Button CG", "VAR Button NG", "VAR Button DG", "VAR Button CP", "VAR Button NP",
                            "VAR Button DP", "VAR Tip CG", "VAR Tip DP", "Player In", "Player Out", "EVENT TEXT",
                            "Home Team Name", "Visitor Team Name"})
      EXPECT_TRUE(named.contains(QString::fromLatin1(key))) << key << " is shown nowhere in " << to.toStdString();
    wrong.removeDuplicates();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
    if (from != rightToLeft) EXPECT_GT(sharedShown, 0) << "no caption showed a text that two keys share";
    // No caption is left in the old language.
    QHash<QString, QString> old;  // a text of the old language -> a key whose new text differs
    QSet<QString> now;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
      now << it->value(to);
      if (it->value(from) != it->value(to)) old.insert(it->value(from), it.key());
    }
    QStringList left;
    for (const captions::Caption& c : everyCaption()) {
      const QString text = c.text.trimmed();
      if (old.contains(text) && !now.contains(text)) left << QString("%1 \"%2\" [%3]").arg(c.where, text, old.value(text));
    }
    left.removeDuplicates();
    EXPECT_TRUE(left.isEmpty()) << "left in " << from.toStdString() << ":\n" << left.join("\n").toStdString();

    // The panels run in the new language's direction.
    const bool rtl = to == rightToLeft;
    EXPECT_EQ(QApplication::layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const auto leftOf = [](QWidget* a, QWidget* b) { return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x(); };
    EXPECT_EQ(leftOf(main->zCommand[0], main->zCommand[5]), !rtl) << "MATCH and SETTINGS";
    EXPECT_EQ(leftOf(match->zCommand_[0], match->zCommand_[1]), !rtl) << "FIRST HALF and SECOND HALF";
    frmCPBoardCK* chromaKey = frmCPBoardCK::get();
    EXPECT_EQ(leftOf(chromaKey->fe_ck1[0], chromaKey->fe_ck1[1]), !rtl) << "Top and Left";
    EXPECT_EQ(leftOf(chromaKey->LabelCK1[2], chromaKey->fe_ck1[0]), !rtl) << "the caption of Top and Left before its fields";
    // The clock field refuses in the new language.
    TextLimits::clearLastNote();
    type(match->txt_team[frmCPBoard::kClock], "x");
    EXPECT_EQ(TextLimits::lastNote(), table["Msg_Clock_Form"][to]);
    QTest::keyClick(match->txt_team[frmCPBoard::kClock], Qt::Key_Escape);
    match->txt_team[frmCPBoard::kHomeName]->setFocus();
    from = to;
  }
  EXPECT_EQ(match->txt_team[frmCPBoard::kHomeName]->Text(), "Rayo Vallecano");
  EXPECT_EQ(match->txt_team[frmCPBoard::kGuestName]->Text(), "الأهلي");
}
