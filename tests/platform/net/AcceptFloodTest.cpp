// Many connections at once. A host of the stadium network that opens connections as fast as the
// server closes them: the server turns them away one by one, and the event loop still turns for
// everything else (the phone's request, the program's timers). And more clients than one turn of
// the event loop takes, each with its request: every one is answered.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QString>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/SocketServer.h"
#include "support/LoopbackSocket.h"
#include "support/WaitUntil.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Non-blocking: the connection completes later.
int connectFrom(const char* source, quint16 port) { return kxtest::openFrom(source, port, true); }

// The flood: threads that each keep a number of connections from one host open or opening, and
// open a new one the moment one of them is closed or refused.
class Reconnector {
 public:
  Reconnector(const char* source, quint16 port, int threads, int connections) {
    for (int t = 0; t < threads; ++t) threads_.emplace_back([=, this] { run(source, port, connections); });
  }
  ~Reconnector() { stop(); }
  void stop() {
    stop_ = true;
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }
  long connects() const { return connects_; }

 private:
  void run(const char* source, quint16 port, int connections) {
    std::vector<pollfd> fds(static_cast<size_t>(connections), pollfd{-1, POLLIN, 0});
    while (!stop_) {
      for (pollfd& p : fds)
        if (p.fd < 0 && (p.fd = connectFrom(source, port)) >= 0) ++connects_;
      ::poll(fds.data(), fds.size(), 20);
      for (pollfd& p : fds) {
        if (p.fd < 0 || p.revents == 0) continue;
        char buf[256];
        // Closed or refused: an end of file, a reset or an error; anything sent is read away.
        const ssize_t n = ::recv(p.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
          ::close(p.fd);
          p.fd = -1;
        }
      }
    }
    for (pollfd& p : fds)
      if (p.fd >= 0) ::close(p.fd);
  }

  std::atomic<bool> stop_{false};
  std::atomic<long> connects_{0};
  std::vector<std::thread> threads_;
};

// The phone: one request after the other from an address of its own, each on a connection of
// its own, timing each reply.
class Phone {
 public:
  explicit Phone(quint16 port) : thread_([this, port] { run(port); }) {}
  ~Phone() { stop(); }
  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  int sent() const { return sent_; }
  int answered() const { return answered_; }
  double worstMs() const { return worstMs_; }

 private:
  void run(quint16 port) {
    static const std::string request = "GET /api.html HTTP/1.0\r\n\r\n";
    while (!stop_) {
      const auto start = SteadyClock::now();
      bool answer = false;
      const int fd = connectFrom("127.0.0.4", port);
      if (fd >= 0) {
        pollfd p{fd, POLLOUT, 0};
        bool sentIt = false;
        std::string reply;
        // Given up after 5 s, as a phone's browser would give up much sooner.
        while (!stop_ && SteadyClock::now() - start < std::chrono::seconds(5)) {
          p.events = sentIt ? POLLIN : POLLOUT;
          if (::poll(&p, 1, 20) <= 0) continue;
          if (!sentIt) {
            sentIt = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
            if (!sentIt) break;
            continue;
          }
          char buf[256];
          const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
          if (n <= 0) break;
          reply.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        answer = reply.find(" 200 ") != std::string::npos;
      }
      if (stop_ && !answer) break;  // cut short by the end of the test
      ++sent_;
      if (answer) {
        ++answered_;
        const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
        worstMs_ = std::max(worstMs_.load(), ms);
      }
      // A phone's pace: the next request 50 ms later, or none once the test ends.
      std::unique_lock<std::mutex> lock(mutex_);
      stopped_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_.load(); });
    }
  }

  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::atomic<int> sent_{0}, answered_{0};
  std::atomic<double> worstMs_{0};
  std::thread thread_;
};

}  // namespace

TEST(SocketServer, AHostReconnectingAsFastAsItIsClosedLeavesTheLoopTurning) {
  platform::SocketServer server;
  server.setLocalPort(0);
  // The turns of the event loop, and the most connections the server dealt with in one of them
  // (asked about before it took them, or offered to the program): however fast a host reconnects,
  // a turn takes only a batch, and the loop goes on to everything else.
  int inThisTurn = 0, mostInATurn = 0;
  const auto dealtWith = [&] { mostInATurn = std::max(mostInATurn, ++inThisTurn); };
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &server,
                   [&] { inThisTurn = 0; });  // until the server is gone, at the case's end
  // One host holds at most 16 connections, as the remote control's server has it: checked before
  // a connection is taken, and again when it is offered.
  server.Admit = [&](const QString&, int openFromPeer) {
    dealtWith();
    return openFromPeer < 16;
  };
  QObject::connect(&server, &platform::SocketServer::ConnectionRequest, [&] {
    dealtWith();
    if (server.HasFreeElement() && server.PendingPeerConnectionCount() < 16) server.Accept();
    else server.Refuse();
  });
  // A whole request is answered and its connection closed; the flood never sends one.
  QObject::connect(&server, &platform::SocketServer::DataArrival, [&](int index, qint64) {
    if (!server.Read(index).contains("\r\n\r\n")) return;
    server.Send(index, "HTTP/1.0 200 OK\r\n\r\nok");
    server.CloseConnection(index);
  });
  ASSERT_TRUE(server.Listen(QHostAddress::LocalHost));

  // A timer of the program, every 10 ms: the longest wait between two of its ticks.
  QElapsedTimer sinceTick;
  qint64 worstTickGap = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    worstTickGap = std::max(worstTickGap, sinceTick.restart());
  });

  // The stadium network's other hosts hold most of the elements, idle, so every connection the
  // server turns away costs it a look through them (as a busy match night would).
  std::vector<int> idle;
  for (int host = 10; host < 24; ++host)
    for (int i = 0; i < 16; ++i) idle.push_back(connectFrom(QString("127.0.0.%1").arg(host).toLatin1().constData(), server.LocalPort()));
  const int others = static_cast<int>(idle.size());
  Reconnector flood("127.0.0.2", server.LocalPort(), 4, 64);
  // The flood holds what one host may hold before the watching starts.
  waitUntil([&] { return server.OpenConnectionCount() >= others + 16; }, 30000);
  ASSERT_EQ(server.OpenConnectionCount(), others + 16);
  ASSERT_EQ(server.OpenConnectionCount("127.0.0.2"), 16);
  const long connectsBefore = flood.connects();

  mostInATurn = 0;
  sinceTick.start();
  tick.start(10);
  Phone phone(server.LocalPort());
  // About 3 s here; far longer on a busy machine.
  const bool phoned = waitUntil([&] { return phone.sent() >= 40; }, 60000);
  phone.stop();
  tick.stop();
  const long floodConnects = flood.connects() - connectsBefore;
  flood.stop();
  for (int fd : idle) ::close(fd);

  std::printf("flood: %ld connections; phone answered %d of %d, worst %.0f ms; worst timer gap %lld ms; "
              "at most %d connections in one turn\n",
              floodConnects, phone.answered(), phone.sent(), phone.worstMs(), static_cast<long long>(worstTickGap),
              mostInATurn);
  EXPECT_GT(floodConnects, 3000);  // it did flood
  EXPECT_EQ(server.OpenConnectionCount("127.0.0.2"), 16);  // and was held to what one host may hold
  EXPECT_TRUE(phoned);
  EXPECT_EQ(phone.answered(), phone.sent());
  // A turn's batch: at most AcceptPerTurn connections taken and RefusePerTurn turned away (a
  // close each, no socket made), and as many more offered that waited from the turn before; a
  // server that took the flood until the system's queue ran dry dealt with 5,000 to 30,000 in one
  // turn, and stood for 0.5 to 4 s. The times above are figures of the machine as much as of the
  // server: a busy machine stretches them, and kx_remote_bench measures them.
  EXPECT_LE(mostInATurn, 3 * server.AcceptPerTurn + server.RefusePerTurn);
}

// More clients than one turn of the event loop takes connect at once, each sending its whole
// request with the connection and nothing after it, as a phone's browser does. Those left for the
// next turn bring their request while they wait: each is answered all the same, also when a
// handler lets the event loop run while the others still wait (as a command that loads a
// picture does), so that their requests are read before they are taken.
TEST(SocketServer, ConnectionsLeftForTheNextTurnAreAnsweredToo) {
  for (const bool handlerLetsTheLoopRun : {false, true}) {
    SCOPED_TRACE(handlerLetsTheLoopRun ? "a handler lets the loop run" : "plain handlers");
    platform::SocketServer server;
    server.setLocalPort(0);
    // The turn of the event loop in which each connection was taken.
    int turn = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] { ++turn; });
    std::vector<int> takenInTurn;
    QObject::connect(&server, &platform::SocketServer::ConnectionRequest, [&] {
      takenInTurn.push_back(turn);
      server.Accept();
      if (handlerLetsTheLoopRun && static_cast<int>(takenInTurn.size()) == server.AcceptPerTurn + 1) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
      }
    });
    QObject::connect(&server, &platform::SocketServer::DataArrival, [&](int index, qint64) {
      if (!server.Read(index).contains("\r\n\r\n")) return;
      server.Send(index, "HTTP/1.0 200 OK\r\n\r\nok");
      server.CloseConnection(index);
    });
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost));

    // Every client connects and sends before the loop turns once: the system completes a
    // loopback connection and takes its data while the server has yet to take the connection.
    // Half a turn's more than one turn takes: all of them wait in the server's own queue.
    const int count = server.AcceptPerTurn + server.AcceptPerTurn / 2;
    static const std::string request = "GET /api.html HTTP/1.0\r\n\r\n";
    std::vector<int> clients;
    for (int i = 0; i < count; ++i) {
      const int fd = kxtest::openFrom("127.0.0.1", server.LocalPort(), false, 5000);
      ASSERT_GE(fd, 0) << "client " << i;
      clients.push_back(fd);
      ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    }

    // Reads what has come; true once the server has closed every connection.
    std::vector<std::string> replies(clients.size());
    std::vector<bool> closed(clients.size(), false);
    const auto allClosed = [&] {
      for (size_t i = 0; i < clients.size(); ++i) {
        char buf[256];
        while (!closed[i]) {
          const ssize_t n = ::recv(clients[i], buf, sizeof buf, MSG_DONTWAIT);
          if (n > 0) replies[i].append(buf, static_cast<size_t>(n));
          else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed[i] = true;  // an end or a reset
          else break;
        }
      }
      return std::all_of(closed.begin(), closed.end(), [](bool c) { return c; });
    };
    turns.start(0);
    // A few turns' work: far within the bound, which only a very busy machine comes near.
    waitUntil(allClosed, 10000);
    turns.stop();
    for (int fd : clients) ::close(fd);

    ASSERT_EQ(takenInTurn.size(), clients.size());
    EXPECT_GT(takenInTurn.back(), takenInTurn.front()) << "all were taken in one turn: the case shows nothing";
    for (size_t i = 0; i < clients.size(); ++i)
      EXPECT_EQ(replies[i], "HTTP/1.0 200 OK\r\n\r\nok") << "client " << i + 1 << " of " << clients.size();
  }
}
