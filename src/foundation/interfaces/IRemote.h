#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The HTTP remote control (remote subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IRemote {
  virtual ~IRemote() = default;
  // The start's step when the settings file says the remote is on: listens, and tells the
  // operator when no PIN is stored (no phone is let in until one is saved).
  virtual void StartServer() { subsystem::missing("IRemote::StartServer"); }
  // Prepares the remote settings panel (ShowForm), shows it and gives it the focus.
  virtual void ShowSettings() { subsystem::missing("IRemote::ShowSettings"); }
  // Puts a line in front of the remote log.
  virtual void Log(const QString& line) { subsystem::missing("IRemote::Log"); }
  // The program ends: every phone's request that has come is answered (one that did not run is
  // told that the program is ending), and the server stops listening. Runs no command and lets
  // no event loop run.
  virtual void EndOfProgram() {}
};
