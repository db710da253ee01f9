#include "remote/RemoteServer.h"

#include "foundation/modDatabase.h"
#include <algorithm>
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
  lastRun_.clear();
  followers_.clear();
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
  const QList<quint64> awaiting = awaitingBoard_.keys();
  for (const quint64 connection : awaiting) answerBoardChoice(connection, QString(), false);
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
  // Every element is taken: a connection whose request has had its turn (answered, or refused
  // with its reason) and that only waits for the rest of its headers gives its element to the
  // new one, else the connection that has waited longest for its request; the oldest first.
  // Hosts that open connections and never finish a request, or finish one and never end its
  // headers, cannot hold the server, and a phone's request, which comes in one piece right
  // after its connection, is read long before as many newer connections have come.
  // A connection whose reply is on its way is never taken: its request waits for its turn, its
  // board, or the first of the same command sent again, and the phone is told what ran.
  const auto rank = [this](int i) { return std::pair(conns_[i].done ? 1 : 0, conns_[i].since.elapsed()); };
  int oldest = -1;
  for (int i = 1; i < static_cast<int>(conns_.size()) && i < Sck.ElementCount(); ++i) {
    // A connection whose command runs is being served, however long the command takes.
    if (Sck.ConnectionState(i) != platform::SocketServer::Connected || beingServed(i) || conns_[i].owed()) continue;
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
  // never reach the query or the log. What it asks for is told by its path alone.
  const QString line = RequestLine(request);
  const RequestTarget target = ParseRequestLine(line);
  // A browser's request for its site icon: no log; answered that there is none.
  if (target.path == QLatin1String("/favicon.ico")) return send(index, NotFoundReply());

  const QString peer = Sck.RemoteHostIP(index);
  const bool logOnPage = target.method == QLatin1String("GET") && target.path == QLatin1String("/logon.html");
  const QString Q = ApiQuery(line);
  // An address refused for wrong PINs is told so, and when it may try again, before anything of
  // its request is looked at; while wrong PINs come from many addresses at once, so is every
  // address that has not given the right PIN lately, while the phone that has goes on.
  if (const qint64 held = heldForMs(peer); held > 0) return answerHeld(index, logOnPage, Q, held);

  if (logOnPage) {
    writeLog(peer + QStringLiteral(" - ") + modDatabase::LangTextOr("Log Open LogOn Page", QStringLiteral("Open LogOn Page")));
    return send(index, CommandInterface::LogOnReply());
  }

  writeLog(peer + QStringLiteral(" - ") + MaskQuery(Q, EffectivePin()));

  const Request taken{index, Sck.ConnectionId(index), Q, peer, uptime_.elapsed()};
  // Switched off while the connection was open: told so, nothing runs.
  if (remoteSwitchedOff()) return refuse(taken, NotRun::SwitchedOff);
  // No PIN in force (none stored): no phone is let in, each is told why, and nothing counts as a
  // guess, so that no phone is held back once the operator has saved a PIN.
  if (EffectivePin().isEmpty()) return send(index, CommandInterface::LockedReply(Q));
  // Without the right PIN nothing of a request runs: it gets its error page at once, also
  // while another request's command runs or the phone's busy window is open. A phone that
  // logged on before the operator changed the PIN and taps with the one it had is no guesser:
  // it is asked for the new PIN, and nothing is counted against it.
  if (!PinAccepted(Q)) {
    if (!givesFormerPin(peer, Q)) return answer(taken);
    writeLog(peer + QStringLiteral(" - ") +
             modDatabase::LangTextOr("Log PIN Changed", QStringLiteral("PIN changed: asked for the new one")));
    return send(index, CommandInterface::PinChangedReply(Q));
  }
  rightPinAt_[peer] = Known{nowMs(), EffectivePin()};
  // A request that will not run is told so at once, never left to the time-out.
  if (ending_ || Dialogs::endAsked()) return refuse(taken, NotRun::Ending);
  // A command that waits for the operator's answer may wait for minutes: nothing queues behind it.
  if (running_ && Dialogs::questionOpen()) return refuse(taken, NotRun::MessageOpen);
  if (asksForCommand(Q)) {
    // The command sent again because its reply did not reach the phone: told what became of it.
    if (sentAgain(taken)) return;
    // A phone's double tap runs once. The window is the phone's own (its address): another
    // phone's command a moment later waits its turn and runs. It is opened before the command
    // runs, which may let the event loop run.
    if (doubleTap(peer)) return refuse(taken, NotRun::DoubleTap);
    noteRun(taken);
  }
  serveInTurn(taken);
}

bool RemoteServer::sentAgain(const Request& request) {
  const auto it = lastRun_.find(request.peer);
  if (it == lastRun_.end() || it->query != request.query) return false;
  if (it->state == LastRun::Running) {
    // The first is still on its way (its turn, its command, its board): this connection gets its
    // reply. (One no longer on its way is forgotten: this one runs.)
    const quint64 first = it->connection;
    const bool onItsWay = serving_ == first || awaitingBoard_.contains(first) ||
                          std::any_of(waiting_.cbegin(), waiting_.cend(), [first](const Request& r) { return r.connection == first; });
    if (!onItsWay) {
      lastRun_.erase(it);
      return false;
    }
    followers_[it->connection].append({request.index, request.connection});
    conns_[request.index].follows = it->connection;
    return true;
  }
  if (it->state != LastRun::Replied || uptime_.elapsed() - it->repliedAt >= ResendWindowMs) return false;
  // Its reply was lost with its connection: this one gets it, and nothing runs twice.
  writeLog(request.peer + QStringLiteral(" - ") +
           modDatabase::LangTextOr("Log Sent Again", QStringLiteral("Sent again: answered with what became of the first")) +
           QStringLiteral(": ") + MaskQuery(request.query, EffectivePin()));
  it->state = LastRun::Delivered;
  send(request.index, it->reply);
  return true;
}

bool RemoteServer::doubleTap(const QString& peer) const {
  const auto it = lastRun_.constFind(peer);
  return it != lastRun_.constEnd() && uptime_.elapsed() - it->at < BusyWindowMs;
}

void RemoteServer::noteRun(const Request& request) {
  const qint64 now = uptime_.elapsed();
  // Forget addresses whose last command has long been answered, so the table stays small.
  if (lastRun_.size() > 1024)
    lastRun_.removeIf([&](const auto& it) {
      return it.value().state != LastRun::Running && now - std::max(it.value().at, it.value().repliedAt) >= std::max(BusyWindowMs, ResendWindowMs);
    });
  lastRun_[request.peer] = LastRun{now, 0, request.query, request.connection, LastRun::Running, QString(), {}};
  modMain::RequestBusy = true;
  TimerDoubleFlag.start(BusyWindowMs);
}

void RemoteServer::serveInTurn(const Request& request) {
  dropGoneOnes();
  waiting_.push_back(request);
  conns_[request.index].waiting = true;
  // A command runs, and this request came while it let the event loop run: its turn comes
  // once that command has returned, from the loop below.
  if (running_) return;
  while (!waiting_.empty()) {
    const Request next = waiting_.front();
    waiting_.pop_front();
    if (holds(next)) conns_[next.index].waiting = false;
    // A client that gave up (or was closed by the time-out) while it waited gets nothing, and
    // nothing of its request runs, unless it sent the same command again meanwhile.
    if (!owedTo(next)) {
      forgetRun(next);
      continue;
    }
    // The program ends (the command before was a question closed by the end): nothing more runs.
    if (ending_ || Dialogs::endAsked()) {
      refuse(next, NotRun::Ending);
      continue;
    }
    // Switched off meanwhile: told so, and nothing runs.
    if (remoteSwitchedOff()) {
      refuse(next, NotRun::SwitchedOff);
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
  // A command of the address that did not run holds back none sent after it.
  forgetRun(request);
  deliver(request, CommandInterface::NotRunReply(request.query, why), false);
}

void RemoteServer::forgetRun(const Request& request) {
  if (const auto it = lastRun_.constFind(request.peer); it != lastRun_.constEnd() && it->connection == request.connection)
    lastRun_.remove(request.peer);
}

void RemoteServer::deliver(const Request& request, const QString& reply, bool ran) {
  // Noted before anything is sent: a reply handed to the system at once is reported gone out
  // (Sck_SendComplete) within the send.
  if (ran) {
    const auto it = lastRun_.find(request.peer);
    if (it != lastRun_.end() && it->connection == request.connection) {
      it->repliedAt = uptime_.elapsed();
      it->state = LastRun::Replied;
      it->reply = reply;
    }
  }
  const auto to = [&](int index, quint64 connection) {
    if (Sck.ConnectionId(index) != connection) return;
    if (ran)
      if (const auto it = lastRun_.find(request.peer); it != lastRun_.end() && it->connection == request.connection)
        it->sentOn.append(connection);
    if (index < static_cast<int>(conns_.size())) {
      conns_[index].waiting = false;
      conns_[index].follows = 0;
    }
    if (reply.isEmpty()) closeElement(index);
    else send(index, reply);
  };
  const QList<QPair<int, quint64>> followers = followers_.take(request.connection);
  to(request.index, request.connection);
  for (const auto& [index, connection] : followers) to(index, connection);
}

void RemoteServer::dropGoneOnes() {
  // What waits for connections that have gone since, with nobody waiting for its reply, never runs.
  std::erase_if(waiting_, [this](const Request& r) {
    if (owedTo(r)) return false;
    forgetRun(r);
    return true;
  });
}

void RemoteServer::refuseWaitingOnes(const std::function<bool(const Request&)>& which, NotRun why) {
  dropGoneOnes();
  std::vector<Request> refused;
  std::erase_if(waiting_, [&](const Request& r) {
    if (!which(r)) return false;
    refused.push_back(r);
    return true;
  });
  for (const Request& r : refused) refuse(r, why);
}

void RemoteServer::answer(const Request& request) {
  CommandInterface::Outcome outcome;
  // The commands may let the event loop run: the client may give up, the server be reset, and
  // the element hold another connection by the time the reply is ready.
  const QString reply = Commands.ParseGet(request.query, &outcome);
  if (outcome.wrongPin) recordPinFailure(request.peer);
  // (Also when nobody waits for the reply any more: it is kept for the same command sent again.)
  if (!outcome.boardCommand.isEmpty()) {
    // The phone learns whether the board it chose came on the stadium screen: the reply waits
    // (the connection open, other requests served meanwhile) until the choice is decided.
    if (holds(request)) conns_[request.index].awaitingBoard = true;
    awaitingBoard_.insert(request.connection, AwaitingBoard{request, outcome.boardCommand, reply});
    const quint64 connection = request.connection;
    subsystem::get<IMatchPanel>().WhenBoardChosen(
        [this, connection](const QString& notShownWhy) { answerBoardChoice(connection, notShownWhy, false); });
    return;
  }
  deliver(request, reply, !outcome.pinRefused);
}

void RemoteServer::answerBoardChoice(quint64 connection, const QString& notShownWhy, bool stillLoading) {
  const auto it = awaitingBoard_.constFind(connection);
  if (it == awaitingBoard_.constEnd()) return;
  const AwaitingBoard waiting = *it;
  awaitingBoard_.erase(it);
  const Request& request = waiting.request;
  if (holds(request)) conns_[request.index].awaitingBoard = false;
  writeLog(request.peer + QStringLiteral(" - ") +
           (stillLoading ? QStringLiteral("BOARD STILL LOADING") : notShownWhy.isEmpty() ? QStringLiteral("BOARD SHOWN")
                                                                                         : QStringLiteral("BOARD NOT SHOWN")) +
           QStringLiteral(": ") + MaskQuery(request.query, EffectivePin()));
  deliver(request, CommandInterface::BoardChoiceReply(request.query, waiting.command, waiting.reply, notShownWhy, stillLoading),
          true);
}

bool RemoteServer::beingServed(int index) const {
  if (Sck.InEvent(index)) return true;
  if (serving_ == 0) return false;
  // The connection whose command runs, and the same command sent again meanwhile.
  return Sck.ConnectionId(index) == serving_ || (index < static_cast<int>(conns_.size()) && conns_[index].follows == serving_);
}

void RemoteServer::send(int index, const QString& text) {
  if (!Sck.Send(index, text.toUtf8())) closeElement(index);
}

void RemoteServer::closeElement(int index) { Sck.CloseConnection(index); }

void RemoteServer::Sck_SendComplete(int index) {
  if (index < 1 || index >= static_cast<int>(conns_.size())) return closeElement(index);
  conns_[index].sent = true;
  // The reply of the address's last command reached a connection of the phone: the same command
  // once more is a tap of its own.
  const auto it = lastRun_.find(Sck.RemoteHostIP(index));
  if (it != lastRun_.end() && it->state == LastRun::Replied && it->sentOn.contains(Sck.ConnectionId(index))) {
    it->state = LastRun::Delivered;
    it->reply.clear();
  }
  closeWhenFinished(index);
}

void RemoteServer::Sck_Close(int index) { closeElement(index); }

void RemoteServer::sweepIdle() {
  // The command that runs waits for the operator's answer to a message: what waits behind it is
  // told so now, rather than at its time-out.
  if (running_ && Dialogs::questionOpen()) refuseWaitingOnes([](const Request&) { return true; }, NotRun::MessageOpen);
  // A request whose turn has not come within the idle time is told that it did not run; a reply
  // waiting for its board is sent, at the latest, with the board still on its way. (Counted from
  // the request, whether its own connection is still there or only the same command sent again.)
  const qint64 now = uptime_.elapsed();
  refuseWaitingOnes([&](const Request& r) { return now - r.takenAt >= IdleTimeoutMs; }, NotRun::WaitedTooLong);
  QList<quint64> late;
  for (auto it = awaitingBoard_.cbegin(); it != awaitingBoard_.cend(); ++it)
    if (now - it->request.takenAt >= BoardAnswerMs) late.append(it.key());
  for (const quint64 connection : late) answerBoardChoice(connection, QString(), true);
  int open = 0;
  for (int i = 1; i < static_cast<int>(conns_.size()) && i < Sck.ElementCount(); ++i) {
    if (Sck.ConnectionState(i) != platform::SocketServer::Connected) continue;
    ++open;
    // Its reply is on its way, and comes within the bounds above.
    if (!conns_[i].since.isValid() || beingServed(i) || conns_[i].owed()) continue;
    // A trickle of bytes does not extend the time for a request: it counts from the accept.
    const qint64 age = conns_[i].since.elapsed();
    if (age < IdleTimeoutMs && (conns_[i].done || age < RequestDeadlineMs)) continue;
    closeElement(i);
  }
  if (open == 0 && waiting_.empty() && awaitingBoard_.isEmpty()) idleSweep_.stop();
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

void RemoteServer::answerHeld(int index, bool logOnPage, const QString& Q, qint64 heldMs) {
  // Cheap, and nothing of the request is looked at: no PIN is tried, no command runs. The phone's
  // page gets its log-on page saying so; the log says nothing (a flood would fill it).
  const int seconds = static_cast<int>((heldMs + 999) / 1000);
  if (logOnPage || Q.contains(QLatin1String("web=yes"))) return send(index, CommandInterface::HeldReply(seconds));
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
