/*
 * Runs three kinds of client against one server port: a single poll loop that trickles bytes over
 * many slow connections, a paced loop of requests without a PIN, and a phone that times its valid
 * commands. Their threads share one figures struct without a lock. This works because each thread
 * writes fields of its own and stop() joins them before copying the struct, so start() and
 * startPhone() may each be called only once before stop(). Wait for phoneDone() before stop(), or
 * the phone's round is cut short.
 */
#include "LanLoad.h"

#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

int openFrom(const std::string& source, uint16_t port, bool nonBlocking, int waitMs = 0) {
  return kxtest::openFrom(source.c_str(), port, nonBlocking, waitMs);
}

// One request on a blocking socket: everything the server sent until it closed (or the time
// ran out); false when no reply came at all.
bool exchange(const std::string& source, uint16_t port, const std::string& request, int waitMs, std::string* reply) {
  reply->clear();
  const int fd = openFrom(source, port, false, waitMs);
  if (fd < 0) return false;
  // A short or failed send skips the reading, so the reply stays empty and the result is false.
  if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      reply->append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return !reply->empty();
}

}  // namespace

void LanLoad::start() {
  threads_.emplace_back([this] { slowHost(); });
  threads_.emplace_back([this] { noPinLoop(); });
}

void LanLoad::startPhone() { threads_.emplace_back([this] { phone(); }); }

LanLoadFigures LanLoad::stop() {
  // The loops look at this flag once a pass, so a join can last as long as a running exchange or
  // sleep. The destructor comes here too; after an explicit stop it finds no threads left.
  stop_ = true;
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
  return f_;
}

std::vector<std::string> LanLoad::slowAddresses() const {
  in_addr first{}, phone{};
  ::inet_pton(AF_INET, o_.slowHost.c_str(), &first);
  ::inet_pton(AF_INET, o_.phoneHost.c_str(), &phone);
  std::vector<std::string> out;
  for (uint32_t a = ntohl(first.s_addr); static_cast<int>(out.size()) < o_.slowHosts; ++a) {
    if (a == ntohl(phone.s_addr)) continue;
    in_addr next{htonl(a)};
    char text[INET_ADDRSTRLEN];
    out.emplace_back(::inet_ntop(AF_INET, &next, text, sizeof text));
  }
  return out;
}

void LanLoad::slowHost() {
  struct Slot {
    const std::string* source = nullptr;
    int fd = -1;
    bool connecting = false;
    Clock::time_point nextByte, reconnectAt;
    int sent = 0;
  };
  // The slots keep pointers into this vector, so it must not change while they are in use.
  const std::vector<std::string> sources = slowAddresses();
  std::vector<Slot> held;
  for (const std::string& source : sources)
    for (int i = 0; i < o_.slowConnections; ++i) held.push_back(Slot{&source});
  // Then "a" for ever: never a whole request, or headers that never end after slowFirst.
  const std::string text = o_.slowFirst.empty() ? "GET /api.html?pin=" : "X-Slow: ";
  std::vector<pollfd> fds;
  while (!stop_) {
    const Clock::time_point now = Clock::now();
    int open = 0;
    for (Slot& s : held) {
      if (s.fd < 0) {
        if (now < s.reconnectAt) continue;
        s.fd = openFrom(*s.source, o_.port, true);
        s.connecting = s.fd >= 0;
        s.sent = 0;
        ++f_.slowConnects;
      } else if (!s.connecting) {
        ++open;
        if (now >= s.nextByte) {
          // The 18 characters of the PIN request go out one a second, and from sent = 18 on each
          // byte is 'a'.
          const char c = s.sent < static_cast<int>(text.size()) ? text[static_cast<size_t>(s.sent)] : 'a';
          if (::send(s.fd, &c, 1, MSG_NOSIGNAL) == 1) {
            ++s.sent;
            ++f_.slowBytes;
          }
          s.nextByte = now + std::chrono::seconds(1);
        }
      }
    }
    f_.slowMaxOpen = std::max(f_.slowMaxOpen, open);
    // Closed slots get an entry too, so that fds[i] always belongs to held[i]; poll skips a
    // negative descriptor and leaves its revents 0.
    fds.clear();
    for (const Slot& s : held)
      fds.push_back(pollfd{s.fd, static_cast<short>(s.connecting ? POLLOUT : POLLIN), 0});
    ::poll(fds.data(), fds.size(), 50);
    for (size_t i = 0; i < held.size(); ++i) {
      Slot& s = held[i];
      if (s.fd < 0 || fds[i].revents == 0) continue;
      bool closed = (fds[i].revents & (POLLERR | POLLHUP)) != 0;
      if (!closed && s.connecting) {
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len);
        // Writable only means that the non-blocking connect has finished; SO_ERROR tells whether
        // it succeeded.
        closed = err != 0;
        s.connecting = false;
        s.nextByte = Clock::now();
        if (!closed && !o_.slowFirst.empty()) {
          const ssize_t n = ::send(s.fd, o_.slowFirst.data(), o_.slowFirst.size(), MSG_NOSIGNAL);
          if (n > 0) f_.slowBytes += n;
        }
      } else if (!closed) {
        char buf[512];
        const ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
        // Zero means the server closed its end, while EAGAIN only means nothing to read now. Reply
        // bytes are read and dropped, or poll would return at once on every pass.
        closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
      }
      if (closed) {
        ::close(s.fd);
        s.fd = -1;
        s.reconnectAt = Clock::now() + std::chrono::milliseconds(o_.slowReconnectMs);
        ++f_.slowClosedByServer;
      }
    }
  }
  for (Slot& s : held)
    if (s.fd >= 0) ::close(s.fd);
}

void LanLoad::noPinLoop() {
  const auto interval = std::chrono::microseconds(1000000 / std::max(1, o_.noPinPerSecond));
  Clock::time_point next = Clock::now();
  std::string reply;
  while (!stop_) {
    ++f_.noPinSent;
    if (exchange(o_.noPinHost, o_.port, "GET /api.html?cmd=set_home_score&value=77$ HTTP/1.1\r\n\r\n", 2000, &reply))
      ++f_.noPinAnswered;
    // The schedule advances by fixed steps, 41,666 microseconds at 24 a second. After a slow
    // exchange it lies in the past, and requests follow without a pause until it has caught up.
    next += interval;
    std::this_thread::sleep_until(std::max(next, Clock::now()));
  }
}

void LanLoad::phone() {
  std::vector<double> ms;
  Clock::time_point next = Clock::now();
  for (int i = 0; i < o_.phoneCommands && !stop_; ++i) {
    const int value = 1 + i % 50;
    const std::string q = "GET /api.html?pin=" + o_.pin + "&cmd=set_home_score&value=" + std::to_string(value) +
                          "$ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const Clock::time_point t0 = Clock::now();
    std::string reply;
    ++f_.phoneSent;
    // One try, as a tap on the phone: a refused or unanswered command is lost.
    exchange(o_.phoneHost, o_.port, q, o_.phoneWaitMs, &reply);
    if (reply.find("<html>!set_home_score</html>") != std::string::npos) {
      ++f_.phoneAnswered;
      f_.phoneValues.push_back(value);
      ms.push_back(msSince(t0));
    } else {
      f_.phoneLost += "command " + std::to_string(i) + ": " + std::to_string(reply.size()) + " bytes after " +
                      std::to_string(static_cast<int>(msSince(t0))) + " ms; ";
    }
    // The next tap comes an interval later, and never sooner than an interval after this
    // answer: a command answered late on a loaded machine must not put the next one into the
    // busy window its own run opened.
    const auto interval = std::chrono::milliseconds(o_.phoneIntervalMs);
    next = std::max(next + interval, Clock::now() + interval);
    std::this_thread::sleep_until(next);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    f_.phoneWorstMs = ms.back();
    // With an even count this is the upper of the two middle values: of 12 answers, the seventh
    // fastest.
    f_.phoneMedianMs = ms[ms.size() / 2];
  }
  // Set last, so the figures are complete when phoneDone() turns true.
  phoneDone_ = true;
}
