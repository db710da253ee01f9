#include <utility>
#include <QElapsedTimer>
// Commands that let the event loop run (a picture that loads, a dialog, a board switch) while
// the connection they answer is closed, timed out, pushed out or switched off.
#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpSocket>
#include <algorithm>

#include "RemoteFixture.h"
#include "foundation/MatchState.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include <QCoreApplication>

#include "platform/Dialogs.h"
#include "platform/FlatCheckBox.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"

namespace {

// The media player's playlist start, which lets the event loop run as the real one does while
// it loads a picture; the test says what happens meanwhile. It notes whether the server's
// sockets that were open when it began still exist when it returns: the socket whose signal
// runs the command is used again by its own code once the command is done.
struct WaitingMedia : RecordingPanel {
  std::function<void()> meanwhile;
  std::function<void()> onMatchTab;  // runs once, at the next command's MATCH tab effects
  void MatchTabEffects() override {
    RecordingPanel::MatchTabEffects();
    if (onMatchTab) std::exchange(onMatchTab, nullptr)();
  }
  const remote::RemoteServer* server = nullptr;
  bool returned = false;
  bool socketsKept = false;
  void PlayListStart(int iRow) override {
    RecordingPanel::PlayListStart(iRow);
    QList<QPointer<QTcpSocket>> open;
    for (QTcpSocket* s : server->Sck.findChildren<QTcpSocket*>())
      if (s->state() == QAbstractSocket::ConnectedState) open << s;
    if (meanwhile) meanwhile();
    socketsKept = !open.isEmpty() && std::all_of(open.begin(), open.end(), [](const auto& s) { return !s.isNull(); });
    returned = true;
  }
};

// Lets the event loop run inside the command, as a command's doEvents does, until the
// condition holds.
bool doEventsUntil(const std::function<bool()>& condition, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents();
  }
  return true;
}

const QByteArray kStart = "GET /api.html?pin=804179&cmd=start_playlist&value=1$ HTTP/1.1\r\n\r\n";

// Sends the request once the server has taken the connection (a request that comes with its
// connection is read while the server accepts, and no other connection is accepted until its
// command returns) and collects the reply until the server closes.
QByteArray startPlaylistReply(const remote::RemoteServer& server, QTcpSocket& client) {
  client.connectToHost(QHostAddress::LocalHost, server.Sck.LocalPort());
  if (!waitFor([&] { return server.Sck.OpenConnectionCount() == 1; })) return "<not accepted>";
  client.write(kStart);
  QByteArray reply;
  waitFor([&] {
    reply += client.readAll();
    return client.state() == QAbstractSocket::UnconnectedState;
  });
  return reply;
}

QByteArray startPlaylistReply(const remote::RemoteServer& server) {
  QTcpSocket client;
  return startPlaylistReply(server, client);
}

// A message box through the program's one seam for questions, held open while whileOpen runs;
// the program's end closes it as cancelled.
struct HeldBox : Dialogs::Provider {
  std::function<void()> whileOpen;
  int msgBox(const QString&, int, const QString&) override {
    if (whileOpen) whileOpen();
    return Dialogs::vbOK;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QStringList openFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

QByteArray apiRequest(const char* query) { return "GET /api.html?pin=804179&" + QByteArray(query) + "$ HTTP/1.1\r\n\r\n"; }

}  // namespace

// Whatever closes or frees a connection while its command runs, the command comes back to a
// living server: the socket it came on is still there for the code that follows, and a reply
// goes to its own client or to nobody.
TEST_F(RemoteTest, AConnectionEndedWhileItsCommandRunsLeavesTheServerWhole) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  // A server of its own, whose connection array has not grown in earlier tests.
  remote::RemoteServer server;
  server.BusyWindowMs = 1;
  server.ResendWindowMs = 0;  // each case's start is a tap of its own
  ASSERT_TRUE(server.Start(0));
  media.server = &server;
  const auto open = [&] { return server.Sck.OpenConnectionCount(); };
  const auto connectClient = [&](QTcpSocket& s) {
    s.connectToHost(QHostAddress::LocalHost, server.Sck.LocalPort());
    return waitFor([&] { return s.state() == QAbstractSocket::ConnectedState; });
  };

  struct Case {
    const char* name;
    bool repliedTo;  // the client of the command is still there and gets its answer
    std::function<void(QTcpSocket& client)> meanwhile;
  };
  QTcpSocket other;  // a client that comes while the command runs
  const Case cases[] = {
      // The phone gives up before the reply; another client takes the element meanwhile and
      // sends half a request, which must not get the first one's reply.
      {"the client gives up", false,
       [&](QTcpSocket& client) {
         client.abort();
         ASSERT_TRUE(doEventsUntil([&] { return open() == 0; }));
         ASSERT_TRUE(connectClient(other));
         other.write("GET /api.html?pin=804179&cmd=set_home_score&value=3");
         ASSERT_TRUE(doEventsUntil([&] { return open() == 1; }));
       }},
      // The command outlasts the time a connection may stay open: a younger connection that
      // sends nothing is swept meanwhile, the one being served is not.
      {"the time-out passes", true,
       [&](QTcpSocket&) {
         server.IdleTimeoutMs = server.RequestDeadlineMs = 200;
         ASSERT_TRUE(connectClient(other));
         ASSERT_TRUE(doEventsUntil([&] { return other.state() == QAbstractSocket::UnconnectedState; }));
       }},
      // Every element is taken: the one that makes room is not the connection being served.
      {"the array is full", true,
       [&](QTcpSocket&) {
         server.Sck.MaxElements = 3;  // two connections
         QTcpSocket third;
         ASSERT_TRUE(connectClient(other));
         ASSERT_TRUE(doEventsUntil([&] { return open() == 2; }));
         ASSERT_TRUE(connectClient(third));
         ASSERT_TRUE(doEventsUntil([&] { return other.state() == QAbstractSocket::UnconnectedState; }));
         third.abort();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    waitNotBusy();
    server.Commands.Timer_Request_Timer();
    server.IdleTimeoutMs = 1500;
    server.RequestDeadlineMs = 2000;
    server.Sck.MaxElements = 256;
    QTcpSocket client;
    ASSERT_TRUE(connectClient(client));
    media.returned = false;
    media.meanwhile = [&] { c.meanwhile(client); };
    client.write(kStart);
    ASSERT_TRUE(waitFor([&] { return media.returned; }));
    EXPECT_TRUE(media.socketsKept);
    QByteArray reply;
    waitFor([&] {
      reply += client.readAll();
      return client.state() == QAbstractSocket::UnconnectedState;
    });
    if (c.repliedTo) EXPECT_EQ(body(reply), QByteArray("<html>!start_playlist</html>"));
    else EXPECT_TRUE(reply.isEmpty());

    // Whoever holds the element now gets its own answer and nothing else.
    if (other.state() == QAbstractSocket::ConnectedState) {
      waitNotBusy();
      other.write("$\r\n\r\n");
      QByteArray got;
      EXPECT_TRUE(waitFor([&] {
        got += other.readAll();
        return other.state() == QAbstractSocket::UnconnectedState;
      }));
      EXPECT_EQ(body(got), QByteArray("<html>!set_home_score</html>"));
    }
    other.abort();
    media.meanwhile = nullptr;
    client.abort();
    ASSERT_TRUE(waitFor([&] { return open() == 0; }));
  }
  // The server goes on serving.
  waitNotBusy();
  QTcpSocket last;
  ASSERT_TRUE(connectClient(last));
  last.write("GET /api.html?pin=804179&cmd=set_guest_score&value=2$\r\n\r\n");
  QByteArray got;
  EXPECT_TRUE(waitFor([&] {
    got += last.readAll();
    return last.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_EQ(body(got), QByteArray("<html>!set_guest_score</html>"));
}

// The operator switches the remote off and on while a command runs: the connections already
// open stay, and the phone gets its answer.
TEST_F(RemoteTest, TheSwitchOffAndOnWhileACommandRunsKeepsItsConnection) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  media.server = &remote::server();
  frmCP_S_Remote* settings = frmCP_S_Remote::get();
  settings->ShowForm();
  ASSERT_TRUE(remote::server().Listening());
  media.meanwhile = [&] {
    settings->CheckRemote->setValue(1);
    EXPECT_FALSE(remote::server().Listening());
    QCoreApplication::processEvents();
    settings->CheckRemote->setValue(0);
    EXPECT_TRUE(remote::server().Listening());
  };
  EXPECT_EQ(body(exchange({kStart}).reply), QByteArray("<html>!start_playlist</html>"));
  EXPECT_TRUE(media.returned);
  EXPECT_TRUE(media.socketsKept);
}

// A phone's command lets the event loop run (the playlist's first item, a large picture, is
// loading) and another request comes meanwhile. Nothing of the other request runs inside the
// command: one without the right PIN gets its error page and changes nothing, one with it
// waits its turn and runs once; the first request goes on with its own parameters and gets
// its own answer.
TEST_F(RemoteTest, ARequestThatComesWhileACommandRunsNeverRunsInsideIt) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  media.server = &remote::server();
  const QByteArray pinError = "<html><br>?PIN/SYNTAX ERROR";

  struct Case {
    const char* name;
    QByteArray request;    // sent from another address while the playlist starts
    const char* seen;      // what its log line shows
    bool answeredInside;   // answered while the command still runs
    QByteArray reply;      // the start of its reply's body
    const char* homeName;  // the match afterwards
    const char* guestName;
    const char* homeScore;
  } cases[] = {
      {"no PIN", "GET /api.html?a&b&c&cmd=set_guest_team&value=HACKED$ HTTP/1.1\r\n\r\n", "HACKED", true, pinError,
       "Home", "Guest", "0"},
      {"a wrong PIN", "GET /api.html?pin=000000&x=1&y=2&cmd=set_home_team&value=PWNED$ HTTP/1.1\r\n\r\n", "PWNED", true,
       pinError, "Home", "Guest", "0"},
      {"a second phone's tap", "GET /api.html?pin=804179&cmd=set_home_score_up$ HTTP/1.1\r\n\r\n", "set_home_score_up",
       false, "<html>!set_home_score_up</html>", "Home", "Guest", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    waitNotBusy();
    remote::server().Commands.Timer_Request_Timer();
    frmCP_S_Remote::get()->txt_log->clear();
    MatchState::fallback() = MatchState::Record();
    MatchState::set(MatchState::HomeName, QStringLiteral("Home"));
    MatchState::set(MatchState::GuestName, QStringLiteral("Guest"));
    QTcpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress(QStringLiteral("127.0.0.2"))));
    QByteArray otherReply;
    const auto otherDone = [&] {
      otherReply += other.readAll();
      return other.state() == QAbstractSocket::UnconnectedState;
    };
    bool doneInside = false;
    QString homeScoreInside;
    media.returned = false;
    media.meanwhile = [&] {
      // Past the busy window of the first request, as a tap on another phone comes.
      ASSERT_TRUE(doEventsUntil([] { return !modMain::RequestBusy; }));
      other.connectToHost(QHostAddress::LocalHost, port());
      ASSERT_TRUE(doEventsUntil([&] { return other.state() == QAbstractSocket::ConnectedState; }));
      other.write(c.request);
      // The server has taken the request in once its log line stands.
      ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String(c.seen)); }));
      if (c.answeredInside) ASSERT_TRUE(doEventsUntil(otherDone));
      doneInside = otherDone();
      homeScoreInside = MatchState::get(MatchState::HomeScore);
    };
    EXPECT_EQ(body(startPlaylistReply(remote::server())), QByteArray("<html>!start_playlist</html>"));
    ASSERT_TRUE(media.returned);
    EXPECT_EQ(doneInside, c.answeredInside);
    EXPECT_EQ(homeScoreInside, QStringLiteral("0"));  // nothing of it ran inside the command
    EXPECT_TRUE(waitFor(otherDone));
    EXPECT_TRUE(body(otherReply).startsWith(c.reply)) << otherReply.constData();
    EXPECT_EQ(MatchState::get(MatchState::HomeName), QLatin1String(c.homeName));
    EXPECT_EQ(MatchState::get(MatchState::GuestName), QLatin1String(c.guestName));
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QLatin1String(c.homeScore));
    // The first request's commands ran once, with its own parameters.
    EXPECT_EQ(media.calls.count(QStringLiteral("Media.PlayListStart 0")), 1);
    media.calls.clear();
    panel.calls.clear();
    media.meanwhile = nullptr;
  }
}

// A request that waits its turn while a command runs and whose client gives up meanwhile
// (or is closed by the time-out) runs nothing at its turn.
TEST_F(RemoteTest, AWaitingRequestWhoseClientGaveUpRunsNothing) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  media.server = &remote::server();
  QTcpSocket other;
  media.meanwhile = [&] {
    ASSERT_TRUE(doEventsUntil([] { return !modMain::RequestBusy; }));
    other.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(doEventsUntil([&] { return other.state() == QAbstractSocket::ConnectedState; }));
    other.write("GET /api.html?pin=804179&cmd=set_guest_score&value=7$ HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String("set_guest_score")); }));
    other.abort();
    ASSERT_TRUE(doEventsUntil([&] { return remote::server().Sck.OpenConnectionCount() == 1; }));
  };
  EXPECT_EQ(body(startPlaylistReply(remote::server())), QByteArray("<html>!start_playlist</html>"));
  ASSERT_TRUE(media.returned);
  // The server goes on, and the request that was given up never ran.
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=2$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
}

// A request waits in the queue behind a command that lets the event loop run. It is known by its
// own connection, never by the element it came on, which a later connection may take.
TEST_F(RemoteTest, ARequestInTheQueueIsKeptAndClosedByItsOwnIdentity) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  subsystem::provide<IMatchPanel>(&media);
  media.server = &remote::server();
  remote::server().IdleTimeoutMs = 400;
  const auto open = [] { return remote::server().Sck.OpenConnectionCount(); };

  // The phone of the command gives up, and another phone's request takes the element it had:
  // that request waits for its turn no longer than its own time-out, is told it did not run,
  // and nothing of it runs later.
  {
    SCOPED_TRACE("the element of the command's phone taken by another");
    std::unique_ptr<PendingReply> other;
    bool answeredInside = false;
    QTcpSocket phone;
    media.meanwhile = [&] {
      phone.abort();
      ASSERT_TRUE(doEventsUntil([&] { return open() == 0; }));
      other = std::make_unique<PendingReply>(QStringLiteral("127.0.0.2"), port(), apiRequest("cmd=set_guest_score&value=9"));
      ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String("set_guest_score")); }));
      answeredInside = doEventsUntil([&] { return other->done(); });
    };
    startPlaylistReply(remote::server(), phone);
    ASSERT_TRUE(media.returned);
    EXPECT_TRUE(answeredInside);
    ASSERT_TRUE(waitFor([&] { return other->done(); }));
    EXPECT_EQ(body(other->reply), QByteArray("<html>?NOT RUN: THE SCOREBOARD PC WAS BUSY</html>"));
    EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
    EXPECT_TRUE(log().contains(QStringLiteral("127.0.0.2 - NOT RUN: THE SCOREBOARD PC WAS BUSY: pin=***&cmd=set_guest_score&value=9")));
  }

  // A request run from the queue whose own command lets the event loop run past the time-out
  // is being served: it is neither swept nor pushed out, and gets its answer.
  {
    SCOPED_TRACE("a request served from the queue");
    remote::server().Commands.Timer_Request_Timer();
    media.returned = false;
    std::unique_ptr<PendingReply> other;
    media.meanwhile = [&] {
      other = std::make_unique<PendingReply>(QStringLiteral("127.0.0.2"), port(), apiRequest("cmd=set_home_score_up"));
      ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String("set_home_score_up")); }));
      media.onMatchTab = [&] {
        QDeadlineTimer outlasts(3 * remote::server().IdleTimeoutMs);
        doEventsUntil([&] { return outlasts.hasExpired(); });
      };
    };
    EXPECT_EQ(body(startPlaylistReply(remote::server())), QByteArray("<html>!start_playlist</html>"));
    ASSERT_TRUE(waitFor([&] { return other->done(); }));
    EXPECT_FALSE(media.onMatchTab);  // its command ran
    EXPECT_EQ(body(other->reply), QByteArray("<html>!set_home_score_up</html>"));
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("1"));
  }
}

// A command waits for the operator's answer to a message (a board that failed, say) for as long
// as the operator takes: every phone is told so at once and nothing of its request runs, then or
// later. The program's end, with requests waiting, runs none of them and tells each.
TEST_F(RemoteTest, WhileAMessageIsOpenOrTheProgramEndsNoWaitingRequestRuns) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  media.server = &remote::server();
  HeldBox box;
  Dialogs::setProvider(&box);
  remote::server().IdleTimeoutMs = 300;
  const QByteArray messageOpen = "<html>?NOT RUN: A MESSAGE IS OPEN ON THE SCOREBOARD PC</html>";
  const QByteArray ending = "<html>?NOT RUN: THE PROGRAM IS ENDING</html>";

  // The box stays open through several time-outs of a connection (the operator away for long).
  {
    SCOPED_TRACE("a message held open");
    std::vector<std::unique_ptr<PendingReply>> phones;
    bool allAnsweredInside = false;
    box.whileOpen = [&] {
      for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
        phones.push_back(std::make_unique<PendingReply>(QString::fromLatin1(from), port(), apiRequest("cmd=set_home_score_up")));
        ASSERT_TRUE(doEventsUntil([&] { return phones.back()->done(); }));
        QDeadlineTimer past(remote::server().IdleTimeoutMs + 100);
        doEventsUntil([&] { return past.hasExpired(); });
      }
      allAnsweredInside = std::all_of(phones.begin(), phones.end(), [](auto& p) { return p->done(); });
    };
    std::unique_ptr<PendingReply> queued;  // came before the box opened
    media.meanwhile = [&] {
      queued = std::make_unique<PendingReply>(QStringLiteral("127.0.0.2"), port(), apiRequest("cmd=set_guest_score&value=9"));
      ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String("set_guest_score")); }));
      Dialogs::msgBox(QStringLiteral("The board could not be shown."));
    };
    EXPECT_EQ(body(startPlaylistReply(remote::server())), QByteArray("<html>!start_playlist</html>"));
    EXPECT_TRUE(allAnsweredInside);
    for (const auto& p : phones) EXPECT_EQ(body(p->reply), messageOpen);
    ASSERT_TRUE(waitFor([&] { return queued->done(); }));
    EXPECT_EQ(body(queued->reply), messageOpen);
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
    EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
    // The log names each request that did not run.
    EXPECT_EQ(log().count(QStringLiteral(" - NOT RUN: A MESSAGE IS OPEN ON THE SCOREBOARD PC: pin=***&cmd=")), 4);
  }

  // The end comes while requests wait: in a command that loads a picture, or one whose message
  // the end closes as cancelled.
  for (const bool inABox : {false, true}) {
    SCOPED_TRACE(inABox ? "the end closes the message" : "the end while a picture loads");
    waitNotBusy();
    remote::server().Commands.Timer_Request_Timer();
    media.returned = false;
    bool ended = false;
    std::unique_ptr<PendingReply> queued, later;
    const auto end = [&] {
      Dialogs::endWhenQuestionsClosed([&] { ended = true; });
      // Asked for after the end: told at once.
      later = std::make_unique<PendingReply>(QStringLiteral("127.0.0.3"), port(), apiRequest("cmd=set_home_score&value=5"));
      ASSERT_TRUE(doEventsUntil([&] { return later->done(); }));
    };
    box.whileOpen = end;
    media.meanwhile = [&] {
      queued = std::make_unique<PendingReply>(QStringLiteral("127.0.0.2"), port(), apiRequest("cmd=start_playlist_ad_screen"));
      ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String("start_playlist_ad_screen")); }));
      if (inABox) Dialogs::msgBox(QStringLiteral("The board could not be shown."));
      else end();
    };
    startPlaylistReply(remote::server());
    ASSERT_TRUE(media.returned);
    ASSERT_TRUE(waitFor([&] { return queued && queued->done(); }));
    EXPECT_TRUE(body(queued->reply).startsWith("<html>?NOT RUN: ")) << queued->reply.constData();
    EXPECT_EQ(body(later->reply), ending);
    EXPECT_FALSE(panel.calls.contains(QStringLiteral("Ad.PlayListStart 0")));
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
    EXPECT_TRUE(ended);
    Dialogs::forgetEnd();
  }

  // The program's end comes while a command runs and a request waits behind it: the request is
  // told at once that the program is ending, and the end does not stand waiting for it until its
  // time is up.
  {
    SCOPED_TRACE("the program's end");
    waitNotBusy();
    remote::server().Commands.Timer_Request_Timer();
    const int budget = std::exchange(remote::server().EndBudgetMs, 6000);
    media.returned = false;
    std::unique_ptr<PendingReply> queued;
    qint64 endTook = -1;
    media.meanwhile = [&] {
      const qsizetype before = log().count(QLatin1String("set_guest_score"));
      queued = std::make_unique<PendingReply>(QStringLiteral("127.0.0.2"), port(), apiRequest("cmd=set_guest_score&value=4"));
      ASSERT_TRUE(doEventsUntil([&] { return log().count(QLatin1String("set_guest_score")) > before; }));
      QElapsedTimer took;
      took.start();
      remote::server().EndOfProgram();
      endTook = took.elapsed();
    };
    startPlaylistReply(remote::server());
    ASSERT_TRUE(waitFor([&] { return queued && queued->done(); }));
    EXPECT_EQ(body(queued->reply), ending);
    EXPECT_LT(endTook, 3000) << "the end stood its whole time of " << remote::server().EndBudgetMs << " ms";
    remote::server().EndBudgetMs = budget;
    EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
  }
  Dialogs::setProvider(nullptr);
}

// A phone sends a command again when its connection closed before the reply came (a browser
// does so by itself): the command runs once, and each sending is told what became of it. Sent
// again while the first waits for its turn or its board, it waits for the first's reply; the
// same command after a reply that reached the phone is a double tap of its own.
TEST_F(RemoteTest, ACommandSentAgainAfterItsReplyWasLostRunsOnceAndIsToldItRan) {
  WaitingMedia media;
  subsystem::provide<IMedia>(&media);
  media.server = &remote::server();
  remote::server().ResendWindowMs = 5000;
  // The phone's own next command comes within its busy window however busy the machine.
  remote::server().BusyWindowMs = 60000;
  const QString phone = QStringLiteral("127.0.0.2");

  // Waiting for its turn behind another phone's command: given up, then sent again.
  std::unique_ptr<PendingReply> again;
  media.meanwhile = [&] {
    {
      PendingReply first(phone, port(), apiRequest("cmd=set_home_score_up"));
      ASSERT_TRUE(doEventsUntil([&] { return log().contains(QLatin1String("set_home_score_up")); }));
      first.socket.abort();
    }
    again = std::make_unique<PendingReply>(phone, port(), apiRequest("cmd=set_home_score_up"));
    ASSERT_TRUE(doEventsUntil([&] { return log().count(QLatin1String("set_home_score_up")) == 2; }));
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
  };
  EXPECT_EQ(body(startPlaylistReply(remote::server())), QByteArray("<html>!start_playlist</html>"));
  ASSERT_TRUE(again);
  ASSERT_TRUE(waitFor([&] { return again->done(); }));
  EXPECT_EQ(body(again->reply), QByteArray("<html>!set_home_score_up</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("1"));
  // Once more right after the reply reached the phone: a double tap, which runs once.
  PendingReply tap(phone, port(), apiRequest("cmd=set_home_score_up"));
  ASSERT_TRUE(waitFor([&] { return tap.done(); }));
  EXPECT_EQ(body(tap.reply), QByteArray("<html>?NOT RUN: SENT AGAIN WITHIN HALF A SECOND</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("1"));

  // Waiting for its board: the first connection closed, the same choice sent again gets the
  // board's answer; the board kind was chosen once.
  remote::server().BusyWindowMs = 1;
  remote::server().TimerDoubleFlag_Timer();
  std::function<void(const QString&)> decide;
  media.whenChosen = [&](std::function<void(const QString&)> done) { decide = std::move(done); };
  subsystem::provide<IMatchPanel>(&media);
  media.calls.clear();
  {
    PendingReply first(phone, port(), apiRequest("cmd=click&value=sp"));
    ASSERT_TRUE(waitFor([&] { return bool(decide); }));
    first.socket.abort();
  }
  PendingReply sp(phone, port(), apiRequest("cmd=click&value=sp"));
  ASSERT_TRUE(waitFor([&] { return log().count(QLatin1String("value=sp")) == 2; }));
  EXPECT_FALSE(sp.done());
  std::exchange(decide, nullptr)(QString());
  ASSERT_TRUE(waitFor([&] { return sp.done(); }));
  EXPECT_EQ(body(sp.reply), QByteArray("<html>!click</html>"));
  EXPECT_EQ(media.calls.count(QStringLiteral("BoardClick 3")), 1);
  // Its reply lost too (given up before it came): sent again within the window, told at once.
  {
    PendingReply first(phone, port(), apiRequest("cmd=click&value=st"));
    ASSERT_TRUE(waitFor([&] { return bool(decide); }));
    first.socket.abort();
    ASSERT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 0; }));
  }
  std::exchange(decide, nullptr)(QString());
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=click&value=st$", 3000, phone).reply), QByteArray("<html>!click</html>"));
  EXPECT_EQ(media.calls.count(QStringLiteral("BoardClick 0")), 1);
  EXPECT_TRUE(log().contains(QStringLiteral("Sent again")));
}
