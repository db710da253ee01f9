/*
 * Serves each panel interface from the installed panel, or from one Record shared by all four.
 * Panel pointers are borrowed, so a panel must be uninstalled before it is destroyed. The choice
 * is made at each call: a reference kept from earlier does not follow a later install.
 */
#include "boards/pages/PageInputs.h"

#include "foundation/Subsystem.h"

namespace PageInputs {

namespace {
const StatsGrids* statsPanel = nullptr;
const InfoDisplayState* infoPanel = nullptr;
const KickTextState* kickPanel = nullptr;
const VarDisplayState* varPanel = nullptr;

Record& record() {
  static Record r;
  // A test's set-up takes the installed panels and the filled record away.
  static const bool forgets = (subsystem::onForget([] {
                                 statsPanel = nullptr;
                                 infoPanel = nullptr;
                                 kickPanel = nullptr;
                                 varPanel = nullptr;
                                 reset();
                               }),
                               true);
  (void)forgets;
  return r;
}
}  // namespace

const StatsGrids& stats() { return statsPanel ? *statsPanel : record(); }
const InfoDisplayState& info() { return infoPanel ? *infoPanel : record(); }
const KickTextState& kick() { return kickPanel ? *kickPanel : record(); }
const VarDisplayState& var() { return varPanel ? *varPanel : record(); }

void install(const StatsGrids* panel) {
  // Calling record() first registers the forget hook, so even a panel installed before any read
  // gets dropped by it.
  record();
  statsPanel = panel;
}
void install(const InfoDisplayState* panel) {
  record();
  infoPanel = panel;
}
void install(const KickTextState* panel) {
  record();
  kickPanel = panel;
}
void install(const VarDisplayState* panel) {
  record();
  varPanel = panel;
}

Record& fallback() { return record(); }
// Assigns in place, so references from fallback() stay valid; installed panels stay installed.
void reset() { record() = Record(); }

}  // namespace PageInputs
