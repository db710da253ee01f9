#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The settings panel, the design editors and the language editor (design subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct ISettings {
  virtual ~ISettings() = default;
  // Unloads the design editor and the settings panel, so that ShowPanel starts them afresh.
  virtual void UnloadPanels() { subsystem::missing("ISettings::UnloadPanels"); }
  virtual void ShowPanel() { subsystem::missing("ISettings::ShowPanel"); }
  // Shows the language editor with the program's own texts chosen.
  virtual void ShowLanguageEditor() { subsystem::missing("ISettings::ShowLanguageEditor"); }
  virtual void StartDesignRecord() { subsystem::missing("ISettings::StartDesignRecord"); }
};
