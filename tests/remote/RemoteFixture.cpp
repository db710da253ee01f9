/*
 * Drives the remote server over real loopback sockets, with the server settings, match state and
 * recorders set anew for each test. SetUp clears what an earlier test left, registers the
 * recorders, writes the stored settings and only then starts listening. A test then sends raw
 * bytes through exchange, or a path through get, which first waits for the busy flag to clear.
 * PendingReply is the non-blocking counterpart, for requests that must overlap.
 */
#include "RemoteFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

#include "foundation/MatchState.h"
#include "foundation/Subsystem.h"
#include "foundation/modDatabase.h"
#include "platform/database/Database.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "remote/Remote.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"

// Returns before the connection is made, so the caller must keep events running, for example with
// waitFor on done(), for the request to go out.
PendingReply::PendingReply(const QString& from, quint16 port, const QByteArray& request) {
  socket.bind(QHostAddress(from));
  socket.connectToHost(QHostAddress::LocalHost, port);
  socket.write(request);  // sent once connected
}

// Each call appends what has arrived since the last one, so a long reply builds up over repeated
// polling.
bool PendingReply::done() {
  reply += socket.readAll();
  return socket.state() == QAbstractSocket::UnconnectedState;
}

QByteArray header() { return "HTTP/1.0 200 OK\r\nServer: kexora6\r\nContent-Type: text/html\r\n\r\n"; }

void RemoteTest::SetUp() {
  ProgramFolderTest::SetUp();
  ASSERT_TRUE(db::open(path("kx6.db")));
  subsystem::forgetAll();
  remote::server().Reset();
  remote::init();
  // Both recorders write to one list, so a test can check the order of calls across panel and ad
  // screen.
  ad.calls = &panel.calls;
  subsystem::provide<IMatchPanel>(&panel);
  subsystem::provide<IMedia>(&panel);
  subsystem::provide<IAdScreen>(&ad);
  MatchState::install(nullptr);
  MatchState::fallback() = MatchState::Record();
  modMain::DisplayType = 0;
  modMain::ChronoRunning = 0;
  // The PIN stored as the remote settings panel saves it, and in force as the start reads it.
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("Password"), QStringLiteral("804179"));
  modMain::RemotePin = QStringLiteral("804179");
  remote::server().BusyWindowMs = 1;
  // Each request of a test is a tap of its own unless the test sends one again on purpose.
  remote::server().ResendWindowMs = 0;
  remote::server().IdleTimeoutMs = 1500;
  remote::server().BoardAnswerMs = 20000;
  remote::server().RequestDeadlineMs = 2000;
  remote::server().MaxRequestLineBytes = 8192;
  remote::server().MaxRequestBytes = 16384;
  remote::server().MaxPinFailures = 5;
  remote::server().PinWindowMs = 60000;
  remote::server().PinBlockMs = 60000;
  remote::server().MaxStrangerPinFailures = 20;
  remote::server().Sck.MaxElements = 256;
  // The server is switched on and listens on a free port chosen for this test.
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"), QStringLiteral("0"));
  // Port 0 lets the system pick a free port; port() then reads the real one from the listening
  // socket.
  modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='REMOTE_PORT'"),
                          QStringLiteral("0"));
  ASSERT_TRUE(frmCP_S_Remote::get()->StartListening());
  ASSERT_NE(port(), 0);
}

void RemoteTest::TearDown() {
  remote::server().Reset();
  frmCP_S_Remote::unload();
  MatchState::fallback() = MatchState::Record();
  subsystem::forgetAll();
  db::close();
  ProgramFolderTest::TearDown();
}

quint16 RemoteTest::port() const { return remote::server().Sck.LocalPort(); }

// A timeout here fails the test but returns only from this helper, so the caller still runs on.
void RemoteTest::waitNotBusy() { ASSERT_TRUE(waitFor([] { return !modMain::RequestBusy; })); }

Exchange RemoteTest::exchange(const QList<QByteArray>& pieces, int waitMs, int pauseMs, const QString& from) {
  Exchange out;
  QTcpSocket client;
  // A failed bind or connect gives an empty reply with closedByServer false.
  if (!from.isEmpty() && !client.bind(QHostAddress(from))) return out;
  client.connectToHost(QHostAddress::LocalHost, port());
  if (!waitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 3000)) return out;
  for (int i = 0; i < pieces.size(); ++i) {
    if (i > 0 && pauseMs > 0) {
      QDeadlineTimer pause(pauseMs);
      waitFor([&] { return pause.hasExpired(); }, pauseMs + 1000);
    }
    client.write(pieces[i]);
    client.flush();
  }
  waitFor(
      [&] {
        out.reply += client.readAll();
        return client.state() == QAbstractSocket::UnconnectedState;
      },
      waitMs);
  // Picks up bytes that arrived after the last poll, also when the wait timed out.
  out.reply += client.readAll();
  out.closedByServer = client.state() == QAbstractSocket::UnconnectedState;
  client.abort();
  return out;
}

Exchange RemoteTest::get(const QByteArray& path, int waitMs, const QString& from) {
  waitNotBusy();
  return exchange({"GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"}, waitMs, 0, from);
}

QByteArray RemoteTest::body(const QByteArray& reply) {
  // The header must match byte for byte; otherwise the whole reply is kept behind the marker, so
  // an empty reply gives "<no header>".
  return reply.startsWith(header()) ? reply.mid(header().size()) : QByteArray("<no header>") + reply;
}

QString RemoteTest::log() const { return frmCP_S_Remote::get()->LogText(); }
