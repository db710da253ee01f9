#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The INFO hub and its information panels (info subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IInfo {
  virtual ~IInfo() = default;
  virtual void ShowHub() { subsystem::missing("IInfo::ShowHub"); }
};
