#pragma once
#include <functional>

// Lets the event loop run until done() holds or timeoutMs have passed; true when it held.
// The one way tests wait on the web engine, a timer or a window: never a fixed sleep.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// A pause that exists only for a screenshot: it waits ms when KX_PAGE_SHOTS names a folder
// for screenshots, and returns at once otherwise.
void pauseForPageShot(int ms);
