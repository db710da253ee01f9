#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

#include "platform/net/SocketServer.h"
#include "remote/CommandInterface.h"

namespace remote {

// The HTTP server of the remote control: accepts connections, collects each request up to
// its "$" or the end of its headers, filters it, logs it, answers it through the command
// interface and closes the connection once the reply is out and the request has been read to
// the end of its headers. Bounded everywhere: connections (in all and per peer address),
// request size, time a connection may stay open (short until its request is whole), wrong
// PINs per peer address.
class RemoteServer : public QObject {
  Q_OBJECT
 public:
  explicit RemoteServer(QObject* parent = nullptr);

  platform::SocketServer Sck;
  CommandInterface Commands;

  // Where log lines go (the remote settings panel's log); nothing when unset.
  std::function<void(const QString&)> log;

  // Limits (the defaults suit a stadium network; tests shorten them).
  int BusyWindowMs = 500;          // a phone's command within it after its last one is not run (a double tap)
  int RequestDeadlineMs = 2000;    // a connection without a whole request this long after its accept is closed
  int IdleTimeoutMs = 5000;        // any connection still open this long after its accept is closed
  // A request line longer than this, or a request whose headers have not ended this many bytes
  // in, is refused with the reason. The line holds what the phone page sends: a name of 300
  // characters, each up to 9 bytes escaped, and the rest of the command; the headers hold a
  // page address as long again (the page the phone came from).
  int MaxRequestLineBytes = 8192;
  int MaxRequestBytes = 16384;
  // A board-kind choice's reply waits for its board at most this long after the accept; then the
  // phone is told the board is still on its way.
  int BoardAnswerMs = 20000;
  int MaxConnectionsPerAddress = 16;  // further connections from one address are refused
  int MaxPinFailures = 5;          // wrong PINs from one address within PinWindowMs...
  int PinWindowMs = 60000;
  int PinBlockMs = 60000;          // ...refuse that address this long
  // Wrong PINs within PinWindowMs from all addresses that have not given the right PIN; at
  // this many, such addresses are refused until fewer are left in the window. An address that
  // gave the right PIN within KnownAddressMs (the PIN in force then, whatever it is now) is never
  // held back by it, and its taps with the PIN it gave, once the operator has changed it, are no
  // guesses: it is asked for the new PIN.
  int MaxStrangerPinFailures = 20;
  qint64 KnownAddressMs = 12LL * 3600 * 1000;

  // Listens on the port; false with the reason in ListenError() (port in use...).
  bool Start(quint16 port);
  void Stop();
  bool Listening() const { return Sck.State() == platform::SocketServer::Listening; }
  QString ListenError() const { return Sck.ListenError(); }

  // Stops listening, closes every connection and forgets the refused addresses and the busy
  // and playlist locks: the server as the program starts it.
  void Reset();

  // The program ends: no command runs any more. What has come, and what comes within
  // EndBudgetMs, is answered (a request with the right PIN that did not run: "NOT RUN: THE
  // PROGRAM IS ENDING"), read to its end and closed, without the event loop; then the server
  // stops listening. A phone that connected is answered rather than reset by the end.
  void EndOfProgram();
  int EndBudgetMs = 1000;

  // True within the busy window after any command ran, from whichever phone (the program-wide
  // flag); only the phone that sent that command is held back by it.
  bool RequestBusy() const;
  void TimerDoubleFlag_Timer();
  QTimer TimerDoubleFlag;

 private:
  struct Connection {
    QByteArray buffer;
    QElapsedTimer since;
    bool done = false;   // answered, dropped or refused: the rest is only read
    bool ended = false;  // the end of the request's headers has arrived
    bool sent = false;   // the whole reply has gone out
    bool waiting = false;  // its request waits in waiting_ for its turn
    // Its command chose a board kind: the reply waits for what became of the choice.
    bool awaitingBoard = false;
    QString boardCommand, boardReply;
  };
  // An address that gave the right PIN: when last, and which PIN it was.
  struct Known {
    qint64 at = 0;
    QString pin;
  };
  // A request taken in: where its reply goes and its query (a request with the right PIN may
  // wait in waiting_ for its commands to run).
  struct Request {
    int index = 0;            // the element it came on...
    quint64 connection = 0;   // ...while it held this connection
    QString query;
    QString peer;
  };
  bool holds(const Request& request) const { return Sck.ConnectionId(request.index) == request.connection; }
  struct PinFailures {
    QList<qint64> times;  // ms since epoch of the recent failures
    qint64 blockedUntil = 0;
  };

  void Sck_ConnectionRequest();
  void Sck_DataArrival(int index);
  void Sck_SendComplete(int index);
  void Sck_Close(int index);
  void sweepIdle();
  bool mayOpen(const QString& peer, int openFromPeer) const;
  void makeRoom();
  void handleRequest(int index, const QString& R);
  void serveInTurn(const Request& request);
  void answer(const Request& request);
  // The reply to a board-kind choice, once its board came, was refused, or took too long.
  void answerBoardChoice(const Request& request, const QString& notShownWhy, bool stillLoading);
  // The requests whose reply waits for a board (by connection id), for the sweep.
  QHash<quint64, Request> awaitingBoard_;
  void refuse(const Request& request, NotRun why);
  bool doubleTap(const QString& peer) const;
  void noteRun(const QString& peer);
  void refuseWaitingOnes(const std::function<bool(const Request&)>& which, NotRun why);
  bool beingServed(int index) const;
  void send(int index, const QString& text);
  void drop(int index);
  void closeElement(int index);
  void writeLog(const QString& line);
  void closeWhenFinished(int index);
  // A command's request line has come up to its "$".
  static bool commandLineWhole(const QByteArray& buffer);
  static bool headersEnded(const QByteArray& buffer);
  void recordPinFailure(const QString& peer);
  bool known(const QString& peer) const;
  bool strangersHeld();
  // How long the address is still refused for wrong PINs (its own, or the network's while it is
  // a stranger); 0 when it is not.
  qint64 heldForMs(const QString& peer);
  void answerHeld(int index, const QString& R, const QString& Q, qint64 heldMs);
  // The request gives the PIN this address logged on with before the operator changed it.
  bool givesFormerPin(const QString& peer, const QString& query) const;
  void refuseTooLong(int index, int limit);

  std::vector<Connection> conns_;
  // Commands run one request at a time: a request that arrives while one runs (and lets the
  // event loop run) waits here for its turn, and runs only once that one has returned.
  std::deque<Request> waiting_;
  bool running_ = false;
  bool ending_ = false;  // the program ends: nothing more runs
  // The connection whose request runs, while it runs (a connection id, never an element index:
  // the element may be freed and taken by another connection meanwhile).
  quint64 serving_ = 0;
  QElapsedTimer uptime_;
  QHash<QString, qint64> lastRunAt_;  // when a command of each address last ran (uptime_ ms)
  QTimer idleSweep_;
  QHash<QString, PinFailures> failures_;
  QList<qint64> strangerFailures_;   // ms since epoch of the recent wrong PINs from strangers
  qint64 strangersLoggedAt_ = 0;
  QHash<QString, Known> rightPinAt_;  // the addresses that gave the right PIN
};

// The one server of the program.
RemoteServer& server();

}  // namespace remote
