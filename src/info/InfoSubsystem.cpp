#include "info/InfoSubsystem.h"

#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/ITeams.h"
#include "info/frmCPInfo.h"
#include "info/frmCP_I_Events.h"
#include "info/frmCP_I_Info.h"
#include "info/frmCP_I_Referee.h"
#include "info/frmCP_I_VAR.h"
#include "platform/FlexGrid.h"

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
  void StartRefereeList(const QString& id, const QString& team, int status) override {
    frmCP_I_Referee* f = frmCP_I_Referee::get();
    f->StartForm(id, team, status);
    f->fg->setFocus();
  }
  void StartInfoDisplay() override {
    frmCP_I_Info* f = frmCP_I_Info::get();
    f->StartForm();
    f->setFocus();
  }
  void StartEventText() override {
    frmCP_I_Events* f = frmCP_I_Events::get();
    f->StartForm();
    f->setFocus();
  }
  void StartVar() override {
    frmCP_I_VAR* f = frmCP_I_VAR::get();
    f->StartForm();
    f->setFocus();
  }
};

}  // namespace

void init() {
  static Info impl;
  subsystem::provide<IInfo>(&impl);
}

}  // namespace info
