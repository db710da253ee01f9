#pragma once
#include <QProcess>
#include <memory>
#include <vector>

// Processes that keep the processor busy for as long as they live, as other programs on the
// operator's machine do.
class BusyProcesses {
 public:
  explicit BusyProcesses(int count);
  ~BusyProcesses();

 private:
  std::vector<std::unique_ptr<QProcess>> busy_;
};
