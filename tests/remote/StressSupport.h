#pragma once
// What the stress tests of the whole program share: phones on their own threads and loopback
// addresses, an operator who reads each message a moment, busy processes on every core.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/MatchState.h"
#include "platform/Dialogs.h"
#include "support/BusyProcesses.h"

namespace stress {

const std::string kHeader = "HTTP/1.0 200 OK\r\nServer: kexora6\r\nContent-Type: text/html\r\n\r\n";

// What stops the phones: set at the end of the test's time, and their pauses cut short.
struct Stop {
  std::atomic<bool> now{false};
  std::mutex mutex;
  std::condition_variable wake;
  void pause(int ms) {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return now.load(); });
  }
  void all() {
    now = true;
    wake.notify_all();
  }
};

// One phone: a thread of its own on its own loopback address, sending its queries in turn, each
// on a fresh connection, and keeping the body of each reply ("" when none came).
struct Phone {
  std::string address;
  std::vector<std::string> queries;
  std::vector<std::string> bodies;
  std::atomic<int> replies{0};  // the requests answered so far, for the test's own thread
  std::atomic<bool> done{false};
  std::thread thread;

  static std::string request(const std::string& from, quint16 port, const std::string& query) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A command may wait behind a message box or a large picture: the phone waits longer.
    timeval tv{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string reply;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
      const std::string text = "GET /api.html?" + query + "$ HTTP/1.1\r\nHost: stadium\r\n\r\n";
      ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
      char buf[8192];
      for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply.rfind(kHeader, 0) == 0 ? reply.substr(kHeader.size()) : std::string();
  }

  // Sends the queries in turn (over and over when it keeps on until the stop), with a pause of
  // up to maxPauseMs between them: a tap now and then, a double tap now and then.
  void start(quint16 port, Stop& stop, unsigned seed, int maxPauseMs, bool untilStop = false) {
    thread = std::thread([=, this, &stop] {
      std::mt19937 random(seed);
      for (size_t i = 0; !stop.now && (untilStop || i < queries.size()); ++i) {
        bodies.push_back(request(address, port, queries[i % queries.size()]));
        if (!bodies.back().empty()) ++replies;
        stop.pause(std::uniform_int_distribution<int>(0, maxPauseMs)(random));
      }
      done = true;
    });
  }
  void join() {
    if (thread.joinable()) thread.join();
  }
  int answered(const std::string& body) const {
    int n = 0;
    for (const std::string& b : bodies) n += b == body;
    return n;
  }
};

// Every value written into the match, in front of the match panel: what a request without the
// right PIN sent must never be among them.
struct MatchWatch : MatchState::Source {
  MatchState::Source* panel = nullptr;
  QStringList forbidden;
  QStringList seen;  // the forbidden values written, with their field
  QString get(MatchState::Field f) const override { return panel->get(f); }
  bool addedClockVisible() const override { return panel->addedClockVisible(); }
  void set(MatchState::Field f, const QString& value) override {
    for (const QString& word : forbidden)
      if (value.contains(word) || ((f == MatchState::HomeScore || f == MatchState::GuestScore) && value == "77"))
        seen << QString::number(f) + "=" + value;
    if (value.contains(QChar(0xFFFD))) seen << QString::number(f) + "=" + value;
    panel->set(f, value);
  }
};

// The operator reads every message for a moment before OK (the box lets the event loop run
// meanwhile, as a real one does) and answers every question with its cancelling answer.
struct OperatorReads : Dialogs::Provider {
  int open = 0, told = 0;
  QStringList texts;  // what the operator was told, for a failure's message
  std::mt19937 random{7};
  int msgBox(const QString& text, int buttons, const QString&) override {
    ++open;
    ++told;
    texts << text;
    QEventLoop reading;
    QTimer::singleShot(std::uniform_int_distribution<int>(100, 500)(random), &reading, &QEventLoop::quit);
    reading.exec();
    --open;
    switch (buttons & 7) {
      case Dialogs::vbYesNo: case Dialogs::vbYesNoCancel: return Dialogs::vbNo;
      case Dialogs::vbOKCancel: case Dialogs::vbRetryCancel: return Dialogs::vbCancel;
      default: return Dialogs::vbOK;
    }
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QStringList openFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

inline std::string pick(std::mt19937& random, const std::vector<std::string>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

}  // namespace stress
