// The real program, started as the operator starts it (offscreen), ended in the ways a program
// ends: a kill in the middle of a match, and the system's end signals while a start-up message
// waits for its OK. The match is driven and read back through the remote control on loopback.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>

#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/database/Database.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

namespace {

const char* const kPin = "804179";

class ProgramEndTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(10000);
    }
    ProgramFolderTest::TearDown();
  }

  // The remote control on a free port of its own, with the PIN the requests carry. The port is
  // taken free on every address, as the program listens: tests running beside this one hold
  // client sockets on other loopback addresses.
  void prepareRemote() {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::Any, 0));
    port = probe.serverPort();
    probe.close();
    ASSERT_TRUE(db::open(path("kx6.db")));
    ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QString::number(port)));
    db::close();
    ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD",
                                       {{"RemoteOnOff", "0"}, {"Password", kPin}, {"NoPrevInstance", "0"}}));
  }

  void start(bool signalsIgnored = false) {
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KEXORA_HOME", folder());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    // As a launcher or a shell's background job leaves them: the end signals ignored.
    if (signalsIgnored)
      program.setChildProcessModifier([] {
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGTERM, SIG_IGN);
      });
    else
      program.setChildProcessModifier({});
    program.start(builtProgramFolder() + "/Kexora6", {});
    ASSERT_TRUE(program.waitForStarted(10000));
  }

  // One request; the reply, or "" when none came (the server answers one request per 500 ms).
  QString request(const QString& query) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000)) return {};
    socket.write(("GET /api.html?pin=" + QString(kPin) + query + "$ HTTP/1.1\r\n\r\n").toUtf8());
    QByteArray reply;
    while (socket.waitForReadyRead(3000)) reply += socket.readAll();
    return QString::fromUtf8(reply);
  }
  // A command, asked again until the program answers it (or the deadline passes).
  bool command(const QString& query, const QString& answered) {
    bool ok = false;
    waitUntil([&] { return program.state() == QProcess::NotRunning || (ok = request(query).contains(answered)); }, 60000);
    return ok;
  }
  // The remote control page, with the scores, the clock and the play button as the program has them.
  QString controlPage() {
    QString page;
    const auto shown = [&] { return page.contains("PLAY") || page.contains("PAUSE"); };
    waitUntil([&] { return page = request("&web=yes"), shown(); }, 60000);
    return shown() ? page : QString();
  }
  QString saved(const char* key) const { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", key); }
  bool savedUntil(const std::function<bool()>& condition) { return waitUntil(condition, 30000); }

  QProcess program;
  quint16 port = 0;
};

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
  const QString page = controlPage();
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
  const QString fresh = controlPage();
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

}  // namespace
