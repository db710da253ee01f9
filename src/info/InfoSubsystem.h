#pragma once

// The info subsystem: registers IInfo and the INFO hub.
namespace info {
void init();
}  // namespace info
