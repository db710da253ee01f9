#include "remote/RemoteServer.h"

#include "foundation/modFiles.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "remote/RemoteProtocol.h"

namespace remote {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool remoteSwitchedOff() {
  const QString v = modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"));
  return vb::Val(v) == 1;
}

qint64 nowMs() { return Clock::now().toMSecsSinceEpoch(); }
}  // namespace

RemoteServer& server() {
  static RemoteServer* instance = new RemoteServer();
  return *instance;
}

RemoteServer::RemoteServer(QObject* parent) : QObject(parent) {
  TimerDoubleFlag.setSingleShot(true);
  connect(&TimerDoubleFlag, &QTimer::timeout, this, [this] { TimerDoubleFlag_Timer(); });
  connect(&Sck, &platform::SocketServer::ConnectionRequest, this, [this] { Sck_ConnectionRequest(); });
  connect(&Sck, &platform::SocketServer::DataArrival, this, [this](int index, qint64) { Sck_DataArrival(index); });
  connect(&Sck, &platform::SocketServer::SendComplete, this, [this](int index) { Sck_SendComplete(index); });
  connect(&Sck, &platform::SocketServer::ConnectionClosed, this, [this](int index) { Sck_Close(index); });
  connect(&idleSweep_, &QTimer::timeout, this, [this] { sweepIdle(); });
  Sck.Admit = [this](int openFromPeer) { return openFromPeer < MaxConnectionsPerAddress; };
}

bool RemoteServer::Start(quint16 port) {
  if (Listening()) return true;
  Sck.setLocalPort(port);
  // The sweep of unanswered connections runs only while one is open (see Sck_ConnectionRequest):
  // a listening server with nobody connected wakes the program for nothing.
  return Sck.Listen();
}

void RemoteServer::Stop() { Sck.Close(); }

void RemoteServer::Reset() {
  Stop();
  for (int i = 1; i < Sck.ElementCount(); ++i) Sck.CloseConnection(i);
  conns_.clear();
  failures_.clear();
  TimerDoubleFlag.stop();
  modMain::RequestBusy = false;
  Commands.Timer_Request_Timer();
  idleSweep_.stop();
}

bool RemoteServer::RequestBusy() const { return modMain::RequestBusy; }

void RemoteServer::TimerDoubleFlag_Timer() {
  modMain::RequestBusy = false;
  TimerDoubleFlag.stop();
}

void RemoteServer::writeLog(const QString& line) {
  if (log) log(line);
}

void RemoteServer::Sck_ConnectionRequest() {
  if (remoteSwitchedOff()) {
    Sck.Refuse();
    return;
  }
  // One address may hold only a few connections, so that no host of the network can take
  // every element and shut the phone out.
  if (Sck.PendingPeerConnectionCount() >= MaxConnectionsPerAddress) {
    Sck.Refuse();
    return;
  }
  const int index = Sck.Accept();
  if (index < 0) return;
  if (static_cast<int>(conns_.size()) <= index) conns_.resize(index + 1);
  conns_[index] = Connection{};
  conns_[index].since.start();
  if (!idleSweep_.isActive()) idleSweep_.start(std::clamp(IdleTimeoutMs / 4, 20, 250));
}

bool RemoteServer::complete(const QByteArray& buffer) {
  const qsizetype get = buffer.indexOf("GET");
  if (get >= 0 && buffer.indexOf('$', get) >= 0) return true;
  return headersEnded(buffer);
}

bool RemoteServer::headersEnded(const QByteArray& buffer) { return buffer.contains("\r\n\r\n") || buffer.contains("\n\n"); }

void RemoteServer::Sck_DataArrival(int index) {
  if (index < 1 || index >= static_cast<int>(conns_.size())) {
    Sck.Read(index);
    return;
  }
  Connection& c = conns_[index];
  c.buffer += Sck.Read(index);
  if (c.buffer.size() > MaxRequestBytes) {
    c.done = true;
    closeElement(index);
    return;
  }
  // The rest of a request comes in later segments (or the idle time-out ends it). A command
  // runs at its "$", but the connection stays open until the end of the request's headers
  // has been read: closing with bytes still coming would reset it and lose the reply.
  c.ended = headersEnded(c.buffer);
  if (!c.done && complete(c.buffer)) {
    c.done = true;
    handleRequest(index, QString::fromUtf8(c.buffer));
  }
  closeWhenFinished(index);
}

void RemoteServer::closeWhenFinished(int index) {
  if (index < 1 || index >= static_cast<int>(conns_.size())) return;
  const Connection& c = conns_[index];
  if (c.sent && c.ended) closeElement(index);
}

void RemoteServer::handleRequest(int index, const QString& R) {
  // A browser's request for its site icon: no log, no answer.
  if (R.indexOf(QLatin1String("favicon"), 1) >= 1) return drop(index);

  const QString peer = Sck.RemoteHostIP(index);
  // An address refused for wrong PINs is closed before it can hold up anybody else.
  if (blocked(peer)) return closeElement(index);

  // Within the busy window after an accepted command every request is dropped (a phone's
  // double tap); only a request with the right PIN opens the window, so nobody without the
  // PIN can keep the phone out.
  if (modMain::RequestBusy) {
    if (!TimerDoubleFlag.isActive()) TimerDoubleFlag.start(BusyWindowMs);
    return drop(index);
  }

  if (R.contains(QLatin1String("GET /logon.html"))) {
    writeLog(peer + QStringLiteral(" - Open LogOn Page"));
    bool ok = false;
    const QString page = modFiles::ReadTextFile(platform::programPath(QStringLiteral("kx_common/remote/logon.html")), &ok);
    if (!ok) return closeElement(index);
    send(index, ReplyHeader() + kCrLf + page);
    return;
  }

  int pos = 1;
  const QString T = GetBetween(R, QStringLiteral("GET"), QStringLiteral("$"), pos);
  pos = 1;
  const QString Q = GetBetween(T + QStringLiteral("#$"), QStringLiteral("api.html?"), QStringLiteral("#$"), pos);
  writeLog(peer + QStringLiteral(" - ") + MaskQuery(Q, modMain::RemotePin));

  if (R.indexOf(QLatin1String("#container"), 1) >= 1 || R.endsWith(QLatin1Char('#')) || remoteSwitchedOff())
    return drop(index);

  // Set before the commands run: they may let the event loop run, and a request arriving
  // meanwhile finds the window open.
  if (PinAccepted(Q)) {
    modMain::RequestBusy = true;
    TimerDoubleFlag.start(BusyWindowMs);
  }
  CommandInterface::Outcome outcome;
  const QString reply = Commands.ParseGet(Q, &outcome);
  if (outcome.pinRefused && !Q.isEmpty()) recordPinFailure(peer);  // a bare address is no guess
  if (!outcome.answered) return closeElement(index);
  send(index, reply);
}

void RemoteServer::send(int index, const QString& text) {
  if (!Sck.Send(index, text.toUtf8())) closeElement(index);
}

void RemoteServer::drop(int index) {
  // Nothing is answered; the idle time-out closes the connection if the client does not.
  Q_UNUSED(index);
}

void RemoteServer::closeElement(int index) { Sck.CloseConnection(index); }

void RemoteServer::Sck_SendComplete(int index) {
  if (index < 1 || index >= static_cast<int>(conns_.size())) return closeElement(index);
  conns_[index].sent = true;
  closeWhenFinished(index);
}

void RemoteServer::Sck_Close(int index) { closeElement(index); }

void RemoteServer::sweepIdle() {
  int open = 0;
  for (int i = 1; i < static_cast<int>(conns_.size()) && i < Sck.ElementCount(); ++i) {
    if (Sck.ConnectionState(i) != platform::SocketServer::Connected) continue;
    ++open;
    if (conns_[i].since.isValid() && conns_[i].since.elapsed() >= IdleTimeoutMs) closeElement(i);
  }
  if (open == 0) idleSweep_.stop();
}

bool RemoteServer::blocked(const QString& peer) const {
  const auto it = failures_.constFind(peer);
  return it != failures_.constEnd() && it->blockedUntil > nowMs();
}

void RemoteServer::recordPinFailure(const QString& peer) {
  PinFailures& f = failures_[peer];
  const qint64 now = nowMs();
  while (!f.times.isEmpty() && f.times.first() <= now - PinWindowMs) f.times.removeFirst();
  f.times.append(now);
  if (f.times.size() >= MaxPinFailures) {
    f.times.clear();
    f.blockedUntil = now + PinBlockMs;
    writeLog(peer + QStringLiteral(" - Too many wrong PINs: refused for ") + QString::number(PinBlockMs / 1000) +
             QStringLiteral(" s"));
  }
  // Forget addresses that have gone quiet, so the table stays small.
  if (failures_.size() > 1024) {
    for (auto it = failures_.begin(); it != failures_.end();)
      it = (it->blockedUntil <= now && (it->times.isEmpty() || it->times.last() <= now - PinWindowMs)) ? failures_.erase(it) : ++it;
  }
}

}  // namespace remote
