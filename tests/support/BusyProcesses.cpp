#include "support/BusyProcesses.h"

#include <QThread>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <numeric>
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

}  // namespace

BusyProcesses::BusyProcesses(int count) {
  if (count <= 0) count = QThread::idealThreadCount();
  const int idle = idleCores();
  count = std::min(count, idle);
  std::cout << "[ busy    ] " << count << " busy processes (" << idle << " cores idle)" << std::endl;
  const pid_t test = ::getpid();
  for (int i = 0; i < count; ++i) {
    auto p = std::make_unique<QProcess>();
    p->setChildProcessModifier([test] {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != test) ::_exit(0);  // the test ended before the line above
    });
    p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    busy_.push_back(std::move(p));
  }
}

BusyProcesses::~BusyProcesses() {
  for (auto& p : busy_) {
    p->kill();
    p->waitForFinished(5000);
  }
}
