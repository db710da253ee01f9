#pragma once

class QWidget;

namespace platform {

// Keeps a window out of the task bar and the pager (X11: _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER). The window manager reads the state when the window is mapped, so
// call it before every showing (from the show event); Qt merges its own states into it. Does
// nothing on a platform without X11.
void skipTaskbar(QWidget* w);

// Whether a window manager runs on the display: one that says so (_NET_SUPPORTING_WM_CHECK) or
// that holds the screen's manager selection (WM_S0). Without X11 the platform places and sizes the
// windows itself, and this is true.
bool windowManagerRunning();

}  // namespace platform
