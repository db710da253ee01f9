#include "boards/pages/PageInputs.h"

namespace PageInputs {

namespace {
Record& record() {
  static Record r;
  return r;
}
const StatsGrids* statsPanel = nullptr;
const InfoDisplayState* infoPanel = nullptr;
const KickTextState* kickPanel = nullptr;
const VarDisplayState* varPanel = nullptr;
}  // namespace

const StatsGrids& stats() { return statsPanel ? *statsPanel : record(); }
const InfoDisplayState& info() { return infoPanel ? *infoPanel : record(); }
const KickTextState& kick() { return kickPanel ? *kickPanel : record(); }
const VarDisplayState& var() { return varPanel ? *varPanel : record(); }

void install(const StatsGrids* panel) { statsPanel = panel; }
void install(const InfoDisplayState* panel) { infoPanel = panel; }
void install(const KickTextState* panel) { kickPanel = panel; }
void install(const VarDisplayState* panel) { varPanel = panel; }

Record& fallback() { return record(); }
void reset() { record() = Record(); }

}  // namespace PageInputs
