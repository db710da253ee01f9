/*
 * Runs the built program as a child process and talks to it over its HTTP remote control, its
 * settings file and the web engine's debugging port. prepareRemote has to come before start,
 * because the program finds its remote port and PIN in the stored settings and start passes the
 * debugging port through the environment. Requests then go out one at a time, spaced per phone
 * address, and command and controlPage repeat them until the wanted reply comes, the time is up or
 * the program ends.
 */
#include "RunningProgram.h"

#include <QTcpSocket>
#include <csignal>
#include <grp.h>
#include <unistd.h>
#include <iostream>

#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/database/Database.h"
#include "support/DevTools.h"
#include "support/FreePort.h"
#include "support/WaitUntil.h"

namespace {

const char* const kPin = "804179";
constexpr int kBusyWindowMs = 500;

}  // namespace

void RunningProgramTest::TearDown() {
  // A test that failed halfway may leave the child running, so it is stopped before the base
  // fixture's own teardown.
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(10000);
  }
  ProgramFolderTest::TearDown();
}

void RunningProgramTest::prepareRemote(bool devTools) {
  port = portForAProgram();
  ASSERT_NE(port, 0);
  if (devTools) {
    devToolsPort = portForAProgram();
    ASSERT_NE(devToolsPort, 0);
  }
  // The port goes into the database and the PIN into the settings file; the database is closed
  // again before the child is started.
  ASSERT_TRUE(db::open(path("kx6.db")));
  ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QString::number(port)));
  db::close();
  // A RemoteOnOff of 0 switches the remote control on.
  ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD",
                                     {{"RemoteOnOff", "0"}, {"Password", kPin}, {"NoPrevInstance", "0"}}));
}

void RunningProgramTest::start(bool signalsIgnored) {
  program.setProcessChannelMode(keepOutput ? QProcess::MergedChannels : QProcess::ForwardedChannels);
  output_.clear();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KEXORA_HOME", folder());
  env.insert("QT_QPA_PLATFORM", onDisplay ? "xcb" : "offscreen");
  if (quickSplash && !onDisplay) env.insert("KX_SPLASH_MS", "0");
  if (devToolsPort) env.insert("QTWEBENGINE_REMOTE_DEBUGGING", "127.0.0.1:" + QString::number(devToolsPort));
  const bool nobody = asNobody && ::geteuid() == 0;
  if (nobody && !home.isEmpty()) env.insert("HOME", home);
  // Dropping to nobody takes precedence, so signalsIgnored has no effect in that case. The last
  // branch clears the modifier, since the same QProcess is used for later starts and would keep
  // the old one.
  if (nobody) {
    program.setChildProcessModifier([] {
      constexpr uid_t kNobody = 65534;
      // Groups and group id go first: once setuid has given up root, the other two calls would be
      // refused. This runs in the child before the program is loaded, so a failure leaves by _exit
      // with 126.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    });
  } else if (signalsIgnored)
    program.setChildProcessModifier([] {
      ::signal(SIGINT, SIG_IGN);
      ::signal(SIGTERM, SIG_IGN);
    });
  else
    program.setChildProcessModifier({});
  program.setProcessEnvironment(env);
  program.start(builtProgramFolder() + "/Kexora6", {});
  ASSERT_TRUE(program.waitForStarted(10000));
}

void RunningProgramTest::killHard() {
  program.kill();
  ASSERT_TRUE(program.waitForFinished(10000));
}

void RunningProgramTest::endInOrder() {
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
}

QString RunningProgramTest::request(const QString& query, const QString& from) {
  // The server drops every request of a phone within half a second of the last one it answered
  // (a double tap) and leaves it unanswered: the test's phone sends the next only once that
  // window has passed.
  const bool ownPhone = from.isEmpty();
  QElapsedTimer* lastAnswer = nullptr;
  QString address = from;
  if (ownPhone) {
    // With ownPhones at 3, turn 4 uses index 1 and so sends from 127.0.5.2. Each index has its own
    // timer, so only that phone's last answer is waited out.
    lastAnswers_.resize(qMax(1, ownPhones));
    const int phone = turn_++ % lastAnswers_.size();
    lastAnswer = &lastAnswers_[phone];
    // (One phone: the machine's own address, as ever; several: 127.0.5.1, 127.0.5.2, ...)
    if (lastAnswers_.size() > 1) address = QStringLiteral("127.0.5.%1").arg(phone + 1);
    // A timer is invalid until its phone has been answered once, so a first request goes out at
    // once; later ones wait until more than 600 ms have passed.
    if (lastAnswer->isValid()) waitUntil([&] { return lastAnswer->elapsed() > kBusyWindowMs + 100; });
  }
  QTcpSocket socket;
  if (!address.isEmpty()) socket.bind(QHostAddress(address));
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(2000)) return {};
  socket.write(("GET /api.html?pin=" + QString(kPin) + query + "$ HTTP/1.1\r\n\r\n").toUtf8());
  // Reading goes on until the connection closes or 10 seconds pass without data, so a reply in
  // several pieces is joined.
  QByteArray reply;
  // A program on a busy machine may take a few seconds to answer (a save waits for the disk).
  while (socket.waitForReadyRead(10000)) reply += socket.readAll();
  // Only an answer restarts the window, as a dropped request opens none on the server.
  if (lastAnswer && !reply.isEmpty()) lastAnswer->start();
  return QString::fromUtf8(reply);
}

bool RunningProgramTest::command(const QString& query, const QString& answered, const QString& from) {
  bool ok = false;
  // The query is sent anew at each try, even if an earlier one was carried out but its reply was
  // lost, so it should bear repeating.
  waitUntil([&] { return program.state() == QProcess::NotRunning || (ok = request(query, from).contains(answered)); }, 60000);
  if (program.state() == QProcess::NotRunning)
    ADD_FAILURE() << "the program ended: " << (program.exitStatus() == QProcess::CrashExit ? "crashed, " : "exit ")
                  << program.exitCode();
  return ok;
}

QString RunningProgramTest::controlPage(int timeoutMs) {
  QString page;
  const auto shown = [&] { return page.contains("PLAY") || page.contains("PAUSE"); };
  // The comma expression stores the new page before shown() examines it.
  waitUntil([&] { return program.state() == QProcess::NotRunning || (page = request("&web=yes"), shown()); }, timeoutMs);
  if (shown()) return page;
  if (program.state() == QProcess::NotRunning)
    std::cerr << "the program ended ("
              << (program.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exit %1").arg(program.exitCode())).toStdString()
              << ") without its control page" << std::endl;
  else
    std::cerr << "the program runs but gave no control page within " << timeoutMs << " ms" << std::endl;
  return QString();
}

QString RunningProgramTest::output() {
  // readAll empties the process's buffer, so the text is gathered here and each call returns
  // everything since the last start.
  output_ += program.readAll();
  return QString::fromUtf8(output_);
}

QString RunningProgramTest::saved(const char* key) const { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", key); }

QMap<QString, QString> RunningProgramTest::savedBoard() const {
  clsIniFile ini;
  ini.InitFile(modINI::OpenIniPath(), clsIniFile::Codepage1200);
  const QStringList keys = ini.GetParamNames("BOARD"), values = ini.GetParamValues("BOARD");
  QMap<QString, QString> out;
  // Stops at the shorter list, and a key that occurs twice keeps its later value.
  for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) out.insert(keys[i], values[i]);
  return out;
}

bool RunningProgramTest::savedUntil(const std::function<bool()>& condition) { return waitUntil(condition, 30000); }

QJsonValue RunningProgramTest::board(const QString& page, const QString& expression) const {
  return devtools::evaluate(devToolsPort, page, expression);
}
