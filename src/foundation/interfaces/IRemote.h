#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The HTTP remote control (remote subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IRemote {
  virtual ~IRemote() = default;
  virtual void StartServer() { subsystem::missing("IRemote::StartServer"); }
  // Shows the remote-control settings panel.
  virtual void ShowSettings() { subsystem::missing("IRemote::ShowSettings"); }
};
