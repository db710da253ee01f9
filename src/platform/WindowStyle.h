#pragma once

class QWidget;

namespace platform {

// Keeps a window out of the task bar and the pager (X11: _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER). The window manager reads the state when the window is mapped, so
// call it before every showing (from the show event); Qt merges its own states into it. Does
// nothing on a platform without X11.
void skipTaskbar(QWidget* w);

// Makes w an output window, which never takes the keyboard: the operator goes on typing in the
// window that has it while a board, the media window or the capture window is shown, raised or
// built again. It is shown without being activated (Qt: WA_ShowWithoutActivating, on X11 a user
// time of 0, so a window manager does not give it the focus as it maps it) and takes no focus at
// all, not even from a click (Qt::WindowDoesNotAcceptFocus: the input hint off). Call it before the
// window is first shown.
void makeOutputWindow(QWidget* w);

// Whether a window manager runs on the display: one that says so (_NET_SUPPORTING_WM_CHECK) or
// that holds the screen's manager selection (WM_S0). Without X11 the platform places and sizes the
// windows itself, and this is true.
bool windowManagerRunning();

}  // namespace platform
