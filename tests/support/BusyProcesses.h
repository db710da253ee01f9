#pragma once
#include <QProcess>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Processes that keep the processor busy for as long as they live, as other programs on the
// operator's machine do. Each ends with the test's process too, when that one is killed or aborts
// (a test past its time limit), so no busy loop outlives the run.
// They take only what other work leaves idle: as many run as cores were idle when asked (at most
// count), and while they live, a loop is paused once other work wants its core and goes on once
// the core is idle again. Either way every core stays busy. Beside the rest of the suite, loops
// that kept running once started took an eighth of a whole pass's CPU.
class BusyProcesses {
 public:
  // Up to one per core when no count is given.
  explicit BusyProcesses(int count = 0);
  ~BusyProcesses();

 private:
  void followTheLoad();
  void setRunning(int wanted);

  std::vector<std::unique_ptr<QProcess>> busy_;
  std::vector<qint64> pids_;  // the started loops', read by the follower thread (not the QProcesses)
  int running_ = 0;  // the first running_ of pids_ run; the others are paused
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
  std::thread follower_;
};
