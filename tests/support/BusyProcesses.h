#pragma once
#include <QProcess>
#include <memory>
#include <vector>

// Processes that keep the processor busy for as long as they live, as other programs on the
// operator's machine do. Each ends with the test's process too, when that one is killed or aborts
// (a test past its time limit), so no busy loop outlives the run.
class BusyProcesses {
 public:
  // One per core when no count is given.
  explicit BusyProcesses(int count = 0);
  ~BusyProcesses();

 private:
  std::vector<std::unique_ptr<QProcess>> busy_;
};
