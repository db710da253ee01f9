#include "info/InfoSubsystem.h"

#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/ITeams.h"
#include "info/frmCPInfo.h"

namespace info {

namespace {

class Info : public IInfo {
 public:
  void ShowHub() override {
    // The match player list's unsaved edits are dropped when the INFO tab is chosen.
    subsystem::get<ITeams>().UnloadPlayerList();
    frmCPInfo::get()->ShowHub();
  }
  void ShowMatchEvents() override { frmCPInfo::get()->ShowMatchEvents(); }
  void ShowMatchStats() override { frmCPInfo::get()->ShowMatchStats(); }
  void ShowWeekResults() override { frmCPInfo::get()->ShowWeekResults(); }
  void ShowTable() override { frmCPInfo::get()->ShowTable(); }
};

}  // namespace

void init() {
  static Info impl;
  subsystem::provide<IInfo>(&impl);
}

}  // namespace info
