#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The settings panel, the design editors and the language editor (design subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct ISettings {
  virtual ~ISettings() = default;
  virtual void ShowPanel() { subsystem::missing("ISettings::ShowPanel"); }
  virtual void ShowLanguageEditor() { subsystem::missing("ISettings::ShowLanguageEditor"); }
  virtual void StartDesignRecord() { subsystem::missing("ISettings::StartDesignRecord"); }
};
