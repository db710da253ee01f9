#include "support/BusyProcesses.h"

#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <numeric>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The machine's CPU time so far, all of it and the part that went unused (/proc/stat's first line).
struct CpuTimes {
  long long idle = 0, total = 0;
};

CpuTimes cpuTimes() {
  std::ifstream stat("/proc/stat");
  std::string cpu;
  long long v[8] = {};  // user nice system idle iowait irq softirq steal
  stat >> cpu;
  for (long long& x : v) stat >> x;
  return {v[3] + v[4], std::accumulate(std::begin(v), std::end(v), 0LL)};
}

// How many cores went unused over a moment (a quarter of a second); every core where it cannot
// be read.
int idleCores() {
  const CpuTimes before = cpuTimes();
  QThread::msleep(250);
  const CpuTimes after = cpuTimes();
  const long long total = after.total - before.total;
  if (total <= 0) return QThread::idealThreadCount();
  return int(double(after.idle - before.idle) / double(total) * QThread::idealThreadCount() + 0.5);
}

// How many threads of the whole machine are running or waiting for a core now (/proc/stat's
// procs_running, the reading thread among them); -1 where it cannot be read.
int runnableNow() {
  std::ifstream stat("/proc/stat");
  std::string key;
  while (stat >> key) {
    if (key == "procs_running") {
      int n = -1;
      stat >> n;
      return n;
    }
    stat.ignore(1 << 20, '\n');
  }
  return -1;
}

}  // namespace

BusyProcesses::BusyProcesses(int count) {
  if (count <= 0) count = QThread::idealThreadCount();
  const int idle = idleCores();
  std::cout << "[ busy    ] " << count << " busy processes, " << std::min(count, idle) << " running at first (" << idle
            << " cores idle)" << std::endl;
  const pid_t test = ::getpid();
  for (int i = 0; i < count; ++i) {
    auto p = std::make_unique<QProcess>();
    p->setChildProcessModifier([test] {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != test) ::_exit(0);  // the test ended before the line above
    });
    p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    if (p->waitForStarted(5000)) pids_.push_back(p->processId());
    busy_.push_back(std::move(p));
  }
  running_ = int(pids_.size());
  setRunning(std::min(count, idle));
  follower_ = std::thread([this] { followTheLoad(); });
}

BusyProcesses::~BusyProcesses() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  follower_.join();
  for (auto& p : busy_) {
    p->kill();  // (a paused process ends by it too)
    p->waitForFinished(5000);
  }
}

// Pauses or goes on with loops until wanted of them run.
void BusyProcesses::setRunning(int wanted) {
  wanted = std::clamp(wanted, 0, int(pids_.size()));
  for (; running_ > wanted; --running_) ::kill(pid_t(pids_[running_ - 1]), SIGSTOP);
  for (; running_ < wanted; ++running_) ::kill(pid_t(pids_[running_]), SIGCONT);
}

// Four times a second: what the other work wants (the machine's runnable threads but this thread
// and the loops running), read over the quarter; the loops fill the cores it leaves. One loop more
// or less at a time, so that busy loops of several tests share what is idle instead of all
// pausing and all going on together.
void BusyProcesses::followTheLoad() {
  const int cores = QThread::idealThreadCount();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!ending_) {
    int sum = 0, samples = 0;
    for (int i = 0; i < 5 && !ending_; ++i) {
      if (wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return ending_; })) break;
      const int n = runnableNow();
      if (n < 0) continue;
      sum += n;
      ++samples;
    }
    if (ending_ || samples == 0) continue;
    const double others = double(sum) / samples - 1 - running_;
    const int wanted = int(std::lround(cores - others));
    setRunning(running_ + std::clamp(wanted - running_, -1, 1));
  }
}
