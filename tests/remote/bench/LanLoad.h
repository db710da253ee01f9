#pragma once
// Hostile load from the stadium network against the remote server, with a phone beside it:
// one host, or many, keep slow connections open (each sends a byte a second and reconnects
// when closed), a host loops requests without a PIN, and the phone sends a valid command at a
// steady pace from an address of its own. Each kind runs in its own thread with plain sockets
// bound to loopback addresses (127.0.0.x are all local on Linux), so the server, on the event
// loop of the calling thread or in another program, sees as many peers.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct LanLoadOptions {
  uint16_t port = 0;
  std::string slowHost = "127.0.0.2";  // the first slow host; further ones count up from it
  int slowHosts = 1;                   // how many addresses (the phone's is skipped)
  int slowConnections = 600;           // per slow host
  int slowReconnectMs = 0;  // a closed slow connection is opened again after this long
  // Sent whole by each slow connection as soon as it is open, before its trickle (empty: the
  // trickle starts a request of its own). A whole request line here makes a slow connection
  // whose request is complete and whose headers never end.
  std::string slowFirst;
  std::string noPinHost = "127.0.0.3";
  int noPinPerSecond = 24;
  std::string phoneHost = "127.0.0.4";
  std::string pin = "804179";
  int phoneCommands = 12;
  int phoneIntervalMs = 700;
  int phoneWaitMs = 5000;  // a command not answered within this time counts as lost
};

struct LanLoadFigures {
  int phoneSent = 0, phoneAnswered = 0;
  double phoneWorstMs = 0, phoneMedianMs = 0;
  std::vector<int> phoneValues;  // the score each answered command set, in order
  std::string phoneLost;         // when and how each lost command went
  long slowConnects = 0, slowClosedByServer = 0, slowBytes = 0;
  int slowMaxOpen = 0;  // most slow connections open at once (seen from the clients)
  int noPinSent = 0, noPinAnswered = 0;
};

class LanLoad {
 public:
  explicit LanLoad(LanLoadOptions options) : o_(std::move(options)) {}
  ~LanLoad() { stop(); }
  // The two hostile hosts; then the phone (the bench starts both at once).
  void start();
  void startPhone();
  // True once the phone has sent every command and had its answer or given up.
  bool phoneDone() const { return phoneDone_; }
  // Ends the hostile hosts and returns what was seen.
  LanLoadFigures stop();

 private:
  void slowHost();
  std::vector<std::string> slowAddresses() const;
  void noPinLoop();
  void phone();

  LanLoadOptions o_;
  LanLoadFigures f_;
  std::atomic<bool> stop_{false}, phoneDone_{false};
  std::vector<std::thread> threads_;
};
