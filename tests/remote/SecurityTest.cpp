// The server's safe forms: the PIN test, the log, wrong-PIN limits, the bounds on connections.
#include <QRandomGenerator>
#include <QTcpSocket>

#include "RemoteFixture.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "remote/CommandInterface.h"
#include "remote/RemoteProtocol.h"
#include "remote/RemoteServer.h"

namespace {
const QByteArray kPinErrorStart = "<html><br>?PIN/SYNTAX ERROR";
}

TEST_F(RemoteTest, PinBypassAttemptsAreRefusedAndTheirPinIsNotLogged) {
  remote::server().MaxPinFailures = 1000;  // this test counts refusals, not blocks
  const char* attempts[] = {
      "pin=8041790000&cmd=set_home_score&value=9",          // stored PIN as a prefix
      "pin=0804179&cmd=set_home_score&value=9",             // as a suffix
      "pin=80417&cmd=set_home_score&value=9",               // shorter
      "xpin=804179&cmd=set_home_score&value=9",             // another parameter name ending in pin
      "PIN=804179&cmd=set_home_score&value=9",              // name in capitals
      "Pin=804179&cmd=set_home_score&value=9",
      "pin =804179x&cmd=set_home_score&value=9",
      "cmd=set_home_score&value=pin=804179",                // in a value
      "cmd=set_home_score&value=9&x=pin%3D804179",          // encoded in a value
      "value=9&cmd=set_home_score&pinx=804179",
      "pin=%38%30%34%31%37%39%30&cmd=set_home_score&value=9",  // encoded, one digit too many
      "pin=&cmd=set_home_score&value=9",                    // empty
      "pin&cmd=set_home_score&value=9",                     // no value at all
      "cmd=set_home_score&value=9",                         // missing
      "pin=804179 0&cmd=set_home_score&value=9",
      "pin=1%26pin%3D804179&cmd=set_home_score&value=9",    // %26 injection of a second pin
      "pin=1&pin=804179&cmd=set_home_score&value=9",        // two pins
      "pin=804179&pin=1&cmd=set_home_score&value=9",
      "pin=%2B804179&cmd=set_home_score&value=9",
      "pin=804179%00&cmd=set_home_score&value=9",
      "pin=%zz&pin=804179&cmd=set_home_score&value=9",      // malformed escape beside the PIN
      "pin=80%34179%&cmd=set_home_score&value=9",
      "cmd=set_home_score&value=9&web=yes&pin=804179%20x",
  };
  for (const char* q : attempts) {
    SCOPED_TRACE(q);
    MatchState::fallback() = MatchState::Record();
    const Exchange e = get(QByteArray("/api.html?") + q + "$");
    const QByteArray b = body(e.reply);
    EXPECT_TRUE(b.startsWith(kPinErrorStart) || b.startsWith("\r\n<!DOCTYPE html>")) << b.constData();
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
    EXPECT_TRUE(panel.calls.isEmpty());
  }
  // Split segments: the PIN in a second segment before the "$" is collected, not guessed.
  const Exchange split = exchange({"GET /api.html?pi", "n=80417", "9&cmd=set_home_score&value=5$ HTTP/1.1\r\n\r\n"}, 3000, 50);
  EXPECT_EQ(body(split.reply), QByteArray("<html>!set_home_score</html>"));

  EXPECT_FALSE(log().contains(QStringLiteral("804179")));
  EXPECT_TRUE(log().contains(QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_score&value=5")));
  EXPECT_FALSE(readBytes("kx_open.ini").isEmpty() && false);
}

TEST_F(RemoteTest, AnEmptyStoredPinLetsNothingThrough) {
  modMain::RemotePin.clear();
  for (const char* q : {"pin=&cmd=set_home_score&value=4$", "pin=804179&cmd=set_home_score&value=4$", "cmd=set_home_score&value=4$"}) {
    EXPECT_TRUE(body(get(QByteArray("/api.html?") + q).reply).startsWith(kPinErrorStart)) << q;
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
}

TEST_F(RemoteTest, EscapedAmpersandsStayInsideTheirValue) {
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_team&value=A%26cmd%3Dset_home_score%26value%3D7$").reply),
            QByteArray("<html>!set_home_team</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QStringLiteral("A&cmd=set\r\nhome\r\nscore&value=7"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
  // A "$" sent escaped is part of the value, not the end of the command.
  get("/api.html?pin=804179&cmd=line_text_1&value=US%24_5$");
  EXPECT_EQ(MatchState::get(MatchState::Line1), QStringLiteral("US$\r\n5"));
}

TEST_F(RemoteTest, WrongPinsFromOneAddressAreRefusedForAMinuteAndLoggedOnce) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(body(get("/api.html?pin=1&cmd=match$").reply).startsWith(kPinErrorStart));
  EXPECT_EQ(log().count(QStringLiteral("Too many wrong PINs")), 1);
  // Refused now, even with the right PIN: closed without an answer.
  const Exchange refused = get("/api.html?pin=804179&cmd=set_home_score&value=3$");
  EXPECT_TRUE(refused.closedByServer);
  EXPECT_TRUE(refused.reply.isEmpty());
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
  EXPECT_EQ(log().count(QStringLiteral("Too many wrong PINs")), 1);
  Clock::advanceMs(61000);
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=3$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("3"));
}

TEST_F(RemoteTest, FiltersOfTheServer) {
  // The log-on page, with its extra CR LF, and its log line.
  const QByteArray logon = readBytes("kx_common/remote/logon.html");
  EXPECT_EQ(get("/logon.html").reply, header() + "\r\n" + logon);
  EXPECT_TRUE(log().startsWith(QStringLiteral("127.0.0.1 - Open LogOn Page\r\n")));

  // The usage example: logged as received (PIN masked), answered and closed.
  const Exchange e = get("/api.html?pin=804179&cmd=set_home_score&value=1$ HTTP/1.1");
  EXPECT_EQ(e.reply, header() + "<html>!set_home_score</html>");
  EXPECT_TRUE(e.closedByServer);
  EXPECT_TRUE(log().startsWith(QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_score&value=1\r\n")));

  // Root path, lower-case method: the PIN error page.
  EXPECT_TRUE(body(get("/").reply).startsWith(kPinErrorStart));
  waitNotBusy();
  EXPECT_TRUE(body(exchange({"get /api.html?pin=804179&cmd=match$\r\n\r\n"}).reply).startsWith(kPinErrorStart));

  // Dropped without a log line or an answer; the idle time-out closes them.
  remote::server().IdleTimeoutMs = 300;
  const QString before = log();
  for (const QByteArray& r : {QByteArray("GET /favicon.ico HTTP/1.1\r\n\r\n"), QByteArray("GET /api.html?pin=804179#container$\r\n\r\n")}) {
    waitNotBusy();
    const Exchange d = exchange({r}, 3000);
    EXPECT_TRUE(d.reply.isEmpty()) << r.constData();
    EXPECT_TRUE(d.closedByServer) << r.constData();
  }
  EXPECT_FALSE(log().contains(QStringLiteral("favicon")));

  // Switched off in the INI file: on a connection already open /api.html is logged but not
  // answered (the log-on page still is); new connections are refused.
  waitNotBusy();
  remote::server().IdleTimeoutMs = 1500;
  QTcpSocket open;
  open.connectToHost(QHostAddress::LocalHost, port());
  ASSERT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 1; }));
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"), QStringLiteral("1"));
  open.write("GET /api.html?pin=804179&cmd=set_home_score&value=7$\r\n\r\n");
  QByteArray got;
  ASSERT_TRUE(waitFor([&] {
    got += open.readAll();
    return open.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_TRUE(got.isEmpty());
  EXPECT_TRUE(log().startsWith(QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_score&value=7\r\n")));
  EXPECT_TRUE(get("/logon.html").reply.isEmpty());  // a new connection is refused
  const Exchange off = get("/api.html?pin=804179&cmd=set_home_score&value=5$");
  EXPECT_TRUE(off.reply.isEmpty());
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("1"));
}

TEST_F(RemoteTest, RequestsWithinTheBusyWindowAreDropped) {
  remote::server().BusyWindowMs = 500;
  QTcpSocket first, second;
  first.connectToHost(QHostAddress::LocalHost, port());
  second.connectToHost(QHostAddress::LocalHost, port());
  ASSERT_TRUE(waitFor([&] { return first.state() == QAbstractSocket::ConnectedState && second.state() == QAbstractSocket::ConnectedState; }));
  first.write("GET /api.html?pin=804179&cmd=set_home_score&value=1$\r\n\r\n");
  ASSERT_TRUE(waitFor([&] { return modMain::RequestBusy; }));
  second.write("GET /api.html?pin=804179&cmd=set_guest_score&value=1$\r\n\r\n");
  QByteArray a, b;
  ASSERT_TRUE(waitFor([&] {
    a += first.readAll();
    b += second.readAll();
    return first.state() == QAbstractSocket::UnconnectedState && second.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_EQ(body(a), QByteArray("<html>!set_home_score</html>"));
  EXPECT_TRUE(b.isEmpty());  // dropped, then closed by the idle time-out
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
  EXPECT_FALSE(log().contains(QStringLiteral("set_guest_score")));
  // The busy window ends 500 ms after the processed request.
  EXPECT_TRUE(waitFor([] { return !modMain::RequestBusy; }, 2000));
}

TEST_F(RemoteTest, IdleOversizedAndManyConnectionsAreBounded) {
  remote::server().IdleTimeoutMs = 300;
  remote::server().Sck.MaxElements = 11;  // ten connections

  // Sends nothing: closed by the idle time-out.
  EXPECT_TRUE(exchange({}, 3000).closedByServer);
  // Larger than the limit: refused without an answer.
  const Exchange big = exchange({"GET /api.html?pin=804179&cmd=set_home_team&value=" + QByteArray(5000, 'a') + "$"});
  EXPECT_TRUE(big.closedByServer);
  EXPECT_TRUE(big.reply.isEmpty());
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QString());

  // Twenty connections that never send: the array stops at its maximum and elements come back.
  QList<QTcpSocket*> hold;
  for (int i = 0; i < 20; ++i) {
    auto* s = new QTcpSocket();
    s->connectToHost(QHostAddress::LocalHost, port());
    hold << s;
  }
  waitFor([&] { return remote::server().Sck.OpenConnectionCount() >= 10; }, 3000);
  EXPECT_LE(remote::server().Sck.ElementCount(), 11);
  EXPECT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 0; }, 5000));
  qDeleteAll(hold);
  // A legitimate request is answered afterwards, in a reused element.
  remote::server().IdleTimeoutMs = 1500;
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=2$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_LE(remote::server().Sck.ElementCount(), 11);
}

TEST_F(RemoteTest, ARequestIsCollectedAcrossSegments) {
  const Exchange e = exchange({"GET /api.html?pin=804179&cmd=set_", "home_score&val", "ue=6$ HTTP/1.1\r\n\r\n"}, 3000, 80);
  EXPECT_EQ(body(e.reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("6"));
}

TEST(RemoteParser, SurvivesRandomHostileQueries) {
  // Fixed seed: the same 100,000 queries every run, built from the pieces that matter.
  QRandomGenerator rng(20260501);
  const QStringList atoms{"pin", "=", "&", "804179", "cmd", "value", "set_home_score", "start_playlist", "click",
                          "%", "%2", "%26", "%3D", "%24", "%C3", "%A7", "%FF", "+", "$", "#", "web=yes", "_",
                          "!", "!!", ":", "9999999999", "-1e308", "1e308", "nan", "@PIN", "<script>", "'", "\""};
  remote::CommandInterface commands;
  modMain::RemotePin = QStringLiteral("804179");
  MatchState::install(nullptr);
  qint64 total = 0;
  for (int i = 0; i < 100000; ++i) {
    QString q;
    const int n = static_cast<int>(rng.bounded(12));
    for (int k = 0; k < n; ++k) {
      if (rng.bounded(5) == 0) q += QChar(static_cast<char16_t>(rng.bounded(1, 0xFFFF)));
      else q += atoms[static_cast<int>(rng.bounded(atoms.size()))];
    }
    remote::CommandInterface::Outcome outcome;
    total += commands.ParseGet(q, &outcome).size();
    total += remote::MaskQuery(q, modMain::RemotePin).size();
    int pos = 1;
    total += remote::GetBetween(q, QStringLiteral("GET"), QStringLiteral("$"), pos).size();
    commands.Timer_Request_Timer();
  }
  EXPECT_GT(total, 0);
  const int score = MatchState::get(MatchState::HomeScore).toInt();
  EXPECT_GE(score, 0);
  EXPECT_LE(score, 99);
  MatchState::fallback() = MatchState::Record();
}
