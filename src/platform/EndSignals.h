#pragma once
#include <functional>

namespace platform {

// Lets the program end in order when the system asks it to (SIGTERM at shutdown or logout,
// SIGINT from Ctrl+C, SIGHUP when its terminal goes): the signal only writes its number into a
// pipe, and handler runs on the event loop with that number, as any other event does. Install
// once, after the application object exists; a second call replaces the handler.
void onEndSignals(std::function<void(int)> handler);

}  // namespace platform
