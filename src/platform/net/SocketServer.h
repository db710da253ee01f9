#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace platform {

// A TCP server on the event loop: element 0 listens, elements 1 and up hold accepted
// connections in an indexed array. A closed element is free for the next connection and is
// reused lowest index first; the array grows up to MaxElements and never shrinks.
// A handler of a connection's event may let the event loop run (a command that loads a
// picture, shows a dialog, switches a board), and the socket's own code goes on once the handler
// returns: a connection closed meanwhile frees its element at once, but its socket object lives
// until the last of its events has returned.
// Calls never throw: a refused call returns false and leaves its reason in Err.
class SocketServer : public QObject {
  Q_OBJECT
 public:
  enum State { Closed = 0, Listening = 2, Connected = 7 };

  explicit SocketServer(QObject* parent = nullptr);
  ~SocketServer() override;

  // Listener (element 0).
  void setLocalPort(quint16 port) { localPort_ = port; }
  // The port asked for, or the one bound once listening (port 0 asks for any free port).
  quint16 LocalPort() const;
  // Listens on every IPv4 address (or the one given). A listener that already listens keeps
  // listening and the call succeeds. False with the reason in Err and ListenError().
  bool Listen(const QHostAddress& address = QHostAddress::AnyIPv4);
  void Close();
  int State() const;
  // Connections the system holds until they are taken (at most net.core.somaxconn): a queue
  // that hosts reconnecting as fast as they are turned away keep full drops every new one.
  int ListenBacklog = 4096;
  // Connections taken off the system's queue in one turn of the event loop; the rest wait for
  // the next turn, so a flood of connections leaves the loop time for the others' data.
  int AcceptPerTurn = 32;
  // Connections turned away by Admit in one turn, besides: each costs a close and no socket
  // object, and a system queue left full drops every new connection, the phone's too (it tries
  // again only a second or three later).
  int RefusePerTurn = 256;
  QString ListenError() const { return listenError_; }
  // The machine's first IPv4 address that is not loopback, else 127.0.0.1.
  static QString LocalIP();

  // Connections.
  int MaxElements = 256;  // element 0 included
  // Inside ConnectionRequest: takes the pending connection into the lowest free element (1 up), growing the array
  // when none is free; -1 (connection refused and dropped) when the array is full.
  int Accept();
  // True when Accept finds an element for one more connection.
  bool HasFreeElement() const;
  // Inside ConnectionRequest: drops the pending connection without taking it.
  void Refuse();
  bool HasPendingConnections() const;
  // Inside ConnectionRequest: the peer address of the pending connection (as RemoteHostIP).
  QString PendingRemoteHostIP() const;
  // Inside ConnectionRequest: the open connections from the pending connection's peer.
  int PendingPeerConnectionCount() const;
  int PeerConnectionCount(const QHostAddress& peer) const;
  // Asked with a new connection's peer and the number of its open connections before anything
  // is made for it; false turns the connection away at once. Unset: every one is taken.
  std::function<bool(const QString& peer, int openFromPeer)> Admit;
  // Everything received on the element so far (each byte is read once).
  QByteArray Read(int index);
  qint64 BytesAvailable(int index) const;
  // Queues the data and hands what it can to the system at once, so that a reply is on its way
  // even when the peer's end of the connection arrives before the next turn of the event loop.
  bool Send(int index, const QByteArray& data);
  // Closes the element's connection at once; the element is free afterwards.
  void CloseConnection(int index);
  // Handles the listener's and the connections' events without the event loop (at the program's
  // end, when no other handler may run any more): takes what the system holds, reads, writes and
  // sees closes, until done() says so with nothing left to take, or budgetMs has passed.
  void ServeWithoutEventLoop(int budgetMs, const std::function<bool()>& done);
  // True while a handler of one of the element's events runs (and has let the event loop run).
  bool InEvent(int index) const;
  // A number that tells the element's connection from every other the server took; 0 for a
  // closed element. A handler that let the event loop run checks it before it goes on with
  // the element, which may hold another connection by then.
  quint64 ConnectionId(int index) const;
  int ConnectionState(int index) const;
  QString RemoteHostIP(int index) const;
  // Number of elements, element 0 included.
  int ElementCount() const { return static_cast<int>(sockets_.size()); }
  int OpenConnectionCount() const;
  // Open connections whose peer is the address.
  int OpenConnectionCount(const QString& peer) const;

 signals:
  void ConnectionRequest();
  void DataArrival(int index, qint64 bytesTotal);
  void SendComplete(int index);
  void ConnectionClosed(int index);

 private:
  void wire(int index, QTcpSocket* socket);
  // Runs the emission of one of the socket's events; the socket is not deleted before it returns.
  template <class Emit>
  void inEvent(QTcpSocket* socket, Emit emitEvent);
  // Deletes the socket once none of its events runs any more.
  void release(QTcpSocket* socket);
  void takePending();
  // A connection taken off the system's queue: true when it was turned away (Admit) and closed.
  // Past the turn's budgets it is left to QTcpServer's own queue, which takes a batch at most.
  bool turnedAway(qintptr fd);
  void countTurn();
  static QString hostIP(const QTcpSocket* socket);

  QTcpServer* server_ = nullptr;
  quint16 localPort_ = 0;
  QString listenError_;
  QTcpSocket* pending_ = nullptr;  // the connection whose request event is running
  int accepted_ = -1;              // the element Accept gave it
  int acceptedThisTurn_ = 0;
  int refusedThisTurn_ = 0;
  std::vector<QPointer<QTcpSocket>> sockets_;  // [0] unused: the listener is server_
  std::vector<quint64> ids_;                   // ConnectionId of each element
  std::vector<quint32> peersV4_;               // the IPv4 peer of each element's connection (0: none)
  quint64 lastId_ = 0;
  QHash<const QTcpSocket*, int> inEvent_;       // events of the socket now being handled
  QSet<QTcpSocket*> releaseAfterEvent_;         // closed while one of its events ran
};

}  // namespace platform
