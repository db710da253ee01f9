#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The statistics panel and its lists (stats subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IStats {
  virtual ~IStats() = default;
  virtual void ShowPanel() { subsystem::missing("IStats::ShowPanel"); }
};
