#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "IniFile.h"
#include "foundation/frmSplash.h"
#include "foundation/modMain.h"
#include "foundation/modStartup.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

namespace {

class StartupTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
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
    if (c.refused) dialogs.answerMsgBox(Dialogs::vbOK);
    const auto result = modStartup::Main();
    EXPECT_EQ(result == modStartup::StartResult::AlreadyRunning, c.refused) << (c.value ? c.value : "(missing)");
    if (c.refused) {
      ASSERT_EQ(dialogs.asked().size(), 1);
      EXPECT_EQ(dialogs.asked()[0].prompt, "Application already running!");
      EXPECT_EQ(dialogs.asked()[0].title, "/* kexora \u00A9 */");
      EXPECT_EQ(dialogs.asked()[0].buttons & Dialogs::vbCritical, Dialogs::vbCritical);
      EXPECT_FALSE(db::isOpen());  // refused before the database is touched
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

TEST_F(StartupTest, MainLoadsSettingsAndShowsTheSplash) {
  modMain::CurrentPeriod = 3;
  modMain::RequestBusy = true;
  ASSERT_EQ(modStartup::Main(), modStartup::StartResult::Started);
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

TEST_F(StartupTest, MissingOrBrokenDatabaseEndsTheStartWithAMessage) {
  for (const QByteArray& content : {QByteArray(), QByteArray(8192, 'x')}) {
    QFile::remove(path("kx6.db"));
    if (!content.isEmpty()) writeBytes("kx6.db", content);
    dialogs.clearAsked();
    dialogs.answerMsgBox(Dialogs::vbOK);
    EXPECT_EQ(modStartup::Main(), modStartup::StartResult::NoDatabase);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].title, "/* Fatal Error */");
    EXPECT_FALSE(frmSplash::isLoaded());
    EXPECT_EQ(QFileInfo::exists(path("kx6.db")), !content.isEmpty());  // never created
    modStartup::ReleaseSingleCopy();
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
