#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The match control panel (match subsystem): what other panels, board switching and the remote control call.
// Every member does nothing until the subsystem registers its implementation.
struct IMatchPanel {
  virtual ~IMatchPanel() = default;
  virtual void Show() { subsystem::missing("IMatchPanel::Show"); }
  // Idle send picture, blink timer off, MATCH tab text white.
  virtual void ResetSendLook() { subsystem::missing("IMatchPanel::ResetSendLook"); }
};
