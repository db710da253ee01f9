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
QByteArray startPlaylistReply(const remote::RemoteServer& server) {
  QTcpSocket client;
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
