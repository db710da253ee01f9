#pragma once

namespace remote {

// Registers the remote control (IRemote and the settings panel's form entry) and wires the
// server's log to the settings panel.
void init();

}  // namespace remote
