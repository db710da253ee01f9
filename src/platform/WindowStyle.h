#pragma once
#include <QRect>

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

// A rectangle of the desktop in the X screen's own pixels (the board rectangle, a display profile),
// in Qt's logical pixels: what a top-level window's geometry is to cover exactly those pixels,
// whatever the scaling of the screen the rectangle lies on (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, the desktop's Xft.dpi). Qt keeps a screen's top left corner at the
// same numbers in both and divides the rest by the screen's device pixel ratio.
QRectF logicalFromDesktop(const QRect& desktopPixels);

// The way back: a rectangle or point of Qt's logical pixels in the X screen's pixels, by the screen
// that holds it (the rectangle's centre; else the primary screen), as Qt maps a window there.
QRect desktopFromLogical(const QRect& logical);
QPoint desktopFromLogical(const QPoint& logical);

// Where a widget stands on the desktop in the X screen's pixels: its window's place as the X
// server has it, and the widget's part of that window at the window's own scale. A window not yet
// made by the window system counts where Qt's geometry puts it.
QRect desktopRectOf(const QWidget* w);

// Places a top-level window at a rectangle of desktop pixels, exactly: where the scaling gives no
// whole logical pixels for it (1000 pixels at 1.5), the X window itself is set to the pixels.
// The stadium's windows stand at the board rectangle however the operator's desktop is scaled.
void placeAtDesktopRect(QWidget* w, const QRect& desktopPixels);

}  // namespace platform
