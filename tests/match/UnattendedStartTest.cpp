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
#include <QTcpSocket>
#include <QUrl>
#include <QTemporaryDir>
#include <cctype>
#include <functional>
#include <ostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "RunningProgram.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/database/Database.h"
#include "support/DatabasePages.h"
#include "support/FreePort.h"
#include "support/FullDisk.h"
#include "support/HeldDatabase.h"
#include "support/StallWatch.h"
#include "support/WaitUntil.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kComesUpMs = 60000;  // the sanitized program starts several times slower
#else
constexpr int kComesUpMs = 15000;
#endif

// The match's name and score as the scoreboard page shows them; "" until the page has both.
const char* const kBoardShows = R"((() => {
  const slot = (name) => document.querySelector('[id="' + name + '"],[name="' + name + '"]');
  const home = slot('text_team_home'), score = slot('text_team_home_score');
  return home && score ? home.textContent.trim() + '|' + score.textContent.trim() : '';
})())";
// The scoreboard's first free line as it shows it.
const char* const kFreeLineShows = R"((() => {
  const line = document.querySelector('[id="text_extra_1"],[name="text_extra_1"]');
  return line ? line.innerText : null;
})())";
// A text with every character the settings file treats specially: the line-break mark and the
// backslash of its escapes.
const QString kFreeLine = QString::fromUtf8("A¨B\\C");

// How the phone fares at a start.
enum class Phone {
  Served,   // its command runs
  NotSaved, // its command runs, and it is told the change cannot be kept
  Refused,  // the PIN could not be read: every command is refused
  Off,      // the remote control's switch could not be read: nobody listens
};

// The key of a line with bit 10 of its first character flipped: still text ("Home Score" becomes
// "шome Score"), and a key no writer of the program writes.
QString flipped(const QString& key) { return QChar(key[0].unicode() ^ 0x400) + key.mid(1); }

// Whether anything listens on port of this machine.
bool listens(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(2000);
}

class UnattendedStartTest;

// A damage the start meets, and what the start does with it.
struct Damage {
  const char* name;
  std::function<void(UnattendedStartTest&)> damage;
  QString says;                       // what the start says it found
  QString boardShows = "Lions|2";     // the board's home name and score
  Phone phone = Phone::Served;
  std::function<void(UnattendedStartTest&)> check = {};  // what else holds once the program is up
};

// A case of the table is named by its damage in GoogleTest's output.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class UnattendedStartTest : public RunningProgramTest {
 public:
  // Every damage an unattended start is met with, each started in a folder of its own.
  static QList<Damage> damages();

 protected:
  // A fresh program folder with the remote control on and the live match as the program itself
  // saved it: the names, the score 2 - 1 and a free line as the phone set them, left by a kill.
  // (The program runs for it once; every case starts from the file it left.)
  void prepareFolder() {
    // (The case's folder is a fresh copy already, unless a disk was mounted over it.)
    if (!QFile::exists(path("kx6.db"))) copyBuiltProgramFolder(folder());
    ASSERT_NO_FATAL_FAILURE(prepareRemote(true));
    // The database as shipped answers on the case's port too, where it stands in for kx6.db.
    ASSERT_TRUE(db::open(path("kx_common/shipped/kx6.db")));
    ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QString::number(port)));
    db::close();
    static QByteArray leftByAKill;
    if (!leftByAKill.isEmpty()) {
      writeBytes("kx_open.ini", leftByAKill);
      return;
    }
    // (This start only makes the file: the case's own starts wait out the splash as ever.)
    quickSplash = true;
    ASSERT_NO_FATAL_FAILURE(start());
    quickSplash = false;
    int phone = 10;  // each command from a phone of its own, so none waits out another's 500 ms
    for (const auto& [command, value] : {std::pair{"set_home_team", QString("Lions")}, {"set_guest_team", QString("Rovers")},
                                         {"set_home_score", QString("2")}, {"set_guest_score", QString("1")},
                                         {"line_text_1", kFreeLine}})
      ASSERT_TRUE(RunningProgramTest::command(QString("&cmd=%1&value=%2").arg(command, QString::fromLatin1(QUrl::toPercentEncoding(value))),
                                QString("<html>!%1</html>").arg(command), QStringLiteral("127.0.0.%1").arg(++phone)));
    ASSERT_TRUE(savedUntil([&] {
      return saved("Home") == "Lions" && saved("Guest Score") == "1" && saved("Extra1") == modINI::IniText(kFreeLine);
    }));
    killHard();
    ASSERT_EQ(saved("Match Live"), "1");
    leftByAKill = readBytes("kx_open.ini");
  }

  // Something that is no file in place of the file name of the program folder.
  void noFileAt(const char* name, const std::function<void(const QString&)>& put) {
    QFile::remove(path(name));
    put(path(name));
  }
  static void fifo(const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0644); }
  static void zero(const QString& at) { QFile::link("/dev/zero", at); }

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
    holder_.reset();  // (one hold at a time: each is the same connection)
    holder_ = std::make_unique<HeldDatabase>(path("kx6.db"));
    ASSERT_TRUE(holder_->held());
    // The hold lasts ms, and at least until the program has met it: counted from here alone, a
    // start slowed by a busy machine came to the file after the hold had ended.
    holder_->letGoAfter(ms, [this] { return output().contains("is in use by another program"); });
  }

  // The start's own time since since (the program started after it): the time on the clock less
  // the time the program's main thread waited for a CPU. A busy machine's turns of other processes
  // are no time of the start's; a start that waits on anything (a box, a lock, a read) spends its
  // own time in full.
  qint64 startsOwnMs(const QElapsedTimer& since) const {
    const qint64 pid = program.processId();
    return since.elapsed() - (pid > 0 ? StallWatch::queuedNs(pid) : 0) / 1'000'000;
  }
  // Lets the event loop run until done() holds (true), or the start's own time since since has
  // passed kComesUpMs and atLeastMs have passed on the clock (false).
  bool withinTheBound(const QElapsedTimer& since, const std::function<bool()>& done, int atLeastMs = 0) {
    QElapsedTimer waited;
    waited.start();
    bool held = false;
    // (The clock's deadline only ends a wait that the bound of the start's own time did not.)
    waitUntil([&] { return (held = done()) || (startsOwnMs(since) > kComesUpMs && waited.elapsed() >= atLeastMs); },
              4 * kComesUpMs);
    return held;
  }

  // The program just started comes up within kComesUpMs of since, of its own time: the board shows
  // the match (boardShows: "name|score", or "name|*" for whatever score a fresh match shows), the
  // phone fares as phone says on the port kx6.db sets, and its output says says. What the phone
  // was answered instead is named.
  void expectComesUp(const QElapsedTimer& since, const QString& boardShows, const QString& says, Phone phone = Phone::Served) {
    const QString answer = phone == Phone::Served     ? "<html>!set_guest_score</html>"
                           : phone == Phone::NotSaved ? "<html>!set_guest_score<br>?NOT SAVED: "
                                                      : "?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC";
    QString shows;
    EXPECT_TRUE(withinTheBound(since, [&] {
      if (program.state() == QProcess::NotRunning) return true;
      shows = board("board_st.html", kBoardShows).toString();
      return boardShows.endsWith('*') ? !shows.isEmpty() && shows.startsWith(boardShows.chopped(1)) : shows == boardShows;
    }))
        << "the board shows \"" << shows.toStdString() << "\" after " << since.elapsed() << " ms (" << startsOwnMs(since)
        << " ms of the start's own)\n" << output().toStdString();
    if (phone == Phone::Off) {
      EXPECT_FALSE(listens(port)) << "the remote control listens though its switch could not be read";
    } else {
      QString answered;  // the last reply that came
      const bool asAsked = withinTheBound(since, [&] {
        if (program.state() == QProcess::NotRunning) return true;
        const QString reply = request("&cmd=set_guest_score&value=1");
        if (!reply.isEmpty()) answered = reply;
        return reply.contains(answer);
      }, 1000);
      EXPECT_TRUE(asAsked && answered.contains(answer))
          << (answered.isEmpty() ? QStringLiteral("no answer to the phone within %1 ms").arg(kComesUpMs)
                                 : "the phone was answered \"" + answered.section("\r\n\r\n", 1) + "\" where \"" + answer +
                                       "\" was due")
                 .toStdString()
          << "\n" << output().toStdString();
    }
    EXPECT_TRUE(waitUntil([&] { return output().contains(says); }, 5000)) << "not said: " << says.toStdString() << "\n"
                                                                          << output().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
  }

  void TearDown() override {
    holder_.reset();
    // A case that took the folder's rights away gives them back, so that the folder goes.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunningProgramTest::TearDown();
    disk_.reset();
  }

  quint16 shippedPort = 0;
  std::unique_ptr<QTemporaryDir> homeDir_;
  std::unique_ptr<FullDisk> disk_;
  std::unique_ptr<HeldDatabase> holder_;
};

// The damages (the table's rows reach the fixture's helpers from inside it).
QList<Damage> UnattendedStartTest::damages() {
  return {
      {"kx6.db read-only", [](UnattendedStartTest& t) {
         t.openToEveryone();
         QFile::setPermissions(t.path("kx6.db"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       "cannot be written: the file or its folder is read-only"},
      {"kx6.db held by another program for 5 s", [](UnattendedStartTest& t) { t.holdDatabaseFor(5000); },
       "is in use by another program: waiting"},
      {"kx6.db cut short", [](UnattendedStartTest& t) {
         const QByteArray bytes = t.readBytes("kx6.db");
         t.writeBytes("kx6.db", bytes.left(bytes.size() / 2));
       },
       "cannot be read: the file is damaged"},
      {"a zeroed page of the settings table", [](UnattendedStartTest& t) {
         QByteArray bytes = t.readBytes("kx6.db");
         bytes.replace((t.rootPage("TBL_SETTINGS") - 1) * 4096, 4096, QByteArray(4096, '\0'));
         t.writeBytes("kx6.db", bytes);
       },
       "TBL_SETTINGS"},
      {"the language table dropped", [](UnattendedStartTest& t) {
         ASSERT_TRUE(db::open(t.path("kx6.db")));
         ASSERT_TRUE(db::execute("DROP TABLE TBL_LANG"));
         db::close();
       },
       "TBL_LANG"},
      {"a playlist with a line saved in UTF-8, an ad list with a NUL byte", [](UnattendedStartTest& t) {
         t.damagedList("i_playlist_0.txt", QString::fromUtf8("9~Müller.mp4~/media/m.mp4~8~\r\n").toUtf8());
         QByteArray nulByte = UnicodeFile::toUtf16LE("9~bad~");
         nulByte.insert(3, '\0');
         nulByte += UnicodeFile::toUtf16LE("~\r\n");
         t.damagedList("i_addlist_0.txt", nulByte);
       },
       "i_playlist_0.txt.bad-rows"},
      {"settings with an invisible character in Password and a NUL in Home Score", [](UnattendedStartTest& t) {
         t.damageSettings("Password=", QString("Pass") + QChar(0xFEFF) + "word=");
         t.damageSettings("Home Score=", QString("Home") + QChar(0) + "Score=");
       },
       "PIN could not be read", "Lions|0", Phone::Refused},
      {"the program folder read-only", [](UnattendedStartTest& t) {
         t.openToEveryone();
         if (::geteuid() == 0) QFile::setPermissions(t.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                     QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                                     QFile::ExeGroup);
         else QFile::setPermissions(t.folder(), QFile::ReadOwner | QFile::ExeOwner);
       },
       "cannot be written. The program runs", "Lions|2", Phone::NotSaved},
      // What stands in a file's place is no file: the database as shipped stands in, the lock
      // is kept elsewhere, the settings file is set aside (the match starts anew and the remote
      // control stays off: its switch and its PIN could not be read).
      {"kx6.db missing", [](UnattendedStartTest& t) { QFile::remove(t.path("kx6.db")); }, "kx6.db is missing"},
      {"kx6.db a folder", [](UnattendedStartTest& t) { t.noFileAt("kx6.db", [](const QString& at) { QDir().mkpath(at); }); }, "kx6.db is not a file"},
      {"kx6.db a FIFO", [](UnattendedStartTest& t) { t.noFileAt("kx6.db", fifo); }, "kx6.db is not a file"},
      {"kx6.db a link to /dev/zero", [](UnattendedStartTest& t) { t.noFileAt("kx6.db", zero); }, "kx6.db is not a file"},
      {"kx6.lock a FIFO", [](UnattendedStartTest& t) { t.noFileAt("kx6.lock", fifo); }, "kx6.lock, which is not a file"},
      {"kx_open.ini a FIFO", [](UnattendedStartTest& t) { t.noFileAt("kx_open.ini", fifo); }, "kx_open.ini is not a file", "|*", Phone::Off},
      {"kx_open.ini a link to /dev/zero", [](UnattendedStartTest& t) { t.noFileAt("kx_open.ini", zero); }, "kx_open.ini is not a file", "|*",
       Phone::Off},
      // Another program holds kx6.db beyond the start's moment of waiting (8 s here: what holds
      // for 8 s holds for a minute, the start waits 3 s): the board comes on the database as
      // shipped, and the phone on the port kx6.db sets once the program has taken it, never on
      // the port of the database as shipped.
      {"kx6.db held by another program for 8 s", [](UnattendedStartTest& t) {
         t.shippedPort = portForAProgram();
         ASSERT_TRUE(db::open(t.path("kx_common/shipped/kx6.db")));
         ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QString::number(t.shippedPort)));
         db::close();
         t.holdDatabaseFor(8000);
       },
       "is free again", "Lions|2", Phone::Served, [](UnattendedStartTest& t) {
         EXPECT_TRUE(t.output().contains("is in use by another program")) << t.output().toStdString();
         EXPECT_FALSE(t.output().contains("Put a backup copy")) << "nothing advises to give up a whole database";
         EXPECT_FALSE(listens(t.shippedPort)) << "the phone is served on the port of the database as shipped";
       }},
      // One bit of a key of the saved match flipped: the line is told and kept aside; what the
      // start says was saved is only what it read.
      {"Home Score's key flipped", [](UnattendedStartTest& t) { t.damageSettings("\nHome Score=", "\n" + flipped("Home Score") + "="); },
       "[BOARD] " + flipped("Home Score"), "Lions|0", Phone::Served, [](UnattendedStartTest& t) {
         EXPECT_TRUE(t.output().contains("score ? - 1")) << t.output().toStdString();
         EXPECT_TRUE(t.output().contains("could not be read, and start anew: Home Score")) << t.output().toStdString();
         EXPECT_TRUE(QFile::exists(t.path("kx_open.ini.unread-values")));
       }},
      {"Match Live's key flipped", [](UnattendedStartTest& t) { t.damageSettings("\nMatch Live=", "\n" + flipped("Match Live") + "="); },
       "does not tell whether the program ended in order", "Lions|2"},
      {"Exact Texts' key flipped", [](UnattendedStartTest& t) { t.damageSettings("\nExact Texts=", "\n" + flipped("Exact Texts") + "="); },
       "[BOARD] " + flipped("Exact Texts"), "Lions|2", Phone::Served, [](UnattendedStartTest& t) {
         EXPECT_EQ(t.board("board_st.html", kFreeLineShows).toString(), kFreeLine) << "the free line read as it was saved";
       }},
  };
}

// The name of a case of the table: the damage's words.
std::string caseName(const testing::TestParamInfo<Damage>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) {
    const bool word = std::isalnum(static_cast<unsigned char>(c));
    if (word) name += c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

class UnattendedStartDamageTest : public UnattendedStartTest, public testing::WithParamInterface<Damage> {};

}  // namespace

TEST_P(UnattendedStartDamageTest, ComesUpWithTheBoardAndThePhoneAndIsSaid) {
  const Damage& d = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepareFolder());
  ASSERT_NO_FATAL_FAILURE(d.damage(*this));
  keepOutput = true;
  QElapsedTimer since;
  since.start();
  ASSERT_NO_FATAL_FAILURE(start());
  expectComesUp(since, d.boardShows, d.says, d.phone);
  if (d.check) d.check(*this);
  killHard();
}

// Each damage a case of its own: the table is dealt over several entries that run side by side.
INSTANTIATE_TEST_SUITE_P(EveryDamage, UnattendedStartDamageTest, testing::ValuesIn(UnattendedStartTest::damages()), caseName);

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
  expectComesUp(since, "Lions|2", "is full", Phone::NotSaved);
  killHard();
  disk_->release();
}

// A start that truly cannot go on (a second copy, a program folder that is none) ends by itself
// within moments, its reason on the error output and a status other than 0: no process stays to
// wait on a box, which a watchdog would take for a program running.
TEST_F(UnattendedStartTest, AStartThatCannotGoOnEndsByItselfAndSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(prepareFolder());
  writeBytes("a-file", "x");
  const auto startsIn = [&](const QString& home, const char* says) {
    SCOPED_TRACE(says);
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KEXORA_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    other.setProcessEnvironment(env);
    other.start(builtProgramFolder() + "/Kexora6", {});
    ASSERT_TRUE(other.waitForStarted(10000));
    const bool ended = other.waitForFinished(kComesUpMs);
    const QString said = QString::fromUtf8(other.readAll());
    if (!ended) {
      other.kill();
      other.waitForFinished(10000);
    }
    EXPECT_TRUE(ended) << "still running after " << kComesUpMs << " ms\n" << said.toStdString();
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(other.exitCode(), 0);
    EXPECT_TRUE(said.contains(says)) << said.toStdString();
  };
  // A first copy runs: a second is refused.
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_FALSE(controlPage(StartMs).isEmpty());
  startsIn(folder(), "Application already running!");
  killHard();
  startsIn(path("no/such/folder"), "does not exist");
  startsIn(path("a-file"), "is not a folder");
}
