#pragma once
#include <QProcess>
#include <memory>
#include <vector>

// Processes that keep the processor busy for as long as they live, as other programs on the
// operator's machine do. Each ends with the test's process too, when that one is killed or aborts
// (a test past its time limit), so no busy loop outlives the run.
// Cores already busy (other tests beside this one, other work) are not loaded again: only as many
// processes start as cores were idle when asked, at most count. Beside the rest of the suite a
// busy loop per core on top of it took the CPU of every other test, which then ran longer.
class BusyProcesses {
 public:
  // Up to one per core when no count is given.
  explicit BusyProcesses(int count = 0);
  int started() const { return int(busy_.size()); }
  ~BusyProcesses();

 private:
  std::vector<std::unique_ptr<QProcess>> busy_;
};
