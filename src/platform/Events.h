#pragma once

namespace platform {

// Lets pending events (timers, sockets, input) run inside a long handler, like DoEvents.
// Handlers entered again this way rely on the program's own guards.
void doEvents();

}  // namespace platform
