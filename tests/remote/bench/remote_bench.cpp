// Remote-control benchmark (not a test): reply time of sequential set_home_score commands over
// loopback, alone, while 1,000 hostile connections (never closing, oversized, favicon) are
// opened against the server, and once they are gone. The client runs in its own thread with
// plain blocking sockets; the server runs on the event loop as in the program.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LanLoad.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "remote/Remote.h"
#include "remote/RemoteServer.h"

namespace {

int connectTo(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One request; true when a reply came back before the server closed.
bool request(quint16 port, const std::string& text) {
  const int fd = connectTo(port);
  if (fd < 0) return false;
  timeval tv{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
  std::string reply;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    reply.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return reply.find("<html>!set_home_score</html>") != std::string::npos;
}

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
  int failed = 0;
};

// n sequential commands; a refused or unanswered one is tried again, and its time counts from
// the first try.
Figures run(quint16 port, int n) {
  std::vector<double> ms;
  Figures f;
  for (int i = 0; i < n; ++i) {
    const std::string q = "GET /api.html?pin=804179&cmd=set_home_score&value=" + std::to_string(i % 100) + "$ HTTP/1.1\r\n\r\n";
    const auto t0 = std::chrono::steady_clock::now();
    int tries = 0;
    while (!request(port, q) && ++tries < 100) ++f.failed;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  f.p50 = ms[ms.size() / 2];
  f.p99 = ms[ms.size() * 99 / 100];
  f.max = ms.back();
  return f;
}

// Hostile hosts and a phone against a server that runs elsewhere (the real program):
// kx_remote_bench --lan-load <port> <pin> [ms before a closed slow connection comes back]
//                 [slow hosts, from 127.0.0.2 up, the phone's 127.0.0.4 left out] [connections per slow host]
//                 [text each slow connection sends at once, before its trickle; C escapes \r \n]
int lanLoad(uint16_t port, const std::string& pin, int reconnectMs, int slowHosts, int perHost, const std::string& first) {
  LanLoadOptions o;
  o.port = port;
  o.pin = pin;
  o.slowReconnectMs = reconnectMs;
  o.slowHosts = slowHosts;
  o.slowConnections = perHost;
  o.slowFirst = first;
  o.phoneCommands = 30;
  // Every slow connection is a descriptor of this process.
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &files);
  LanLoad load(o);
  load.start();
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the hostile hosts settle in first
  load.startPhone();
  while (!load.phoneDone()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const LanLoadFigures f = load.stop();
  std::printf("phone %s : %d of %d commands answered, median %.1f ms, worst %.1f ms\n", o.phoneHost.c_str(), f.phoneAnswered,
              f.phoneSent, f.phoneMedianMs, f.phoneWorstMs);
  std::printf("slow  %s and %d more : %d connections each, %ld connects, %ld closed by the server, %ld bytes, at most %d open at once\n",
              o.slowHost.c_str(), o.slowHosts - 1, o.slowConnections, f.slowConnects, f.slowClosedByServer, f.slowBytes,
              f.slowMaxOpen);
  std::printf("no-PIN %s : %d requests, %d answered\n", o.noPinHost.c_str(), f.noPinSent, f.noPinAnswered);
  return f.phoneAnswered == f.phoneSent ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--lan-load") {
    const auto number = [&](int i, int otherwise) { return argc > i ? std::atoi(argv[i]) : otherwise; };
    QString first = argc > 7 ? QString::fromLocal8Bit(argv[7]) : QString();
    first.replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
    return lanLoad(static_cast<uint16_t>(std::atoi(argv[2])), argv[3], number(4, 0), number(5, 1), number(6, 600),
                   first.toStdString());
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString bin = qEnvironmentVariable("KX_BUILD_BIN", QCoreApplication::applicationDirPath() + "/../bin");
  QFile::copy(bin + "/kx6.db", dir.path() + "/kx6.db");
  QFile::copy(bin + "/kx_open.ini", dir.path() + "/kx_open.ini");
  QFile::setPermissions(dir.path() + "/kx6.db", QFile::ReadOwner | QFile::WriteOwner);
  QFile::setPermissions(dir.path() + "/kx_open.ini", QFile::ReadOwner | QFile::WriteOwner);
  qputenv("KEXORA_HOME", dir.path().toUtf8());
  if (!db::open(dir.path() + "/kx6.db")) return 1;
  modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "RemoteOnOff", "0");
  remote::init();
  remote::RemoteServer& server = remote::server();
  server.log = nullptr;  // the log box is not what is measured
  // Sequential requests never overlap, so the 500 ms double-request window would only add
  // waiting to every second request: it is switched off for the measurement.
  server.BusyWindowMs = 0;
  server.IdleTimeoutMs = 2000;
  modMain::RemotePin = "804179";
  if (!server.Start(0)) return 1;
  const quint16 port = server.Sck.LocalPort();

  std::atomic<int> phase{0};
  Figures alone, attacked, after;
  double hostileOpenMs = 0;
  int attackedCount = 0;
  std::thread client([&] {
    alone = run(port, 1000);
    // 1,000 hostile connections: a third never send, a third send more than the limit and
    // stay, a third ask for the site icon and stay.
    std::vector<int> hostile;
    std::atomic<bool> opened{false};
    std::thread attacker([&] {
      const auto h0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 1000; ++i) {
        const int fd = connectTo(port);
        if (fd < 0) continue;
        if (i % 3 == 1) {
          const std::string big(6000, 'a');
          ::send(fd, big.data(), big.size(), MSG_NOSIGNAL);
        } else if (i % 3 == 2) {
          const std::string icon = "GET /favicon.ico HTTP/1.1\r\n\r\n";
          ::send(fd, icon.data(), icon.size(), MSG_NOSIGNAL);
        }
        hostile.push_back(fd);
      }
      hostileOpenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - h0).count();
      opened = true;
    });
    // Legitimate commands all the while the hostile connections are being opened.
    std::vector<Figures> rounds;
    while (!opened) rounds.push_back(run(port, 50));
    attacker.join();
    attacked = Figures{};
    for (const Figures& r : rounds) {
      attacked.p50 = std::max(attacked.p50, r.p50);
      attacked.p99 = std::max(attacked.p99, r.p99);
      attacked.max = std::max(attacked.max, r.max);
      attacked.failed += r.failed;
    }
    attackedCount = static_cast<int>(rounds.size()) * 50;
    for (int fd : hostile) ::close(fd);
    phase = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // let the server see them go
    after = run(port, 1000);
    phase = 2;
  });
  while (phase != 2) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  client.join();
  std::printf("alone    : p50 %.3f ms  p99 %.3f ms  max %.3f ms  retries %d\n", alone.p50, alone.p99, alone.max, alone.failed);
  std::printf("attacked : %d commands, worst round p50 %.3f ms  p99 %.3f ms  max %.3f ms  retries %d  (1000 hostile opened in %.0f ms, idle time-out %d ms)\n",
              attackedCount, attacked.p50, attacked.p99, attacked.max, attacked.failed, hostileOpenMs, server.IdleTimeoutMs);
  std::printf("after    : p50 %.3f ms  p99 %.3f ms  max %.3f ms  retries %d  (p99 ratio %.2f)\n", after.p50, after.p99, after.max,
              after.failed, after.p99 / alone.p99);
  server.Reset();
  db::close();
  return 0;
}
