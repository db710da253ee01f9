// A stadium PC restarts unattended: whatever the start finds in the program folder (a database
// that cannot be written, is held by another program, is cut short or damaged, lists and settings
// with bad lines, a folder that cannot be written, a full disk), the real program comes up by
// itself, with nobody to answer anything, within a bound: the board shows the match the last run
// saved, the phone is answered, and what the start found is said (on the error output, where an
// unattended machine's log keeps it, as well as in a notice over the main window).
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <unistd.h>

#include "RunningProgram.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/database/Database.h"
#include "support/DatabasePages.h"
#include "support/FullDisk.h"
#include "support/WaitUntil.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kComesUpMs = 60000;  // the sanitized program starts several times slower
#else
constexpr int kComesUpMs = 15000;
#endif

// The match's name and score as the scoreboard page shows them.
const char* const kBoardShows = R"((() => {
  const slot = (name) => document.querySelector('[id="' + name + '"],[name="' + name + '"]');
  const home = slot('text_team_home'), score = slot('text_team_home_score');
  return (home ? home.textContent.trim() : '') + '|' + (score ? score.textContent.trim() : '');
})())";

class UnattendedStartTest : public RunningProgramTest {
 protected:
  // A fresh program folder with a live match saved in it and the remote control on.
  void prepareFolder() {
    for (const QString& name : QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      QFileInfo entry(path(name));
      if (entry.isDir() && !entry.isSymLink()) QDir(path(name)).removeRecursively();
      else QFile::remove(path(name));
    }
    copyBuiltProgramFolder(folder());
    ASSERT_NO_FATAL_FAILURE(prepareRemote(true));
    // The database as shipped answers on the case's port too, where it stands in for kx6.db.
    ASSERT_TRUE(db::open(path("kx_common/shipped/kx6.db")));
    ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QString::number(port)));
    db::close();
    ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD",
                                       {{"Match Live", "1"}, {"Exact Texts", "1"}, {"Home", "Lions"}, {"Guest", "Rovers"},
                                        {"Home Score", "2"}, {"Guest Score", "1"}, {"Display Type", "0"}}));
  }

  // Every file of the folder open to every user, as a user other than its owner runs the program.
  void openToEveryone() {
    const auto open = [](const QString& file) {
      QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                      QFile::WriteGroup | (QFileInfo(file).isDir() ? QFile::ExeOther | QFile::ExeGroup
                                                                                    : QFile::Permissions()));
    };
    open(folder());
    QDirIterator it(folder(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) open(it.next());
    homeDir_ = std::make_unique<QTemporaryDir>();
    QFile::setPermissions(homeDir_->path(), QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadOwner |
                                                QFile::WriteOwner | QFile::ExeOwner);
    home = homeDir_->path();
    asNobody = true;
  }

  // kx_open.ini with one text of it replaced as a damaged disk or a hand edit leaves it.
  void damageSettings(const QString& from, const QString& to) {
    QString text = UnicodeFile::fromUtf16LE(readBytes("kx_open.ini").constData() + 2, readBytes("kx_open.ini").size() - 2);
    ASSERT_TRUE(text.contains(from));
    text.replace(from, to);
    writeBytes("kx_open.ini", QByteArray("\xFF\xFE", 2) + UnicodeFile::toUtf16LE(text));
  }

  // A list of eight rows with one bad line among them.
  void damagedList(const char* file, const QByteArray& bad) {
    QByteArray bytes("\xFF\xFE", 2);
    for (int i = 1; i <= 8; ++i) {
      bytes += UnicodeFile::toUtf16LE(QString("%1~clip %1.mp4~/media/clip%1.mp4~8~\r\n").arg(i));
      if (i == 4) bytes += bad;
    }
    writeBytes(file, bytes);
  }

  int rootPage(const char* table) {
    const int page = rootPageOf(path("kx6.db"), table);
    EXPECT_GT(page, 0) << table;
    return page;
  }

  // Another program's hold on kx6.db, let go after ms.
  void holdDatabaseFor(int ms) {
    holder_ = QSqlDatabase::addDatabase("QSQLITE", "another-program");
    holder_.setDatabaseName(path("kx6.db"));
    ASSERT_TRUE(holder_.open());
    QSqlQuery hold(holder_);
    ASSERT_TRUE(hold.exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(hold.exec("UPDATE TBL_SETTINGS SET DATA=DATA WHERE HANDLE='LANG'"));
    QTimer::singleShot(ms, [this] { QSqlQuery(holder_).exec("COMMIT"); });
  }

  // The program just started comes up within kComesUpMs of since: the phone is answered (the
  // command's answer, or answer), the board shows the match, and its output says says.
  void expectComesUp(const QElapsedTimer& since, const QString& homeScore, const QString& says,
                     const QString& answer = "<html>!set_guest_score</html>") {
    EXPECT_TRUE(waitUntil([&] {
      return program.state() == QProcess::NotRunning || request("&cmd=set_guest_score&value=1").contains(answer);
    }, kComesUpMs))
        << "no answer to the phone within " << kComesUpMs << " ms\n" << output().toStdString();
    QString shows;
    EXPECT_TRUE(waitUntil([&] {
      return program.state() == QProcess::NotRunning ||
             (shows = board("board_st.html", kBoardShows).toString()) == "Lions|" + homeScore;
    }, qMax(1000, kComesUpMs - int(since.elapsed()))))
        << "the board shows " << shows.toStdString();
    EXPECT_TRUE(waitUntil([&] { return output().contains(says); }, 5000)) << output().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
  }

  void TearDown() override {
    if (holder_.isValid()) {
      holder_.close();
      holder_ = QSqlDatabase();
      QSqlDatabase::removeDatabase("another-program");
    }
    RunningProgramTest::TearDown();
    disk_.reset();
  }

  std::unique_ptr<QTemporaryDir> homeDir_;
  std::unique_ptr<FullDisk> disk_;
  QSqlDatabase holder_;
};

struct Damage {
  const char* name;
  std::function<void()> damage;
  const char* says;          // what the start says it found
  QString homeScore = "2";   // the board's home score
  bool pinLost = false;      // the phone is refused: the PIN could not be read
  bool notSaved = false;     // the phone's change cannot be kept, and its answer says so
};

}  // namespace

TEST_F(UnattendedStartTest, EveryDamageComesUpWithTheBoardAndThePhoneAndIsSaid) {
  QByteArray nulByte = UnicodeFile::toUtf16LE("9~bad~");
  nulByte.insert(3, '\0');
  nulByte += UnicodeFile::toUtf16LE("~\r\n");
  const QList<Damage> damages = {
      {"kx6.db read-only", [this] {
         openToEveryone();
         QFile::setPermissions(path("kx6.db"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       "cannot be written: the file or its folder is read-only"},
      {"kx6.db held by another program for 5 s", [this] { holdDatabaseFor(5000); },
       "is in use by another program: waiting"},
      {"kx6.db cut short", [this] {
         const QByteArray bytes = readBytes("kx6.db");
         writeBytes("kx6.db", bytes.left(bytes.size() / 2));
       },
       "cannot be read: the file is damaged"},
      {"a zeroed page of the settings table", [this] {
         QByteArray bytes = readBytes("kx6.db");
         bytes.replace((rootPage("TBL_SETTINGS") - 1) * 4096, 4096, QByteArray(4096, '\0'));
         writeBytes("kx6.db", bytes);
       },
       "TBL_SETTINGS"},
      {"the language table dropped", [this] {
         ASSERT_TRUE(db::open(path("kx6.db")));
         ASSERT_TRUE(db::execute("DROP TABLE TBL_LANG"));
         db::close();
       },
       "TBL_LANG"},
      {"a playlist with a line saved in UTF-8, an ad list with a NUL byte", [&] {
         damagedList("i_playlist_0.txt", QString::fromUtf8("9~Müller.mp4~/media/m.mp4~8~\r\n").toUtf8());
         damagedList("i_addlist_0.txt", nulByte);
       },
       "i_playlist_0.txt.bad-rows"},
      {"settings with an invisible character in Password and a NUL in Home Score", [this] {
         damageSettings("Password=", QString("Pass") + QChar(0xFEFF) + "word=");
         damageSettings("Home Score=", QString("Home") + QChar(0) + "Score=");
       },
       "PIN could not be read", "0", true},
      {"the program folder read-only", [this] {
         openToEveryone();
         if (::geteuid() == 0) QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                     QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                                     QFile::ExeGroup);
         else QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
       },
       "cannot be written. The program runs", "2", false, true},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(prepareFolder());
    d.damage();
    keepOutput = true;
    QElapsedTimer since;
    since.start();
    ASSERT_NO_FATAL_FAILURE(start());
    // The phone is answered: served (told when its change cannot be kept), or refused for a PIN
    // that could not be read.
    expectComesUp(since, d.homeScore, d.says,
                  d.pinLost    ? "?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC"
                  : d.notSaved ? "<html>!set_guest_score<br>?NOT SAVED: "
                               : "<html>!set_guest_score</html>");
    killHard();
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    asNobody = false;
    if (holder_.isValid()) {
      holder_.close();
      holder_ = QSqlDatabase();
      QSqlDatabase::removeDatabase("another-program");
    }
  }
}

// The program folder's disk fills while the match runs, and the program, ended by a crash, is
// started again: it comes up with the board it showed and the phone, and says the disk is full.
TEST_F(UnattendedStartTest, AFullDiskComesUpWithTheBoardAndThePhoneAndIsSaid) {
  disk_ = std::make_unique<FullDisk>(folder(), 16 * 1024);
  if (!disk_->mounted()) GTEST_SKIP() << disk_->skipReason().toStdString();
  ASSERT_NO_FATAL_FAILURE(prepareFolder());
  start();
  ASSERT_FALSE(controlPage(StartMs).isEmpty());
  ASSERT_TRUE(waitUntil([&] { return board("board_st.html", kBoardShows).toString() == "Lions|2"; }, 60000));
  // The match is saved as it runs; the program ends without an orderly end, as a crash ends it.
  killHard();
  ASSERT_TRUE(disk_->fill());
  keepOutput = true;
  QElapsedTimer since;
  since.start();
  start();
  expectComesUp(since, "2", "is full", "<html>!set_guest_score<br>?NOT SAVED: ");
  killHard();
  disk_->release();
}
