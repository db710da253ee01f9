#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The goal, card, substitution and multiple-substitution panels (match events subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IEventPanels {
  virtual ~IEventPanels() = default;
  // Loads the panels hidden at start-up.
  virtual void Load() { subsystem::missing("IEventPanels::Load"); }
  // Drops the panels whose unsaved fields the INFO tab discards.
  virtual void UnloadEntryPanels() { subsystem::missing("IEventPanels::UnloadEntryPanels"); }
};
