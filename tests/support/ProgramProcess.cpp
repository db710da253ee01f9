/*
 * Starts a built program as a child process in a test's folder, talks to it over local TCP and
 * stops waiting as soon as it misbehaves. prepareRemote() comes before start() and picks the port
 * that request() connects to. command() and endWith() both wait through watch(), which gathers
 * output and leaves its reason in fault_.
 */
#include "support/ProgramProcess.h"

#include <QTcpSocket>
#include <csignal>

#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/database/Database.h"
#include "support/Bounded.h"
#include "support/FreePort.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

namespace {
const char* const kPin = "804179";
}  // namespace

ProgramProcess::ProgramProcess(const QString& programFolder, const QString& executable)
    : folder_(programFolder), executable_(executable), env_(QProcessEnvironment::systemEnvironment()) {
  env_.insert(QStringLiteral("KEXORA_HOME"), folder_);
  env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process_.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramProcess::~ProgramProcess() {
  if (running()) {
    process_.kill();
    process_.waitForFinished(10000);
  }
}

// Borrows the process-wide database connection: one already open is closed, the folder's database
// written, and the earlier path opened again.
void ProgramProcess::prepareRemote() {
  port_ = portForAProgram();
  const bool wasOpen = db::isOpen();
  const QString path = db::path();
  if (wasOpen) db::close();
  if (db::open(folder_ + QStringLiteral("/kx6.db"))) {
    modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='REMOTE_PORT'"),
                            QString::number(port_));
    db::close();
  }
  if (wasOpen) db::open(path);
  modINI::WriteINIValues(folder_ + QStringLiteral("/kx_open.ini"), QStringLiteral("BOARD"),
                         {{QStringLiteral("RemoteOnOff"), QStringLiteral("0")},
                          {QStringLiteral("Password"), QString::fromLatin1(kPin)},
                          {QStringLiteral("NoPrevInstance"), QStringLiteral("0")}});
}

// The environment is handed over here, so later changes through environment() do not reach the
// running child.
bool ProgramProcess::start() {
  process_.setProcessEnvironment(env_);
  process_.start(builtProgramFolder() + QLatin1Char('/') + executable_, {});
  return process_.waitForStarted(10000);
}

// The query follows the PIN directly, so it must bring its own separator.
QString ProgramProcess::request(const QString& query) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port_);
  if (!socket.waitForConnected(2000)) return {};
  socket.write(("GET /api.html?pin=" + QString::fromLatin1(kPin) + query + "$ HTTP/1.1\r\n\r\n").toUtf8());
  // Reading ends when the server closes the connection or sends nothing for 3 s; what came until
  // then is returned.
  QByteArray reply;
  while (socket.waitForReadyRead(3000)) reply += socket.readAll();
  return QString::fromUtf8(reply);
}

// Each round sends the query anew, so a command must bear being carried out more than once.
bool ProgramProcess::command(const QString& query, const QString& answered, int timeoutMs) {
  return watch([&] { return request(query).contains(answered); }, timeoutMs);
}

bool ProgramProcess::watch(const std::function<bool()>& done, int timeoutMs) {
  fault_.clear();
  const bool held = waitUntil(
      [&] {
        output_ += process_.readAll();
        // Checked before done(), which is therefore not asked about a program that has ended.
        if (!running()) {
          fault_ = QStringLiteral("the program ended (exit code %1)").arg(process_.exitCode());
          return true;
        }
        const pid_t pid = static_cast<pid_t>(process_.processId());
        if (waitsOnAFifo(pid)) fault_ = QStringLiteral("a thread of the program waits to open a FIFO");
        else if (residentMb(pid) > kMemoryMb) fault_ = QStringLiteral("the program grew past %1 MB").arg(kMemoryMb);
        return !fault_.isEmpty() || done();
      },
      timeoutMs);
  if (!held && fault_.isEmpty()) fault_ = QStringLiteral("nothing came within %1 ms").arg(timeoutMs);
  // A fault also ends the wait with true: after an exit with code 3, held is true but fault_ is
  // set, so the result is false.
  return held && fault_.isEmpty();
}

QString ProgramProcess::endWith(int signal, int timeoutMs) {
  if (!running()) return QStringLiteral("it was not running");
  ::kill(static_cast<pid_t>(process_.processId()), signal);
  // Ended, or watched for what holds it: the condition is its end.
  watch([] { return false; }, timeoutMs);
  output_ += process_.readAll();
  if (running()) {
    // Matches the timeout text set in watch(); the two wordings must change together.
    const QString why = fault_.startsWith(QLatin1String("nothing came"))
                            ? QStringLiteral("it did not end within %1 ms of the signal").arg(timeoutMs)
                            : fault_;
    process_.kill();
    process_.waitForFinished(10000);
    return why;
  }
  // Death by an unhandled signal counts as a crash, so the program must catch the signal and exit
  // with 0 to pass.
  if (process_.exitStatus() != QProcess::NormalExit) return QStringLiteral("it crashed");
  if (process_.exitCode() != 0) return QStringLiteral("it ended with code %1").arg(process_.exitCode());
  return {};
}

QString ProgramProcess::output() {
  output_ += process_.readAll();
  // Decoded from all the bytes at once, so a character split between two reads stays whole.
  return QString::fromUtf8(output_);
}
