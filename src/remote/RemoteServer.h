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
  // The same command from the same address within this long after the first one's reply was
  // lost (its connection gone before the reply went out) is told what became of the first, and
  // does not run again: a browser sends a request again when its connection closed unanswered.
  int ResendWindowMs = 5000;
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
    bool awaitingBoard = false;  // its command chose a board kind: the reply waits for the board
    // The same command sent again while the first was on its way: the connection (id) of the
    // first, whose reply it gets; 0 for none.
    quint64 follows = 0;
    // Its reply is on its way: nothing may take the connection before it has gone out.
    bool owed() const { return waiting || awaitingBoard || follows != 0; }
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
    qint64 takenAt = 0;       // uptime_ ms when it was taken in
  };
  bool holds(const Request& request) const { return Sck.ConnectionId(request.index) == request.connection; }
  // Someone still waits for the request's reply: its own connection, or the same command sent again.
  bool owedTo(const Request& request) const { return holds(request) || followers_.contains(request.connection); }
  struct PinFailures {
    QList<qint64> times;  // ms since epoch of the recent failures
    qint64 blockedUntil = 0;
  };
  // The last command of an address, so that the same command sent again is told what became of it.
  struct LastRun {
    qint64 at = 0;            // uptime_ ms when it ran
    qint64 repliedAt = 0;     // uptime_ ms when its reply was ready
    QString query;
    quint64 connection = 0;   // the connection it came on
    enum State { Running, Replied, Delivered } state = Running;
    QString reply;            // once Replied: what it was answered
    QList<quint64> sentOn;    // the connections the reply went out on
  };
  // A board choice's reply waits for its board.
  struct AwaitingBoard {
    Request request;
    QString command, reply;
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
  void answerBoardChoice(quint64 connection, const QString& notShownWhy, bool stillLoading);
  // The requests whose reply waits for a board (by connection id).
  QHash<quint64, AwaitingBoard> awaitingBoard_;
  void refuse(const Request& request, NotRun why);
  // Sends the request's reply (an empty one: the connection is closed) to its connection and to
  // those of the same command sent again meanwhile; an answer of a command that ran is kept for
  // the address (ran), for the same command sent again once this reply is lost.
  void deliver(const Request& request, const QString& reply, bool ran);
  // The same command as the address's last one, sent again before that one's reply reached the
  // phone: true when it was answered with what became of the first (at once, or once known).
  bool sentAgain(const Request& request);
  bool doubleTap(const QString& peer) const;
  // The request was the address's last command, and did not run.
  void forgetRun(const Request& request);
  void noteRun(const Request& request);
  void refuseWaitingOnes(const std::function<bool(const Request&)>& which, NotRun why);
  void dropGoneOnes();
  bool beingServed(int index) const;
  void send(int index, const QString& text);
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
  void answerHeld(int index, bool logOnPage, const QString& Q, qint64 heldMs);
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
  QHash<QString, LastRun> lastRun_;  // the last command of each address
  // The connections of the same command sent again while the first (by its connection id) was
  // on its way: each gets the first's reply.
  QHash<quint64, QList<QPair<int, quint64>>> followers_;
  QTimer idleSweep_;
  QHash<QString, PinFailures> failures_;
  QList<qint64> strangerFailures_;   // ms since epoch of the recent wrong PINs from strangers
  qint64 strangersLoggedAt_ = 0;
  QHash<QString, Known> rightPinAt_;  // the addresses that gave the right PIN
};

// The one server of the program.
RemoteServer& server();

}  // namespace remote
