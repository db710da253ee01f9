#include "support/BusyProcesses.h"

#include <QThread>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

BusyProcesses::BusyProcesses(int count) {
  if (count <= 0) count = QThread::idealThreadCount();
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
