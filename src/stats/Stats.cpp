#include "stats/Stats.h"

#include "boards/pages/PageInputs.h"
#include "foundation/interfaces/IStats.h"
#include "stats/frmCPStats.h"

namespace stats {

namespace {

class StatsImpl : public IStats {
 public:
  void ShowPanel() override { frmCPStats::get()->ShowPanel(); }
  void LoadPanel() override { frmCPStats::get(); }
  bool LastMatchEvent(MatchEvent* row) override { return frmCPStats::get()->LastMatchEvent(row); }
  bool AddMatchEvent(const MatchEvent& row) override { return frmCPStats::get()->AddMatchEvent(row); }
};

// The list boards read the panel's grids; reading them loads the panel (hidden) first, so a
// board shown before the STATS tab still shows the saved lists.
class PanelGrids : public PageInputs::StatsGrids {
 public:
  PageInputs::Grid Events() const override { return frmCPStats::get()->Events(); }
  PageInputs::Grid Stats() const override { return frmCPStats::get()->Stats(); }
  PageInputs::Grid Results() const override { return frmCPStats::get()->Results(); }
  PageInputs::Grid Table() const override { return frmCPStats::get()->Table(); }
};

}  // namespace

void init() {
  static StatsImpl impl;
  static PanelGrids grids;
  subsystem::provide<IStats>(&impl);
  PageInputs::install(&grids);
}

}  // namespace stats
