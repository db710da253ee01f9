#include "platform/net/SocketServer.h"

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/Err.h"

#include <QDeadlineTimer>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
// Takes connections as QTcpServer does, but asks first whether the peer may have one more, before
// any socket object exists for it: a host that floods the port costs a close per connection.
// QTcpServer takes connections off the system's queue until it is empty or its own queue of
// pending connections is full; while the turn of the event loop has room, a connection turned
// away never reaches that queue, and past it every connection does, so that a flood that
// reconnects as fast as it is closed cannot keep the loop taking them for ever.
class GatedServer : public QTcpServer {
 public:
  GatedServer(QObject* parent, std::function<bool(qintptr)> turnedAway) : QTcpServer(parent), turnedAway_(std::move(turnedAway)) {}

 protected:
  void incomingConnection(qintptr fd) override {
    if (!turnedAway_(fd)) QTcpServer::incomingConnection(fd);
  }

 private:
  std::function<bool(qintptr)> turnedAway_;
};
}  // namespace

template <class Emit>
void SocketServer::inEvent(QTcpSocket* socket, Emit emitEvent) {
  ++inEvent_[socket];
  emitEvent();
  if (--inEvent_[socket] > 0) return;
  inEvent_.remove(socket);
  // Closed while its event ran: deleted now that the socket's own code is done with it (the
  // deletion waits for the event loop, after the socket's signal has returned).
  if (releaseAfterEvent_.remove(socket)) socket->deleteLater();
}

void SocketServer::release(QTcpSocket* socket) {
  if (inEvent_.contains(socket)) releaseAfterEvent_.insert(socket);
  else socket->deleteLater();
}

bool SocketServer::InEvent(int index) const {
  return index >= 1 && index < ElementCount() && sockets_[index] && inEvent_.contains(sockets_[index]);
}

quint64 SocketServer::ConnectionId(int index) const {
  return index >= 1 && index < ElementCount() && sockets_[index] ? ids_[index] : 0;
}

SocketServer::SocketServer(QObject* parent)
    : QObject(parent), server_(new GatedServer(this, [this](qintptr fd) { return turnedAway(fd); })) {
  sockets_.resize(1);
  ids_.resize(1);
  peersV4_.resize(1);
  connect(server_, &QTcpServer::newConnection, this, [this] {
    if (acceptedThisTurn_ <= AcceptPerTurn) takePending();
  });
}

void SocketServer::countTurn() {
  // The counts start again in the next turn of the event loop, which also takes what this one
  // left pending.
  if (acceptedThisTurn_ == 0 && refusedThisTurn_ == 0)
    QMetaObject::invokeMethod(
        this,
        [this] {
          acceptedThisTurn_ = refusedThisTurn_ = 0;
          takePending();
        },
        Qt::QueuedConnection);
}

bool SocketServer::turnedAway(qintptr fd) {
  countTurn();
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const bool asked = acceptedThisTurn_ < AcceptPerTurn && refusedThisTurn_ < RefusePerTurn && Admit &&
                     ::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (asked) {
    const QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
    bool v4 = false;
    const quint32 ip = peer.toIPv4Address(&v4);
    if (!Admit(v4 ? QHostAddress(ip).toString() : peer.toString(), PeerConnectionCount(peer))) {
      ++refusedThisTurn_;
      const linger reset{1, 0};  // no lingering state for a connection turned away
      ::setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      ::close(static_cast<int>(fd));
      return true;
    }
  }
  ++acceptedThisTurn_;
  return false;
}

void SocketServer::takePending() {
  // One request event per pending connection; the handler accepts or refuses it, and one it
  // left alone is dropped.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    pending_ = socket;
    accepted_ = -1;
    emit ConnectionRequest();
    if (pending_) Refuse();
    // A connection that waited for the next turn may have brought its request meanwhile, with
    // nobody told.
    const int index = accepted_;
    if (index > 0 && sockets_[index] == socket && socket->bytesAvailable() > 0)
      inEvent(socket, [&] { emit DataArrival(index, socket->bytesAvailable()); });
  }
}

SocketServer::~SocketServer() {
  for (auto& s : sockets_)
    if (s) s->abort();
}

quint16 SocketServer::LocalPort() const { return server_->isListening() ? server_->serverPort() : localPort_; }

bool SocketServer::Listen(const QHostAddress& address) {
  if (server_->isListening()) return true;
  // A host that opens connections as fast as they are refused must not fill the queue of
  // connections not yet taken: another client's request would wait for the system to try again.
  server_->setListenBacklogSize(ListenBacklog);
  server_->setMaxPendingConnections(AcceptPerTurn);
  if (!server_->listen(address, localPort_)) {
    listenError_ = server_->errorString();
    Err::set(10048, listenError_);
    return false;
  }
  listenError_.clear();
  return true;
}

void SocketServer::Close() { server_->close(); }

int SocketServer::State() const { return server_->isListening() ? Listening : Closed; }

QString SocketServer::LocalIP() {
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
  return QStringLiteral("127.0.0.1");
}

void SocketServer::ServeWithoutEventLoop(int budgetMs, const std::function<bool()>& done) {
  const QDeadlineTimer deadline(budgetMs);
  for (;;) {
    // One wait for whichever descriptor has something: the listener a connection, a connection
    // bytes or its close, or room for what it still has to send.
    std::vector<pollfd> fds;
    std::vector<QTcpSocket*> of;
    if (server_->isListening()) {
      fds.push_back({static_cast<int>(server_->socketDescriptor()), POLLIN, 0});
      of.push_back(nullptr);
    }
    for (int i = 1; i < ElementCount(); ++i) {
      QTcpSocket* s = sockets_[i];
      if (!s || s->state() != QAbstractSocket::ConnectedState || s->socketDescriptor() < 0) continue;
      fds.push_back({static_cast<int>(s->socketDescriptor()), static_cast<short>(POLLIN | (s->bytesToWrite() > 0 ? POLLOUT : 0)), 0});
      of.push_back(s);
    }
    const bool listening = server_->isListening();
    const qint64 left = deadline.remainingTime();
    // Nothing left to answer: only a connection still waiting in the system's queue keeps it going.
    const int wait = done() ? 0 : static_cast<int>(std::min<qint64>(left, 20));
    const int ready = ::poll(fds.data(), fds.size(), wait);
    if (ready <= 0) {
      if (done() || deadline.hasExpired()) return;
      continue;
    }
    for (size_t k = 0; k < fds.size(); ++k) {
      if (!fds[k].revents) continue;
      if (!of[k]) {
        if (listening) {
          acceptedThisTurn_ = refusedThisTurn_ = 0;
          server_->waitForNewConnection(0);
          takePending();
        }
        continue;
      }
      // The socket may have gone with an earlier one's handling (closed, the element taken).
      QTcpSocket* s = of[k];
      bool still = false;
      for (int i = 1; i < ElementCount() && !still; ++i) still = sockets_[i] == s;
      if (!still) continue;
      if (fds[k].revents & POLLOUT) s->waitForBytesWritten(0);
      if (fds[k].revents & (POLLIN | POLLHUP | POLLERR) && s->state() == QAbstractSocket::ConnectedState) s->waitForReadyRead(0);
    }
    if (deadline.hasExpired()) return;
  }
}

bool SocketServer::HasPendingConnections() const { return pending_ != nullptr; }

QString SocketServer::PendingRemoteHostIP() const { return pending_ ? hostIP(pending_) : QString(); }

int SocketServer::PendingPeerConnectionCount() const { return pending_ ? PeerConnectionCount(pending_->peerAddress()) : 0; }

int SocketServer::PeerConnectionCount(const QHostAddress& peer) const {
  // Asked for every connection a flood brings: an IPv4 peer is compared as its number.
  bool v4 = false;
  const quint32 ip = peer.toIPv4Address(&v4);
  int n = 0;
  for (int i = 1; i < ElementCount(); ++i)
    n += ConnectionState(i) == Connected && (v4 ? peersV4_[i] == ip : sockets_[i]->peerAddress().isEqual(peer));
  return n;
}

int SocketServer::Accept() {
  QTcpSocket* socket = pending_;
  pending_ = nullptr;
  if (!socket) return -1;
  int index = -1;
  for (int i = 1; i < ElementCount(); ++i)
    if (ConnectionState(i) == Closed) {
      index = i;
      break;
    }
  if (index < 0) {
    if (ElementCount() >= MaxElements) {
      socket->abort();
      socket->deleteLater();
      Err::set(10055, QStringLiteral("No free connection element"));
      return -1;
    }
    sockets_.emplace_back();
    ids_.emplace_back();
    peersV4_.emplace_back();
    index = ElementCount() - 1;
  }
  if (sockets_[index]) release(sockets_[index]);
  ids_[index] = ++lastId_;
  wire(index, socket);
  accepted_ = index;
  return index;
}

void SocketServer::Refuse() {
  if (QTcpSocket* socket = pending_) {
    pending_ = nullptr;
    socket->abort();
    socket->deleteLater();
  }
}

void SocketServer::wire(int index, QTcpSocket* socket) {
  sockets_[index] = socket;
  bool v4 = false;
  const quint32 ip = socket->peerAddress().toIPv4Address(&v4);
  peersV4_[index] = v4 ? ip : 0;
  socket->setParent(this);
  connect(socket, &QTcpSocket::readyRead, this, [this, index, socket] {
    if (sockets_[index] == socket) inEvent(socket, [&] { emit DataArrival(index, socket->bytesAvailable()); });
  });
  connect(socket, &QTcpSocket::bytesWritten, this, [this, index, socket] {
    if (sockets_[index] == socket && socket->bytesToWrite() == 0) inEvent(socket, [&] { emit SendComplete(index); });
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, index, socket] {
    if (sockets_[index] == socket) inEvent(socket, [&] { emit ConnectionClosed(index); });
  });
}

QByteArray SocketServer::Read(int index) {
  if (index < 1 || index >= ElementCount() || !sockets_[index]) return {};
  return sockets_[index]->readAll();
}

qint64 SocketServer::BytesAvailable(int index) const {
  if (index < 1 || index >= ElementCount() || !sockets_[index]) return 0;
  return sockets_[index]->bytesAvailable();
}

bool SocketServer::Send(int index, const QByteArray& data) {
  if (ConnectionState(index) != Connected) {
    Err::set(40006, QStringLiteral("Wrong protocol or connection state for the requested transaction"));
    return false;
  }
  QTcpSocket* socket = sockets_[index];
  if (socket->write(data) != data.size()) return false;
  socket->flush();
  return true;
}

void SocketServer::CloseConnection(int index) {
  if (index < 1 || index >= ElementCount() || !sockets_[index]) return;
  QTcpSocket* socket = sockets_[index];
  sockets_[index] = nullptr;
  socket->disconnect(this);
  // Unread bytes at the close would reset the connection and could lose the reply: drain them.
  socket->readAll();
  // Whatever is still queued goes out before the close; an idle socket closes at once.
  socket->disconnectFromHost();
  if (socket->state() != QAbstractSocket::UnconnectedState) {
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { release(socket); });
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    // A peer that never takes the rest must not keep the socket forever.
    QTimer::singleShot(5000, socket, [this, socket] {
      socket->abort();
      release(socket);
    });
  } else {
    release(socket);
  }
}

bool SocketServer::HasFreeElement() const {
  if (ElementCount() < MaxElements) return true;
  for (int i = 1; i < ElementCount(); ++i)
    if (ConnectionState(i) == Closed) return true;
  return false;
}

int SocketServer::ConnectionState(int index) const {
  if (index == 0) return State();
  if (index < 0 || index >= ElementCount() || !sockets_[index]) return Closed;
  return sockets_[index]->state() == QAbstractSocket::ConnectedState ? Connected : Closed;
}

QString SocketServer::hostIP(const QTcpSocket* socket) {
  const QHostAddress a = socket->peerAddress();
  bool ok = false;
  const quint32 v4 = a.toIPv4Address(&ok);
  return ok ? QHostAddress(v4).toString() : a.toString();
}

QString SocketServer::RemoteHostIP(int index) const {
  if (index < 1 || index >= ElementCount() || !sockets_[index]) return {};
  return hostIP(sockets_[index]);
}

int SocketServer::OpenConnectionCount() const {
  int n = 0;
  for (int i = 1; i < ElementCount(); ++i) n += ConnectionState(i) == Connected;
  return n;
}

int SocketServer::OpenConnectionCount(const QString& peer) const {
  int n = 0;
  for (int i = 1; i < ElementCount(); ++i) n += ConnectionState(i) == Connected && hostIP(sockets_[i]) == peer;
  return n;
}

}  // namespace platform
