// The real program, started as the operator starts it (offscreen), ended in the ways a program
// ends: a kill in the middle of a match, and the system's end signals while a start-up message
// waits for its OK. The match is driven and read back through the remote control on loopback.
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <csignal>

#include "RunningProgram.h"
#include "foundation/Notice.h"

namespace {

using ProgramEndTest = RunningProgramTest;

TEST_F(ProgramEndTest, AKillInTheSecondHalfBringsScorePeriodAndRunningClockBack) {
  prepareRemote();
  start();
  ASSERT_TRUE(command("&cmd=set_home_score&value=1", "<html>!set_home_score</html>"));
  ASSERT_TRUE(command("&cmd=set_guest_score&value=1", "<html>!set_guest_score</html>"));
  ASSERT_TRUE(command("&cmd=click&value=second_half", "<html>!click</html>"));
  ASSERT_TRUE(command("&cmd=set_chronometer&value=play", "<html>!set_chronometer</html>"));
  ASSERT_TRUE(savedUntil([&] {
    return saved("Match Live") == "1" && saved("Home Score") == "1" && saved("Guest Score") == "1" &&
           saved("Period") == "1" && saved("Clock Running") == "1" && saved("Clock Ms").toLongLong() >= 2000;
  }));

  program.kill();  // SIGKILL: no handler, no unload, no save
  ASSERT_TRUE(program.waitForFinished(10000));
  const qint64 killedAt = saved("Clock Ms").toLongLong();
  const QString killedSave = saved("Clock Saved At");
  ASSERT_EQ(saved("Match Live"), "1");

  // Down for the seconds of the new start, as the referee's watch runs on.
  start();
  const QString page = controlPage(StartMs);  // a start may take a while on a busy machine
  ASSERT_FALSE(page.isEmpty());
  EXPECT_TRUE(page.contains("PAUSE")) << "the clock runs on";
  // The restored run's saves show its clock ahead of the last save by the whole time since that
  // save, the time the program was down included, in the second half.
  ASSERT_TRUE(savedUntil([&] { return saved("Clock Saved At") != killedSave && saved("Clock Ms").toLongLong() > 0; }));
  const qint64 sinceKilledSave = QDateTime::fromString(killedSave, Qt::ISODateWithMs)
                                     .msecsTo(QDateTime::fromString(saved("Clock Saved At"), Qt::ISODateWithMs));
  EXPECT_GT(sinceKilledSave, 2000) << "the program was down for a few seconds at least";
  EXPECT_NEAR(saved("Clock Ms").toLongLong() - killedAt, sinceKilledSave, 1000);
  EXPECT_EQ(saved("Period"), "1");
  EXPECT_EQ(saved("Home Score"), "1");
  EXPECT_EQ(saved("Guest Score"), "1");
  EXPECT_GE(saved("Clock").section(':', 0, 0).toInt(), 45) << saved("Clock").toStdString();

  // An orderly end (the system's end signal) clears the flag: the next run starts fresh.
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(saved("Match Live"), "");
  start();
  const QString fresh = controlPage(StartMs);
  ASSERT_FALSE(fresh.isEmpty());
  EXPECT_TRUE(fresh.contains(">PLAY<")) << "the clock stands";
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(saved("Home Score"), "0");
  EXPECT_EQ(saved("Period"), "0");
}

// A start-up message waits for its OK (here: the database is missing). Ctrl+C and SIGTERM end
// the program there as anywhere else, in order (the lock is given back), also when the program
// was started with those signals ignored.
TEST_F(ProgramEndTest, EndSignalsEndTheProgramWhileAStartUpMessageWaits) {
  for (const bool ignored : {false, true}) {
    for (const int number : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(testing::Message() << "signal " << number << (ignored ? " ignored at start" : ""));
      QFile::remove(path("kx6.db"));
      start(ignored);
      // The lock is taken just before the database is looked for.
      ASSERT_TRUE(savedUntil([&] { return QFile::exists(path("kx6.lock")); }));
      QElapsedTimer t;
      t.start();
      while (program.state() != QProcess::NotRunning && t.elapsed() < 20000) {
        ::kill(static_cast<pid_t>(program.processId()), number);
        program.waitForFinished(200);
      }
      ASSERT_EQ(program.state(), QProcess::NotRunning) << "still running " << t.elapsed() << " ms after the signal";
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
      EXPECT_FALSE(QFile::exists(path("kx6.lock")));
    }
  }
}

// The system ends the program while the operator is told of a fault (a phone's board switch whose
// page cannot be written: the phone is answered that it was not done, the operator is told by a
// notice that holds nothing): the phone goes on being served, and the orderly end follows, the
// match saved as an orderly end saves it.
TEST_F(ProgramEndTest, AnEndSignalWhileAFaultIsToldEndsInOrder) {
  prepareRemote();
  start();
  ASSERT_TRUE(command("&cmd=set_home_score&value=3", "<html>!set_home_score</html>"));
  ASSERT_TRUE(savedUntil([&] { return saved("Home Score") == "3" && saved("Match Live") == "1"; }));
  const QString page = path("kx_common/html/board_st.html");
  QFile::remove(page);
  ASSERT_TRUE(QDir().mkpath(page));
  const QString switched = request("&cmd=click&value=sp");
  EXPECT_TRUE(switched.isEmpty() || switched.contains("<html>?click<br>?NOT DONE: The board")) << switched.toStdString();
  // The next command is served: nothing waits for the operator.
  ASSERT_TRUE(command("&cmd=set_home_score&value=4", "<html>!set_home_score</html>"));
  ASSERT_TRUE(savedUntil([&] { return saved("Home Score") == "4"; }));
  ASSERT_EQ(program.state(), QProcess::Running);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(saved("Match Live"), "") << "the last save is the end's";
  EXPECT_EQ(saved("Home Score"), "4");
  EXPECT_FALSE(QFile::exists(path("kx6.lock")));
}

}  // namespace
