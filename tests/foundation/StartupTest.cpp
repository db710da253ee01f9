#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QStringEncoder>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

#include "IniFile.h"
#include "foundation/Notice.h"
#include "foundation/frmSplash.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modStartup.h"
#include "platform/database/Database.h"
#include "support/DatabasePages.h"
#include "platform/Err.h"
#include "support/Bounded.h"
#include "support/CapturedMessages.h"
#include "support/FullDisk.h"
#include "support/HeldDatabase.h"
#include "support/ProgramFolderFixture.h"
#include "support/RandomBytes.h"

namespace {

// Something that is no file, put in a file's place.
struct NoFile {
  const char* what;
  void (*put)(const QString& at);
};
const NoFile kNoFiles[] = {
    {"a folder", [](const QString& at) { QDir().mkpath(at); }},
    {"a FIFO", [](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0644); }},
    {"a link to /dev/zero", [](const QString& at) { QFile::link("/dev/zero", at); }},
    {"a link to nothing", [](const QString& at) { QFile::link(at + ".gone", at); }},
};

// Whatever stands at path taken away.
void clearAt(const QString& path) {
  QDir(path).removeRecursively();
  QFile::remove(path);
}

// The kind of what stands at path itself (links not followed); 0 for nothing.
mode_t kindAt(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

class StartupTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Notice::clearTold();
  }
  void TearDown() override {
    Notice::clearTold();
    frmSplash::unload();
    db::close();
    modStartup::ReleaseSingleCopy();
    qunsetenv("FONTCONFIG_FILE");
    ProgramFolderTest::TearDown();
  }
};

// Another copy holds the program folder's lock: NoPrevInstance decides whether this one runs.
TEST_F(StartupTest, SingleCopyFollowsNoPrevInstance) {
  const struct { const char* value; bool refused; } cases[] = {
      {"1", false}, {"2", false}, {"1.5", false}, {"0", true}, {"0.9", true}, {"abc", true}, {"", true}, {nullptr, true},
  };
  QLockFile other(path("kx6.lock"));
  ASSERT_TRUE(other.tryLock(0));
  for (const auto& c : cases) {
    writeBytes("kx_open.ini", iniBytes(c.value ? QString("[BOARD]\nNoPrevInstance=%1\n").arg(c.value) : QString()));
    dialogs.clearAsked();
    const CapturedMessages output;
    const auto result = modStartup::Main();
    EXPECT_EQ(result == modStartup::StartResult::AlreadyRunning, c.refused) << (c.value ? c.value : "(missing)");
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "no box waits for anybody";
    if (c.refused) {
      // Said where an unattended machine's log keeps it; the program ends by itself.
      EXPECT_EQ(output.containing("/* Fatal Error */ Application already running!").size(), 1) << output.lines().join("\n").toStdString();
      EXPECT_FALSE(db::isOpen());  // read for the message only, closed again
    } else {
      EXPECT_TRUE(db::isOpen());
      EXPECT_TRUE(frmSplash::isLoaded());
    }
    frmSplash::unload();
    db::close();
  }
  other.unlock();
  // Alone, the program takes the lock itself and a second start in this process is no copy.
  writeBytes("kx_open.ini", iniBytes(""));
  EXPECT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  QLockFile second(path("kx6.lock"));
  EXPECT_FALSE(second.tryLock(0));
}

// The refusal of a second copy comes before the start proper, yet in the language of the copy
// that runs: the database is read for the text and closed again.
TEST_F(StartupTest, SecondCopyIsRefusedInTheProgramsLanguage) {
  ASSERT_TRUE(db::open(path("kx6.db")));
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=DE"));
  QString german;
  db::Recordset rs;
  ASSERT_TRUE(rs.open("SELECT DE FROM TBL_LANG WHERE HANDLE='Msg_Already_Running'"));
  ASSERT_FALSE(rs.eof());
  german = rs.text("DE");
  rs.close();
  db::close();
  ASSERT_FALSE(german.isEmpty());
  ASSERT_NE(german, "Application already running!");

  QLockFile other(path("kx6.lock"));
  ASSERT_TRUE(other.tryLock(0));
  const CapturedMessages output;
  EXPECT_EQ(modStartup::Main(), modStartup::StartResult::AlreadyRunning);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(output.containing(german).size(), 1) << output.lines().join("\n").toStdString();
  EXPECT_FALSE(db::isOpen());
}

TEST_F(StartupTest, MainLoadsSettingsAndShowsTheSplash) {
  modMain::CurrentPeriod = 3;
  modMain::RequestBusy = true;
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  // The settings file as shipped holds only keys the program knows: nothing of it is set aside.
  EXPECT_TRUE(Notice::told().isEmpty()) << Notice::told().join("\n").toStdString();
  EXPECT_EQ(modMain::LangCode, "EN");
  EXPECT_EQ(modMain::CurrentPeriod, 0);
  EXPECT_FALSE(modMain::RequestBusy);
  frmSplash* splash = frmSplash::get();
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->TimerFake.isActive());
  EXPECT_EQ(splash->TimerFake.interval(), 2000);
  EXPECT_EQ(splash->progressLog, QStringList{"Loading Fonts..."});
  splash->grab().save("/tmp/kexora6-splash.png");
}

// A kx6.db that is missing, or that is no file (a folder, a FIFO, a link to a device or to
// nothing), holds no start: the program runs on the database as shipped, says what it found and
// what to do, without a box, and leaves what stands there as it is; it neither waits on the FIFO
// nor reads the device (each case runs bounded, in a process of its own).
TEST_F(StartupTest, ADatabaseMissingOrNoFileRunsOnTheShippedOneAndIsSaid) {
  const QString database = path("kx6.db");
  QList<NoFile> cases = {{"missing", [](const QString&) {}}};
  for (const NoFile& n : kNoFiles) cases << n;
  for (const NoFile& c : cases) {
    clearAt(database);
    c.put(database);
    const mode_t there = kindAt(database);
    const char* says = there ? "is not a file" : "is missing";
    const QString failure = runBounded(
        [&]() -> QString {
          if (modStartup::Main() != modStartup::StartResult::Started) return "the start did not go on";
          if (!dialogs.asked().isEmpty()) return "a box waits: " + dialogs.asked()[0].prompt;
          if (Notice::told().size() != 1) return QString("%1 notices").arg(Notice::told().size());
          const QString told = Notice::told()[0];
          if (!told.contains(says) || !told.contains("runs on the database as shipped") ||
              !told.contains("Put a backup copy of " + database))
            return "it said: " + told;
          if (!db::isOpen() || modMain::LangCode != "EN" || modMain::BoardWidth != 960 ||
              modDatabase::LangText("MATCH") != "MATCH")
            return "not on the database as shipped";
          return {};
        },
        10000);
    EXPECT_TRUE(failure.isEmpty()) << c.what << ": " << failure.toStdString();
    EXPECT_EQ(kindAt(database), there) << c.what << ": left as it was, nothing made in its place";
  }
}

// A kx6.db that is no database, or whose tables cannot be read whole, holds no start: what cannot
// be read is read from the database as shipped for this run, the operator is told in plain words
// what was found and what to do, without a box, and the damaged file is left as it was.
TEST_F(StartupTest, DamagedDatabaseRunsOnWhatIsShippedAndSaysWhatToDo) {
  const QByteArray shipped = readBytes("kx6.db");
  const auto pageOf = [&](const char* table) {
    const int page = rootPageOf(path("kx6.db"), table);
    EXPECT_GT(page, 0) << table;
    return page;
  };
  const int settingsPage = pageOf("TBL_SETTINGS");
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* says;
  } cases[] = {
      {"no database at all", [&] { writeBytes("kx6.db", QByteArray(8192, 'x')); }, "cannot be read: the file is damaged"},
      {"an empty file", [&] { writeBytes("kx6.db", QByteArray()); }, "cannot be read: the file is damaged"},
      {"cut short", [&] { writeBytes("kx6.db", shipped.left(shipped.size() / 2)); }, "cannot be read: the file is damaged"},
      {"the settings table's page zeroed",
       [&] {
         QByteArray bytes = shipped;
         bytes.replace((settingsPage - 1) * 4096, 4096, QByteArray(4096, '\0'));
         writeBytes("kx6.db", bytes);
       },
       "TBL_SETTINGS"},
      {"the language table dropped",
       [&] {
         ASSERT_TRUE(db::open(path("kx6.db")));
         ASSERT_TRUE(db::execute("DROP TABLE TBL_LANG"));
         db::close();
       },
       "TBL_LANG"},
      {"the language table's DATA column dropped",
       [&] {
         ASSERT_TRUE(db::open(path("kx6.db")));
         ASSERT_TRUE(db::execute("ALTER TABLE TBL_LANG DROP COLUMN DATA"));
         db::close();
       },
       "TBL_LANG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("kx6.db", shipped);
    c.damage();
    const QByteArray damaged = readBytes("kx6.db");
    dialogs.clearAsked();
    Notice::clearTold();
    ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
    ASSERT_EQ(Notice::told().size(), 1);
    const QString told = Notice::told()[0];
    EXPECT_TRUE(told.contains(c.says)) << told.toStdString();
    EXPECT_TRUE(told.contains("Put a backup copy of " + path("kx6.db"))) << told.toStdString();
    EXPECT_FALSE(told.contains("  ")) << told.toStdString();
    // The settings and captions as shipped where the file's own cannot be read.
    EXPECT_EQ(modMain::LangCode, "EN");
    EXPECT_EQ(modMain::BoardWidth, 960);
    EXPECT_EQ(modMain::PeriodEnd[2], 90);
    EXPECT_EQ(modDatabase::LangText("MATCH"), "MATCH");
    EXPECT_FALSE(modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='ST_Scoreboard'").isEmpty());
    EXPECT_EQ(readBytes("kx6.db"), damaged) << "the damaged file is left as it was";
    frmSplash::unload();
    db::close();
    modStartup::ReleaseSingleCopy();
  }
}

TEST_F(StartupTest, SettingsFileFarTooLargeIsSetAsideAndTheStartGoesOnWithDefaults) {
  QByteArray big = iniBytes("[BOARD]\nNoPrevInstance=0\n");
  big.append(QByteArray(50 * 1024 * 1024, ' '));
  writeBytes("kx_open.ini", big);
  QElapsedTimer took;
  took.start();
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_LT(took.elapsed(), 10000);
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("too large")) << Notice::told()[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(path("kx_open.ini")));
  EXPECT_EQ(QFileInfo(path("kx_open.ini.too-large")).size(), big.size());
}

// A settings file with one value the reader cannot take: a free line of 560,000 characters (a
// file of an earlier version, 1.1 MB), or a line edited by hand with a character no text holds.
// The start reads the rest (the remote control's PIN and switch with it), names the key left
// out and keeps the file as it was beside it; nothing is set aside. The shoot-out's file alike.
TEST_F(StartupTest, SettingsFileWithAValueTheReaderCannotTakeLosesThatValueOnly) {
  const struct {
    const char* name;
    QString value;
    const char* why;
  } cases[] = {
      {"too long", QString(560000, 'x'), "too long to be read"},
      {"a control character", QString("North") + QChar(0x07) + "Stand", "characters that are no text"},
      {"private use", QString("North") + QChar(0xF8FF) + "Stand", "characters that are no text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"kx_open.ini.unread-values", "kx_penalty.ini", "kx_penalty.ini.unread-values"})
      QFile::remove(path(file));
    const QByteArray old = iniBytes("[BOARD]\nNoPrevInstance=0\nPassword=4711\nRemoteOnOff=0\nMatch Live=1\nHome Score=2\nExtra2=" +
                                    c.value + "\nDisplay Type=3\n");
    writeBytes("kx_open.ini", old);
    const QByteArray pen = iniBytes("[PEN]\nExact Texts=1\nHome=Lions\nEventsHome=" + c.value + "\nGuest=Rovers\n");
    writeBytes("kx_penalty.ini", pen);
    dialogs.clearAsked();
    Notice::clearTold();
    ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
    ASSERT_EQ(Notice::told().size(), 2);
    const QString settings = Notice::told()[0], penalty = Notice::told()[1];
    EXPECT_TRUE(settings.contains(c.why)) << settings.toStdString();
    EXPECT_TRUE(settings.contains("[BOARD] Extra2")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("kx_open.ini.unread-values")) << settings.toStdString();
    EXPECT_TRUE(penalty.contains("[PEN] EventsHome")) << penalty.toStdString();
    EXPECT_EQ(modMain::RemotePin, "4711");
    EXPECT_EQ(modMain::DisplayType, 3);
    EXPECT_FALSE(QFileInfo::exists(path("kx_open.ini.too-large")));
    EXPECT_FALSE(QFileInfo::exists(path("kx_open.ini.not-text")));
    EXPECT_EQ(readBytes("kx_open.ini.unread-values"), old);
    EXPECT_EQ(readBytes("kx_penalty.ini.unread-values"), pen);
    EXPECT_LT(QFileInfo(path("kx_open.ini")).size(), 1024);
    EXPECT_EQ(modINI::ReadINI(path("kx_open.ini"), "BOARD", "RemoteOnOff"), "0");
    EXPECT_EQ(modINI::ReadINI(path("kx_penalty.ini"), "PEN", "Guest"), "Rovers");
    frmSplash::unload();
    db::close();
    modStartup::ReleaseSingleCopy();
  }
}

// A key of [BOARD] damaged into one the program does not know (one bit of its first letter) loses
// that line only; a PIN lost so is no PIN stored: nobody is let in, never with the built-in PIN.
TEST_F(StartupTest, AKeyDamagedIntoAnUnknownOneLosesItsLineAndAPinLostSoLetsNobodyIn) {
  const QString sound = "[BOARD]\nRemoteOnOff=0\nPassword=4711\nMatch Live=1\nHome Score=2\nDisplay Type=3\n";
  for (const char* key : {"Home Score", "Password"}) {
    SCOPED_TRACE(key);
    QFile::remove(path("kx_open.ini.unread-values"));
    const QString flipped = QChar(QChar(key[0]).unicode() ^ 0x400) + QString(key).mid(1);
    writeBytes("kx_open.ini", iniBytes(QString(sound).replace(QString(key) + "=", flipped + "=")));
    Notice::clearTold();
    ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    ASSERT_FALSE(Notice::told().isEmpty());
    EXPECT_TRUE(Notice::told()[0].contains("[BOARD] " + flipped)) << Notice::told()[0].toStdString();
    EXPECT_EQ(modMain::DisplayType, 3);
    const bool pin = QString(key) == "Password";
    EXPECT_EQ(modMain::RemotePin, pin ? "" : "4711");
    EXPECT_EQ(modMain::RemotePinUnread, pin);
    EXPECT_EQ(Notice::told().join("\n").contains("PIN could not be read"), pin);
    frmSplash::unload();
    db::close();
    modStartup::ReleaseSingleCopy();
  }
}

// A settings file in UTF-16BE is the operator's settings like any other; one of bytes that are
// no text is set aside whole, with a message, and the start goes on with defaults.
TEST_F(StartupTest, SettingsFileInUtf16BeIsReadAndOneOfNoTextIsSetAside) {
  const QString text = "[BOARD]\r\nPassword=4711\r\nRemoteOnOff=0\r\nDisplay Type=3\r\n";
  const QByteArray bigEndian = QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom).encode(text);
  writeBytes("kx_open.ini", bigEndian);
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(modMain::RemotePin, "4711");
  EXPECT_EQ(modMain::DisplayType, 3);
  EXPECT_EQ(readBytes("kx_open.ini"), bigEndian);
  frmSplash::unload();
  db::close();

  const QByteArray junk = randomBytes(7, 570);
  writeBytes("kx_open.ini", junk);
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("is not a text file")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[0].contains("kx_open.ini.not-text")) << Notice::told()[0].toStdString();
  EXPECT_EQ(readBytes("kx_open.ini.not-text"), junk);
  EXPECT_FALSE(QFileInfo::exists(path("kx_open.ini")));
  EXPECT_EQ(modMain::DisplayType, 0);
  frmSplash::unload();
  db::close();

  // The shoot-out's file alike.
  writeBytes("kx_penalty.ini", junk);
  Notice::clearTold();
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("kx_penalty.ini.not-text")) << Notice::told()[0].toStdString();
  EXPECT_EQ(readBytes("kx_penalty.ini.not-text"), junk);
}

// Another program holds kx6.db (a backup, a database tool with a change open) as the program
// starts: the start waits for it and goes on once it lets go, without a box.
TEST_F(StartupTest, ADatabaseHeldByAnotherProgramIsWaitedFor) {
  HeldDatabase hold(path("kx6.db"));
  ASSERT_TRUE(hold.held());
  QElapsedTimer took;
  took.start();
  hold.letGoAfter(1500);
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_GE(took.elapsed(), 1400);
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
  EXPECT_TRUE(Notice::told().isEmpty()) << Notice::told().join("\n").toStdString();
  EXPECT_EQ(modMain::LangCode, "EN");
}

// Another program holds kx6.db beyond the moment the start waits for it: the program runs on the
// database as shipped meanwhile, says so without advising to replace the whole database (it is
// whole), and takes kx6.db as soon as it is free, its settings rows with it.
TEST_F(StartupTest, AHeldDatabaseStandsInUntilItIsFreeAndIsThenTaken) {
  ASSERT_TRUE(db::open(path("kx6.db")));
  ASSERT_TRUE(db::execute("UPDATE TBL_SETTINGS SET DATA='1234' WHERE HANDLE='KX_WIDTH'"));
  db::close();
  HeldDatabase hold(path("kx6.db"));
  ASSERT_TRUE(hold.held());
  QElapsedTimer took;
  took.start();
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_LT(took.elapsed(), 8000) << "the start waits only a moment";
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
  EXPECT_TRUE(modStartup::DatabaseHeld());
  EXPECT_EQ(modMain::BoardWidth, 960) << "the database as shipped stands in";
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("is in use by another program")) << Notice::told()[0].toStdString();
  EXPECT_FALSE(Notice::told()[0].contains("backup")) << "nothing advises to give up a whole database";
  EXPECT_FALSE(Notice::told()[0].contains("as shipped (")) << Notice::told()[0].toStdString();
  EXPECT_FALSE(modStartup::TakeHeldDatabase()) << "still held";
  EXPECT_TRUE(modStartup::DatabaseHeld());

  ASSERT_TRUE(hold.letGo());
  EXPECT_TRUE(modStartup::TakeHeldDatabase());
  EXPECT_FALSE(modStartup::DatabaseHeld());
  EXPECT_EQ(modMain::BoardWidth, 1234) << "its settings rows are read";
  EXPECT_EQ(db::path(), path("kx6.db"));
  EXPECT_TRUE(db::writable());
  EXPECT_TRUE(db::execute("UPDATE TBL_SETTINGS SET DATA='1235' WHERE HANDLE='KX_WIDTH'")) << "changes are kept from now on";
  db::close();
  QSqlQuery read(HeldDatabase::connection());
  ASSERT_TRUE(read.exec("SELECT DATA FROM TBL_SETTINGS WHERE HANDLE='KX_WIDTH'") && read.next());
  EXPECT_EQ(read.value(0).toString(), "1235");
}

// On a full disk the lock file finds no room: the program runs all the same and says that the
// disk is full, never "Application already running!".
TEST_F(StartupTest, FullDiskRunsAndSaysSo) {
  const QByteArray database = readBytes("kx6.db");
  FullDisk disk(folder(), 4096);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  writeBytes("kx6.db", database);
  writeBytes("kx_open.ini", iniBytes("[BOARD]\nPassword=4711\n"));
  ASSERT_TRUE(disk.fill());
  EXPECT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_TRUE(Notice::told()[0].contains("is full")) << Notice::told()[0].toStdString();
  EXPECT_EQ(modMain::RemotePin, "4711");
}

// Runs as an ordinary user only (root may write and enter any folder): a folder that is
// read-only refuses the lock, which is no second copy: the program runs and says that nothing
// is kept. A folder that may be written but not entered holds nothing the program can read.
TEST_F(StartupTest, PermissionReadOnlyProgramFolderRunsAndSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder; this case runs as an ordinary user";
  ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
  const auto result = modStartup::Main();
  QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(result, modStartup::StartResult::Started);
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "the start waits on no box";
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_TRUE(Notice::told()[0].contains("cannot be written")) << Notice::told()[0].toStdString();
  frmSplash::unload();
  db::close();
  modStartup::ReleaseSingleCopy();

  // A folder that cannot be entered: the start ends with one message that names the folder, and
  // never takes it for a second copy.
  ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner));
  const CapturedMessages output;
  const auto entered = modStartup::Main();
  QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(entered, modStartup::StartResult::NoProgramFolder);
  EXPECT_FALSE(db::isOpen());
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "no box waits for anybody";
  const QStringList said = output.containing("cannot be read by this user");
  ASSERT_EQ(said.size(), 1) << output.lines().join("\n").toStdString();
  EXPECT_TRUE(said[0].contains(folder())) << said[0].toStdString();
  EXPECT_TRUE(output.containing("already running").isEmpty()) << output.lines().join("\n").toStdString();
}

// A program folder that is none ends the start by itself, said on the error output, never as
// "Application already running!" and without a box. A lock's place that holds no file is no
// second copy either: the program runs with its lock kept elsewhere, as for a folder it cannot
// write, and says so. The start neither waits on a FIFO there nor reads a device without end
// (each case runs bounded, in a process of its own).
TEST_F(StartupTest, AProgramFolderFaultIsSaidForWhatItIsNotAsASecondCopy) {
  const QString aFile = path("a-file"), aFifo = path("a-fifo"), nowhere = path("no/such/folder");
  writeBytes("a-file", "x");
  ASSERT_EQ(::mkfifo(QFile::encodeName(aFifo).constData(), 0644), 0);
  const QString lock = path("kx6.lock");
  struct Case {
    QString name;  // (the lock's are the things that are no file)
    QString home;  // KEXORA_HOME; empty: the case's own folder
    std::function<void()> prepare;
    const char* says;
    bool runs;  // the start goes on (told by a notice), else it ends (said on the error output)
  };
  const Case cases[] = {
      {"the folder is a file", aFile, [] {}, "is not a folder", false},
      {"the folder is a FIFO", aFifo, [] {}, "is not a folder", false},
      {"the folder is missing", nowhere, [] {}, "does not exist", false},
  };
  QList<Case> all(std::begin(cases), std::end(cases));
  for (const NoFile& n : kNoFiles) all.append({n.what, {}, [&lock, n] { n.put(lock); }, "which is not a file", true});
  for (const auto& c : all) {
    clearAt(lock);
    c.prepare();
    const mode_t lockThere = kindAt(lock);
    const QString failure = runBounded(
        [&]() -> QString {
          if (!c.home.isEmpty()) qputenv("KEXORA_HOME", QFile::encodeName(c.home));
          const CapturedMessages output;
          const auto result = modStartup::Main();
          if (!dialogs.asked().isEmpty()) return "a box waits: " + dialogs.asked()[0].prompt;
          if (!output.containing("already running").isEmpty()) return "said to be a second copy";
          if (!c.runs) {
            if (result != modStartup::StartResult::NoProgramFolder) return "the start went on";
            if (output.containing(c.says).size() != 1) return "it said: " + output.lines().join(" | ");
            return {};
          }
          if (result != modStartup::StartResult::Started) return "the start did not go on";
          if (Notice::told().size() != 1 || !Notice::told()[0].contains(c.says))
            return "it told: " + Notice::told().join(" | ");
          return {};
        },
        10000);
    EXPECT_TRUE(failure.isEmpty()) << c.name.toStdString() << ": " << failure.toStdString();
    if (lockThere) EXPECT_EQ(kindAt(lock), lockThere) << c.name.toStdString() << ": the lock's place is left as it was";
  }
  // Cleared, the folder starts as ever.
  clearAt(lock);
  EXPECT_EQ(modStartup::Main(), modStartup::StartResult::Started);
}

// A settings file that is no file (a FIFO, a link to a device, a folder) is neither waited on nor
// read: it is set aside as it is, said, and the program starts on defaults with the remote
// control off and its PIN taken as unread. A save made while something that is no file stands
// there again does not replace it: it fails and says so.
TEST_F(StartupTest, ASettingsFileThatIsNoFileIsSetAsideAndNeverReplaced) {
  const QString ini = modINI::OpenIniPath();
  // (A link to nothing is no file either, and reads as a missing file.)
  for (const NoFile& c : std::span(kNoFiles).first(3)) {
    for (const QString& f : {ini, ini + ".not-a-file"}) clearAt(f);
    c.put(ini);
    const mode_t before = kindAt(ini);
    ASSERT_NE(before, 0);
    const QString failure = runBounded(
        [&]() -> QString {
          if (modStartup::Main() != modStartup::StartResult::Started) return "the start did not go on";
          if (!dialogs.asked().isEmpty()) return "a box waits: " + dialogs.asked()[0].prompt;
          if (Notice::told().size() != 1) return "it told: " + Notice::told().join(" | ");
          const QString told = Notice::told()[0];
          if (!told.contains("is not a file") || !told.contains(ini + ".not-a-file") || !told.contains("default settings"))
            return "it told: " + told;
          if (!modMain::RemotePinUnread) return "the PIN not read is taken for none stored";
          if (modMain::DisplayType != 0) return "not on defaults";
          // Something that is no file put there again while the program runs: no save replaces it.
          c.put(ini);
          if (modINI::WriteINIValues(ini, "BOARD", {{"Home Score", "1"}}, nullptr)) return "a save went through";
          if (kindAt(ini) != before) return "the save replaced it";
          return {};
        },
        10000);
    EXPECT_TRUE(failure.isEmpty()) << c.what << ": " << failure.toStdString();
    EXPECT_EQ(kindAt(ini + ".not-a-file"), before) << c.what << ": set aside as it is";
  }
}

TEST_F(StartupTest, LargeDatabaseIsCompactedBeforeItOpens) {
  const QString file = path("kx6.db");
  // Grow the file past the limit with rows that are then deleted: the free pages stay in the file.
  ASSERT_TRUE(db::open(file));
  ASSERT_TRUE(db::execute("CREATE TABLE TBL_BULK (id INTEGER PRIMARY KEY, b BLOB)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_BULK (b) VALUES (zeroblob(53000000))"));
  ASSERT_TRUE(db::execute("DELETE FROM TBL_BULK"));
  db::close();
  ASSERT_GT(QFileInfo(file).size(), modStartup::kCompactAbove);

  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_LT(QFileInfo(file).size(), modStartup::kCompactAbove);
  EXPECT_TRUE(QFileInfo::exists(path("kx5Temp.db")));
  EXPECT_EQ(modMain::LangCode, "EN");  // the compacted file is the one in use
}

TEST_F(StartupTest, AFailedCompactionStartsOnTheUntouchedDatabase) {
  const QString file = path("kx6.db");
  ASSERT_TRUE(db::open(file));
  ASSERT_TRUE(db::execute("CREATE TABLE TBL_BULK (id INTEGER PRIMARY KEY, b BLOB)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_BULK (b) VALUES (zeroblob(53000000))"));
  ASSERT_TRUE(db::execute("DELETE FROM TBL_BULK"));
  db::close();
  const qint64 size = QFileInfo(file).size();
  writeBytes("kx5Temp.db/in-the-way", "x");  // the copy's place cannot be cleared
  EXPECT_FALSE(modStartup::CompactDB());
  EXPECT_EQ(QFileInfo(file).size(), size);
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
  EXPECT_EQ(modMain::LangCode, "EN");
}

TEST_F(StartupTest, SmallDatabaseIsLeftAlone) {
  const QByteArray before = readBytes("kx6.db");
  EXPECT_TRUE(modStartup::CompactDB());
  EXPECT_EQ(readBytes("kx6.db"), before);
  EXPECT_FALSE(QFileInfo::exists(path("kx5Temp.db")));
}

}  // namespace
