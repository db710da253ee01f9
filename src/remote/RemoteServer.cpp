#include "remote/RemoteServer.h"

#include "foundation/modDatabase.h"
#include <utility>

#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/modFiles.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/net/UrlDecode.h"
#include "remote/PhonePage.h"
#include "remote/RemoteProtocol.h"

namespace remote {

namespace {

bool remoteSwitchedOff() {
  const QString v = modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"));
  return vb::Val(v) == 1;
}

qint64 nowMs() { return Clock::now().toMSecsSinceEpoch(); }

// A request that asks for a command; the rest (the control page, a wrong PIN) runs nothing.
bool asksForCommand(const QString& query) {
  return CommandInterface::Split(query).names.contains(QLatin1String("cmd"));
}
}  // namespace

RemoteServer& server() {
  static RemoteServer* instance = new RemoteServer();
  return *instance;
}

RemoteServer::RemoteServer(QObject* parent) : QObject(parent) {
  // The timers belong to the server's object tree, so what wakes the program can be told apart.
  TimerDoubleFlag.setParent(this);
  idleSweep_.setParent(this);
  TimerDoubleFlag.setSingleShot(true);
  uptime_.start();
  connect(&TimerDoubleFlag, &QTimer::timeout, this, [this] { TimerDoubleFlag_Timer(); });
  connect(&Sck, &platform::SocketServer::ConnectionRequest, this, [this] { Sck_ConnectionRequest(); });
  connect(&Sck, &platform::SocketServer::DataArrival, this, [this](int index, qint64) { Sck_DataArrival(index); });
  connect(&Sck, &platform::SocketServer::SendComplete, this, [this](int index) { Sck_SendComplete(index); });
  connect(&Sck, &platform::SocketServer::ConnectionClosed, this, [this](int index) { Sck_Close(index); });
  connect(&idleSweep_, &QTimer::timeout, this, [this] { sweepIdle(); });
  Sck.Admit = [this](const QString& peer, int openFromPeer) { return mayOpen(peer, openFromPeer); };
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
  waiting_.clear();
  awaitingBoard_.clear();
  lastRunAt_.clear();
  failures_.clear();
  strangerFailures_.clear();
  strangersLoggedAt_ = 0;
  rightPinAt_.clear();
  ending_ = false;
  TimerDoubleFlag.stop();
  modMain::RequestBusy = false;
  Commands.Timer_Request_Timer();
  idleSweep_.stop();
}

void RemoteServer::EndOfProgram() {
  if (ending_) return;
  ending_ = true;
  refuseWaitingOnes([](const Request&) { return true; }, NotRun::Ending);
  // A board choice still on its way is the kind the end saves, which the next start shows: its
  // phone is told it was done rather than left without an answer.
  const QList<Request> awaiting = awaitingBoard_.values();
  for (const Request& r : awaiting) answerBoardChoice(r, QString(), false);
  // Done once every connection but the one whose command runs (the end came inside it) has been
  // answered and closed, and nothing waits to be taken.
  const auto allAnswered = [this] {
    for (int i = 1; i < Sck.ElementCount(); ++i)
      if (Sck.ConnectionState(i) == platform::SocketServer::Connected && !beingServed(i)) return false;
    return true;
  };
  Sck.ServeWithoutEventLoop(EndBudgetMs, allAnswered);
  Stop();
}

bool RemoteServer::RequestBusy() const { return modMain::RequestBusy; }

void RemoteServer::TimerDoubleFlag_Timer() {
  modMain::RequestBusy = false;
  TimerDoubleFlag.stop();
}

void RemoteServer::writeLog(const QString& line) {
  // Parts of a line come from clients: none of them may start a line of its own.
  if (log) log(LogText(line));
}

void RemoteServer::Sck_ConnectionRequest() {
  if (remoteSwitchedOff()) {
    Sck.Refuse();
    return;
  }
  if (!mayOpen(Sck.PendingRemoteHostIP(), Sck.PendingPeerConnectionCount())) {
    Sck.Refuse();
    return;
  }
  if (!Sck.HasFreeElement()) makeRoom();
  const int index = Sck.Accept();
  if (index < 0) return;
  if (static_cast<int>(conns_.size()) <= index) conns_.resize(index + 1);
  conns_[index] = Connection{};
  conns_[index].since.start();
  if (!idleSweep_.isActive()) idleSweep_.start(std::clamp(std::min(RequestDeadlineMs, IdleTimeoutMs) / 4, 20, 250));
}

bool RemoteServer::mayOpen(const QString& peer, int openFromPeer) const {
  // One address may hold only a few connections, so that no host of the network can take
  // every element and shut the phone out.
  if (openFromPeer >= MaxConnectionsPerAddress) return false;
  // Every element taken (hosts all over the network keep connections open): an address that
  // holds one already waits until it or the sweep frees one, and is turned away at the gate,
  // which costs a close; an address with none takes the element of another (makeRoom). So the
  // hosts cannot keep the server making and evicting connections while the system's queue
  // fills and drops the phone's, and the phone, known by its PIN, is never held back.
  return openFromPeer == 0 || Sck.HasFreeElement() || known(peer);
}

void RemoteServer::makeRoom() {
  // Every element is taken: a connection whose request has had its turn (answered, or dropped
  // without an answer) and that only waits for the rest of its headers gives its element to the
  // new one, else the connection that has waited longest for its request; the oldest first.
  // Hosts that open connections and never finish a request, or finish one and never end its
  // headers, cannot hold the server, and a phone's request, which comes in one piece right
  // after its connection, is read long before as many newer connections have come.
  // A request that waits for its turn goes last: it has come whole and is the phone's.
  const auto rank = [this](int i) {
    const int kind = conns_[i].waiting ? 0 : conns_[i].done ? 2 : 1;
    return std::pair(kind, conns_[i].since.elapsed());
  };
  int oldest = -1;
  for (int i = 1; i < static_cast<int>(conns_.size()) && i < Sck.ElementCount(); ++i) {
    // A connection whose command runs is being served, however long the command takes.
    if (Sck.ConnectionState(i) != platform::SocketServer::Connected || beingServed(i)) continue;
    if (oldest < 0 || rank(i) > rank(oldest)) oldest = i;
  }
  if (oldest > 0) closeElement(oldest);
}

namespace {
// The request line among the bytes received so far (all of them while no line end has come).
QByteArrayView requestLine(const QByteArray& buffer) {
  qsizetype end = 0;
  while (end < buffer.size() && buffer[end] != '\r' && buffer[end] != '\n') ++end;
  return QByteArrayView(buffer).first(end);
}
}  // namespace

bool RemoteServer::commandLineWhole(const QByteArray& buffer) {
  const QByteArrayView line = requestLine(buffer);
  const qsizetype get = line.indexOf("GET");
  return get >= 0 && line.indexOf('$', get) >= 0;
}

bool RemoteServer::headersEnded(const QByteArray& buffer) { return buffer.contains("\r\n\r\n") || buffer.contains("\n\n"); }

void RemoteServer::Sck_DataArrival(int index) {
  if (index < 1 || index >= static_cast<int>(conns_.size())) {
    Sck.Read(index);
    return;
  }
  Connection& c = conns_[index];
  c.buffer += Sck.Read(index);
  // The rest of a request comes in later segments (or the idle time-out ends it). A command
  // runs at its "$", but the connection stays open until the end of the request's headers
  // has been read: closing with bytes still coming would reset it and lose the reply.
  c.ended = c.ended || headersEnded(c.buffer);
  // Of a request that has had its turn only the end of its headers is looked for: the bytes
  // that may hold it are all that is kept.
  const auto keepTail = [](Connection& k) { k.buffer = k.buffer.right(3); };
  if (!c.done) {
    const qsizetype line = requestLine(c.buffer).size();
    // A command is whole at the "$" of its line, whatever headers come with it; any other
    // request once its headers have ended, within the bound.
    const bool command = line <= MaxRequestLineBytes && commandLineWhole(c.buffer);
    if (!command && (line > MaxRequestLineBytes || c.buffer.size() > MaxRequestBytes)) {
      // Too long for the server: answered with the reason, never closed unanswered.
      c.done = true;
      keepTail(c);
      refuseTooLong(index, line > MaxRequestLineBytes ? MaxRequestLineBytes : MaxRequestBytes);
    } else if (command || headersEnded(c.buffer)) {
      c.done = true;
      // Bytes that are no UTF-8 stand as their escapes, which the query's decoding refuses as
      // it refuses them sent escaped.
      const QString request = platform::Utf8OrEscapes(c.buffer);
      keepTail(c);
      // (The command may let the event loop run: c is not touched after it.)
      handleRequest(index, request);
    }
  } else {
    keepTail(c);
  }
  closeWhenFinished(index);
}

void RemoteServer::refuseTooLong(int index, int limit) {
  writeLog(Sck.RemoteHostIP(index) + QStringLiteral(" - ") +
           modDatabase::LangMessage("Log Request Too Long", QStringLiteral("Refused: request longer than $ bytes"), {},
                                    QString::number(limit)));
  send(index, ReplyHeader() + QStringLiteral("<html>?REFUSED: REQUEST LONGER THAN %1 BYTES</html>").arg(limit));
}

void RemoteServer::closeWhenFinished(int index) {
  if (index < 1 || index >= static_cast<int>(conns_.size())) return;
  const Connection& c = conns_[index];
  if (c.sent && c.ended) closeElement(index);
}

void RemoteServer::handleRequest(int index, const QString& request) {
  // The request is its first line: the lines after it (headers, or lines a client made up)
  // never reach the query or the log.
  const QString R = RequestLine(request);
  // A browser's request for its site icon: no log, no answer.
  if (R.indexOf(QLatin1String("favicon"), 1) >= 1) return drop(index);

  const QString peer = Sck.RemoteHostIP(index);
  int pos = 1;
  const QString T = GetBetween(R, QStringLiteral("GET"), QStringLiteral("$"), pos);
  pos = 1;
  const QString Q = GetBetween(T + QStringLiteral("#$"), QStringLiteral("api.html?"), QStringLiteral("#$"), pos);
  // An address refused for wrong PINs is told so, and when it may try again, before anything of
  // its request is looked at; while wrong PINs come from many addresses at once, so is every
  // address that has not given the right PIN lately, while the phone that has goes on.
  if (const qint64 held = heldForMs(peer); held > 0) return answerHeld(index, R, Q, held);

  if (R.contains(QLatin1String("GET /logon.html"))) {
    writeLog(peer + QStringLiteral(" - ") + modDatabase::LangTextOr("Log Open LogOn Page", QStringLiteral("Open LogOn Page")));
    bool ok = false;
    const QString page = modFiles::ReadTextFile(platform::programPath(QStringLiteral("kx_common/remote/logon.html")), &ok);
    if (!ok) return closeElement(index);
    send(index, ReplyHeader() + kCrLf + PhonePage::Localise(page));
    return;
  }

  writeLog(peer + QStringLiteral(" - ") + MaskQuery(Q, EffectivePin()));

  if (R.indexOf(QLatin1String("#container"), 1) >= 1 || R.endsWith(QLatin1Char('#')) || remoteSwitchedOff())
    return drop(index);

  const Request taken{index, Sck.ConnectionId(index), Q, peer};
  // Without the right PIN nothing of a request runs: it gets its error page at once, also
  // while another request's command runs or the phone's busy window is open. A phone that
  // logged on before the operator changed the PIN and taps with the one it had is no guesser:
  // it is asked for the new PIN, and nothing is counted against it.
  if (!PinAccepted(Q)) {
    if (!givesFormerPin(peer, Q)) return answer(taken);
    writeLog(peer + QStringLiteral(" - ") +
             modDatabase::LangTextOr("Log PIN Changed", QStringLiteral("PIN changed: asked for the new one")));
    const QString reply = CommandInterface::PinChangedReply(Q);
    return reply.isEmpty() ? closeElement(index) : send(index, reply);
  }
  rightPinAt_[peer] = Known{nowMs(), EffectivePin()};
  // A request that will not run is told so at once, never left to the time-out.
  if (ending_ || Dialogs::endAsked()) return refuse(taken, NotRun::Ending);
  // A command that waits for the operator's answer may wait for minutes: nothing queues behind it.
  if (running_ && Dialogs::questionOpen()) return refuse(taken, NotRun::MessageOpen);
  if (asksForCommand(Q)) {
    // A phone's double tap runs once. The window is the phone's own (its address): another
    // phone's command a moment later waits its turn and runs. It is opened before the command
    // runs, which may let the event loop run.
    if (doubleTap(peer)) return refuse(taken, NotRun::DoubleTap);
    noteRun(peer);
  }
  serveInTurn(taken);
}

bool RemoteServer::doubleTap(const QString& peer) const {
  const auto it = lastRunAt_.constFind(peer);
  return it != lastRunAt_.constEnd() && uptime_.elapsed() - *it < BusyWindowMs;
}

void RemoteServer::noteRun(const QString& peer) {
  const qint64 now = uptime_.elapsed();
  // Forget addresses whose window has long closed, so the table stays small.
  if (lastRunAt_.size() > 1024) lastRunAt_.removeIf([&](const auto& it) { return now - it.value() >= BusyWindowMs; });
  lastRunAt_[peer] = now;
  modMain::RequestBusy = true;
  TimerDoubleFlag.start(BusyWindowMs);
}

void RemoteServer::serveInTurn(const Request& request) {
  // Drop what waits for connections that have gone since.
  std::erase_if(waiting_, [this](const Request& r) { return !holds(r); });
  waiting_.push_back(request);
  conns_[request.index].waiting = true;
  // A command runs, and this request came while it let the event loop run: its turn comes
  // once that command has returned, from the loop below.
  if (running_) return;
  while (!waiting_.empty()) {
    const Request next = waiting_.front();
    waiting_.pop_front();
    // A client that gave up (or was closed by the time-out) while it waited gets nothing, and
    // nothing of its request runs.
    if (!holds(next)) continue;
    conns_[next.index].waiting = false;
    // The program ends (the command before was a question closed by the end): nothing more runs.
    if (ending_ || Dialogs::endAsked()) {
      refuse(next, NotRun::Ending);
      continue;
    }
    // Switched off meanwhile: closed unanswered, as the switch closes the remote control.
    if (remoteSwitchedOff()) {
      closeElement(next.index);
      continue;
    }
    running_ = true;
    serving_ = next.connection;
    answer(next);
    running_ = false;
    serving_ = 0;
  }
}

void RemoteServer::refuse(const Request& request, NotRun why) {
  writeLog(request.peer + QStringLiteral(" - ") + modDatabase::LangTextOr(NotRunKey(why), NotRunText(why)) + QStringLiteral(": ") +
           MaskQuery(request.query, EffectivePin()));
  if (!holds(request)) return;
  const QString reply = CommandInterface::NotRunReply(request.query, why);
  if (reply.isEmpty()) return closeElement(request.index);
  send(request.index, reply);
}

void RemoteServer::refuseWaitingOnes(const std::function<bool(const Request&)>& which, NotRun why) {
  std::vector<Request> refused;
  std::erase_if(waiting_, [&](const Request& r) {
    if (!holds(r)) return true;
    if (!which(r)) return false;
    refused.push_back(r);
    return true;
  });
  for (const Request& r : refused) {
    conns_[r.index].waiting = false;
    refuse(r, why);
  }
}

void RemoteServer::answer(const Request& request) {
  CommandInterface::Outcome outcome;
  // The commands may let the event loop run: the client may give up, the server be reset, and
  // the element hold another connection by the time the reply is ready.
  const QString reply = Commands.ParseGet(request.query, &outcome);
  if (outcome.wrongPin) recordPinFailure(request.peer);
  if (!holds(request)) return;
  if (!outcome.answered) return closeElement(request.index);
  if (!outcome.boardCommand.isEmpty()) {
    // The phone learns whether the board it chose came on the stadium screen: the reply waits
    // (the connection open, other requests served meanwhile) until the choice is decided.
    Connection& c = conns_[request.index];
    c.awaitingBoard = true;
    c.boardCommand = outcome.boardCommand;
    c.boardReply = reply;
    awaitingBoard_.insert(request.connection, request);
    subsystem::get<IMatchPanel>().WhenBoardChosen(
        [this, request](const QString& notShownWhy) { answerBoardChoice(request, notShownWhy, false); });
    return;
  }
  send(request.index, reply);
}

void RemoteServer::answerBoardChoice(const Request& request, const QString& notShownWhy, bool stillLoading) {
  awaitingBoard_.remove(request.connection);
  if (!holds(request) || request.index >= static_cast<int>(conns_.size())) return;
  Connection& c = conns_[request.index];
  if (!std::exchange(c.awaitingBoard, false)) return;
  const QString reply = CommandInterface::BoardChoiceReply(request.query, c.boardCommand, c.boardReply, notShownWhy, stillLoading);
  writeLog(request.peer + QStringLiteral(" - ") +
           (stillLoading ? QStringLiteral("BOARD STILL LOADING") : notShownWhy.isEmpty() ? QStringLiteral("BOARD SHOWN")
                                                                                         : QStringLiteral("BOARD NOT SHOWN")) +
           QStringLiteral(": ") + MaskQuery(request.query, modMain::RemotePin));
  if (reply.isEmpty()) return closeElement(request.index);
  send(request.index, reply);
}

bool RemoteServer::beingServed(int index) const {
  return Sck.InEvent(index) || (serving_ != 0 && Sck.ConnectionId(index) == serving_);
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
  // The command that runs waits for the operator's answer to a message: what waits behind it is
  // told so now, rather than at its time-out.
  if (running_ && Dialogs::questionOpen()) refuseWaitingOnes([](const Request&) { return true; }, NotRun::MessageOpen);
  int open = 0;
  for (int i = 1; i < static_cast<int>(conns_.size()) && i < Sck.ElementCount(); ++i) {
    if (Sck.ConnectionState(i) != platform::SocketServer::Connected) continue;
    ++open;
    if (!conns_[i].since.isValid() || beingServed(i)) continue;
    // A trickle of bytes does not extend the time for a request: it counts from the accept.
    const qint64 age = conns_[i].since.elapsed();
    // A reply waiting for its board is sent, at the latest, with the board still on its way.
    if (conns_[i].awaitingBoard) {
      const auto waiting = awaitingBoard_.constFind(Sck.ConnectionId(i));
      if (waiting == awaitingBoard_.constEnd()) conns_[i].awaitingBoard = false;
      else if (age >= BoardAnswerMs) answerBoardChoice(*waiting, QString(), true);
      continue;
    }
    if (age < IdleTimeoutMs && (conns_[i].done || age < RequestDeadlineMs)) continue;
    // A request still waiting for its turn is told that it did not run; the next sweep closes
    // its connection if the client has not.
    const quint64 id = Sck.ConnectionId(i);
    if (conns_[i].waiting) refuseWaitingOnes([id](const Request& r) { return r.connection == id; }, NotRun::WaitedTooLong);
    else closeElement(i);
  }
  if (open == 0) idleSweep_.stop();
}

bool RemoteServer::known(const QString& peer) const {
  const auto it = rightPinAt_.constFind(peer);
  return it != rightPinAt_.constEnd() && it->at > nowMs() - KnownAddressMs;
}

bool RemoteServer::givesFormerPin(const QString& peer, const QString& query) const {
  // Only the PIN this very address was let in with counts: a PIN that was in force once and
  // that an address never gave (a leaked one) is a guess like any other.
  if (!known(peer)) return false;
  QString given;
  const QString former = rightPinAt_.value(peer).pin;
  return PinGiven(query, &given) && !ConstantTimeEquals(given, EffectivePin()) && ConstantTimeEquals(given, former);
}

qint64 RemoteServer::heldForMs(const QString& peer) {
  const qint64 now = nowMs();
  if (const auto it = failures_.constFind(peer); it != failures_.constEnd() && it->blockedUntil > now)
    return it->blockedUntil - now;
  if (known(peer) || !strangersHeld()) return 0;
  // Until so many of the wrong PINs in the window have left it that fewer than the limit stay.
  return std::max<qint64>(1, strangerFailures_[strangerFailures_.size() - MaxStrangerPinFailures] + PinWindowMs - now);
}

void RemoteServer::answerHeld(int index, const QString& R, const QString& Q, qint64 heldMs) {
  // Cheap, and nothing of the request is looked at: no PIN is tried, no command runs. The phone's
  // page gets its log-on page saying so; the log says nothing (a flood would fill it).
  const int seconds = static_cast<int>((heldMs + 999) / 1000);
  if (R.contains(QLatin1String("GET /logon.html")) || Q.contains(QLatin1String("web=yes"))) {
    const QString page = CommandInterface::HeldReply(seconds);
    if (!page.isEmpty()) return send(index, page);
  }
  send(index, ReplyHeader() + QStringLiteral("<html>?REFUSED: TOO MANY WRONG PINS, TRY AGAIN IN %1 S</html>").arg(seconds));
}

bool RemoteServer::strangersHeld() {
  const qint64 now = nowMs();
  while (!strangerFailures_.isEmpty() && strangerFailures_.first() <= now - PinWindowMs) strangerFailures_.removeFirst();
  return strangerFailures_.size() >= MaxStrangerPinFailures;
}

void RemoteServer::recordPinFailure(const QString& peer) {
  const qint64 now = nowMs();
  if (!known(peer)) {
    strangerFailures_.append(now);
    if (strangersHeld() && strangersLoggedAt_ <= now - PinWindowMs) {
      strangersLoggedAt_ = now;
      writeLog(modDatabase::LangMessage(
          "Log Network Held", QStringLiteral("Too many wrong PINs from the network: addresses without the right PIN refused for up to $ s"),
          {}, QString::number(PinWindowMs / 1000)));
    }
  }
  PinFailures& f = failures_[peer];
  while (!f.times.isEmpty() && f.times.first() <= now - PinWindowMs) f.times.removeFirst();
  f.times.append(now);
  if (f.times.size() >= MaxPinFailures) {
    f.times.clear();
    f.blockedUntil = now + PinBlockMs;
    writeLog(peer + QStringLiteral(" - ") +
             modDatabase::LangMessage("Log Address Held", QStringLiteral("Too many wrong PINs: refused for $ s"), {},
                                      QString::number(PinBlockMs / 1000)));
  }
  // Forget addresses that have gone quiet, so the table stays small.
  if (failures_.size() > 1024) {
    for (auto it = failures_.begin(); it != failures_.end();)
      it = (it->blockedUntil <= now && (it->times.isEmpty() || it->times.last() <= now - PinWindowMs)) ? failures_.erase(it) : ++it;
  }
}

}  // namespace remote
