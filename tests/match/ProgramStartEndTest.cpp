// The real program, started and ended as an operator starts and ends it, with what a trial of
// the program met: files that are no files named as its pictures, and a start as root.
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/UnicodeFile.h"
#include "foundation/modINI.h"
#include "support/ProgramFolderFixture.h"
#include "support/ProgramProcess.h"

namespace {

class ProgramStartEndTest : public ProgramFolderTest {};

}  // namespace

// The match's logos in the settings file are a FIFO, a link to /dev/zero and a socket. The
// scoreboard shows them as missing pictures, and the system's end signal ends the program in
// order: the board page's engine never waits on the FIFO (it would hold the end, and the next
// start would say "Application already running!") nor reads the device.
TEST_F(ProgramStartEndTest, NoFileAsALogoHoldsNeitherTheBoardNorTheEnd) {
  const QString fifo = path("logo-fifo.png"), zero = path("logo-zero.png"), socketFile = path("logo-socket.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  QLocalServer socket;
  ASSERT_TRUE(socket.listen(socketFile));
  ProgramProcess program(folder());
  program.prepareRemote();
  ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD",
                                     {{"Display Type", "0"}, {"Home Logo", fifo}, {"Guest Logo", zero}, {"Board Logo", socketFile}}));
  ASSERT_TRUE(program.start());
  ASSERT_TRUE(program.command("&cmd=set_home_score&value=1", "<html>!set_home_score</html>")) << program.fault().toStdString();
  // The board's page asks for its logos and is told each is no file.
  for (const QString& logo : {fifo, zero, socketFile})
    EXPECT_TRUE(program.watch([&] { return program.output().contains(logo + " is no file"); }, 60000))
        << logo.toStdString() << ": " << program.fault().toStdString() << "\n" << program.output().toStdString();
  EXPECT_EQ(program.endWith(SIGTERM).toStdString(), "");
  EXPECT_FALSE(QFile::exists(path("kx6.lock"))) << "the lock is given back";
}

// An unattended start on a settings file with a damaged line: nobody answers anything, yet the
// program comes up whole, the remote control with it (the phone is answered, not refused), the
// PIN and the match read, the damaged line told without a box and the file as it was kept.
TEST_F(ProgramStartEndTest, ADamagedSettingsLineHoldsNeitherTheStartNorTheRemoteControl) {
  ProgramProcess program(folder());
  program.prepareRemote();
  ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD",
                                     {{"Display Type", "0"}, {"Match Live", "1"}, {"Home Score", "3"}}));
  QByteArray bytes = readBytes("kx_open.ini");
  bytes += UnicodeFile::toUtf16LE(QString("Guest") + QChar(1) + "Score=1\r\n");
  writeBytes("kx_open.ini", bytes);
  ASSERT_TRUE(program.start());
  EXPECT_TRUE(program.command("&cmd=set_guest_score&value=2", "<html>!set_guest_score</html>"))
      << program.fault().toStdString() << "\n" << program.output().toStdString();
  EXPECT_EQ(readBytes("kx_open.ini.unread-values"), bytes);
  EXPECT_EQ(program.endWith(SIGTERM).toStdString(), "");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Home Score"), "3");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Guest Score"), "2");
}

// Run as root without the web engine's sandbox switch, both programs start all the same (the
// engine's sandbox refuses root, and would end the program at its first page, the main
// program's board or a web page the player plays, without a word) and say on their error output
// that the sandbox is off. The main program's board shows, and it ends in order.
TEST_F(ProgramStartEndTest, StartedAsRootBothProgramsRunAndSayTheSandboxIsOff) {
  if (::geteuid() != 0) GTEST_SKIP() << "the case shows only as root";
  for (const char* executable : {"Kexora6", "Kexora6Player"}) {
    SCOPED_TRACE(executable);
    ProgramProcess program(folder(), executable);
    program.prepareRemote();
    program.environment().remove("QTWEBENGINE_DISABLE_SANDBOX");
    program.environment().insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(program.watch([&] { return program.output().contains("sandbox is off"); }, 30000))
        << program.fault().toStdString() << "\n" << program.output().toStdString();
    if (QString(executable) == "Kexora6Player") continue;
    EXPECT_TRUE(program.command("&cmd=set_home_score&value=2", "<html>!set_home_score</html>"))
        << program.fault().toStdString() << "\n" << program.output().toStdString();
    EXPECT_EQ(program.endWith(SIGTERM).toStdString(), "");
  }
}

namespace {

// The C library's arenas other than the main one, as the process's map shows them: each is a
// reservation of 64 MiB at a 64 MiB boundary, written at its start and reserved for the rest.
int extraArenas(qint64 pid) {
  QFile file(QString("/proc/%1/maps").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  struct Map { quint64 start, end; QByteArray perms; bool anonymous; };
  QList<Map> maps;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() < 5) continue;
    const QList<QByteArray> range = f[0].split('-');
    maps.append({range[0].toULongLong(nullptr, 16), range[1].toULongLong(nullptr, 16), f[1], f.size() == 5 && f[4] == "0"});
  }
  constexpr quint64 kHeap = 64ull << 20;
  int count = 0;
  for (int i = 0; i < maps.size(); ++i) {
    const Map& m = maps[i];
    if (!m.anonymous || m.perms != "rw-p" || m.start % kHeap) continue;
    const bool reservedRest = i + 1 < maps.size() && maps[i + 1].anonymous && maps[i + 1].perms == "---p" &&
                              maps[i + 1].start == m.end && maps[i + 1].end == m.start + kHeap;
    if (m.end == m.start + kHeap || reservedRest) ++count;
  }
  return count;
}

// The ids of the processes that the process started (the web engine's).
QList<qint64> childIds(qint64 pid) {
  QList<qint64> ids;
  const QDir tasks(QString("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks.filePath(task + "/children"));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().simplified().split(' '))
      if (!child.isEmpty()) ids << child.toLongLong();
  }
  return ids;
}

bool startedAProcess(qint64 pid) { return !childIds(pid).isEmpty(); }

// The ids of the process's threads whose names begin with prefix.
QList<qint64> threadIds(qint64 pid, const QString& prefix) {
  QList<qint64> ids;
  const QDir tasks(QString("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks.filePath(task + "/comm"));
    if (name.open(QIODevice::ReadOnly) && QString::fromUtf8(name.readAll()).startsWith(prefix)) ids << task.toLongLong();
  }
  return ids;
}

// Up, with every thread of a running program started: the main program's board shown and its
// remote answering; the player's media window made (its lock is taken just after) and its web
// engine's process started.
bool comesUp(ProgramProcess& program, const QString& folder, bool player) {
  if (player)
    return program.watch([&] { return QFile::exists(folder + "/kxplayer.lock") && startedAProcess(program.pid()); }, 120000);
  return program.command("&cmd=set_home_score&value=1", "<html>!set_home_score</html>");
}

}  // namespace

// Both programs' many threads (the web engine's, the media players', Qt's) keep their memory in
// two arenas of the C library: without the bound each thread that allocates takes an arena of its
// own, up to eight per core, and what it frees stays there.
// The web engine adds to the process's environment when it first starts, and a media player's
// threads read the environment as they load: the environment's array, moved and freed under one of
// them, crashed the main program at its start now and then. So in both programs the web engine is up
// (its processes started, after its change) before any thread of a player is made: the system
// numbers processes and threads in the order it makes them. Each then ends in order. (One start of
// each program shows both.)
TEST_F(ProgramStartEndTest, BothProgramsKeepTheirThreadsMemoryInTwoArenasAndStartTheirPlayersAfterTheWebEngine) {
  for (const char* executable : {"Kexora6", "Kexora6Player"}) {
    SCOPED_TRACE(executable);
    for (int attempt = 1;; ++attempt) {
      ProgramProcess program(folder(), executable);
      program.prepareRemote();
      program.environment().remove("MALLOC_ARENA_MAX");
      program.environment().remove("GLIBC_TUNABLES");
      ASSERT_TRUE(program.start());
      ASSERT_TRUE(comesUp(program, folder(), QString(executable) == "Kexora6Player")) << program.fault().toStdString();
#if !defined(__SANITIZE_ADDRESS__)  // (the sanitizer's allocator has no arenas of the C library)
      EXPECT_LE(extraArenas(program.pid()), 1);
#endif
      QList<qint64> players, engine;
      ASSERT_TRUE(program.watch([&] {
        players = threadIds(program.pid(), "mpv/");
        engine = childIds(program.pid());
        return !players.isEmpty() && !engine.isEmpty();
      }, 30000)) << program.fault().toStdString();
      const qint64 firstPlayer = *std::min_element(players.cbegin(), players.cend());
      const qint64 firstEngine = *std::min_element(engine.cbegin(), engine.cend());
      const bool wrapped = firstPlayer < program.pid() || firstEngine < program.pid();
      // Past the system's highest id the numbers start again from the lowest: the order cannot be read.
      if (!wrapped || attempt == 3) {
        EXPECT_GT(firstPlayer, firstEngine) << "a player's thread (" << firstPlayer
                                            << ") was made before the web engine started (" << firstEngine << ")";
      }
      EXPECT_EQ(program.endWith(SIGTERM).toStdString(), "");
      if (!wrapped || attempt == 3) break;
    }
  }
}
