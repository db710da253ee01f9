#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The INFO hub and its information panels (info subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IInfo {
  virtual ~IInfo() = default;
  virtual void ShowHub() { subsystem::missing("IInfo::ShowHub"); }
  // The list boards of the statistics panel, started with the hub's background choice.
  virtual void ShowMatchEvents() { subsystem::missing("IInfo::ShowMatchEvents"); }
  virtual void ShowMatchStats() { subsystem::missing("IInfo::ShowMatchStats"); }
  virtual void ShowWeekResults() { subsystem::missing("IInfo::ShowWeekResults"); }
  virtual void ShowTable() { subsystem::missing("IInfo::ShowTable"); }
};
