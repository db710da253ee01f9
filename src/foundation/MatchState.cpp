#include "foundation/MatchState.h"

namespace MatchState {

Record::Record() {
  values_[HomeScore] = "0";
  values_[GuestScore] = "0";
  values_[Clock] = "00:00";
  values_[AddedClock] = "00:00";
  values_[AddedTime] = "+3";
  values_[HomeLogoMode] = values_[GuestLogoMode] = values_[BoardLogoMode] = "0";
  values_[ShowClock] = values_[ShowAdded] = "0";
}

namespace {
Source* g_installed = nullptr;
}

Record& fallback() {
  static Record record;
  return record;
}

Source& current() { return g_installed ? *g_installed : fallback(); }
void install(Source* source) { g_installed = source; }

}  // namespace MatchState
