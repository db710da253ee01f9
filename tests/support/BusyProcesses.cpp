#include "support/BusyProcesses.h"

BusyProcesses::BusyProcesses(int count) {
  for (int i = 0; i < count; ++i) {
    busy_.push_back(std::make_unique<QProcess>());
    busy_.back()->start(QStringLiteral("sh"), {"-c", "while :; do :; done"});
  }
}

BusyProcesses::~BusyProcesses() {
  for (auto& p : busy_) {
    p->kill();
    p->waitForFinished(5000);
  }
}
