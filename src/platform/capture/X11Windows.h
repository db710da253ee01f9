#pragma once
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <optional>

// The window-system calls of the capture tools (X11 through xcb). Every call does nothing and
// returns the empty result on a platform without X11 (the offscreen platform of the tests).
namespace platform::x11 {

using WindowId = quint32;  // an X window; 0 for none

bool available();

// The top-level window under the desktop point: the child of the root window that holds the
// point, which is the window manager's frame when there is one (so its rectangle includes the
// title bar and borders); the root window over the bare desktop; 0 without X11.
WindowId topLevelWindowAt(const QPoint& desktopPoint);

// Whether the window (or one inside it) is what the X server shows at the desktop point, frames of
// a window manager seen through; false without X11.
bool showsAt(WindowId window, const QPoint& desktopPoint);

// The window's rectangle in desktop pixels, border included; nothing when the window is gone.
std::optional<QRect> windowRect(WindowId window);

// Draws an inverted frame (every pixel becomes its inverse) width pixels thick just inside the
// desktop rectangle, on the root window over every window; drawing it again restores the screen.
// Works without a compositing manager. Nothing is drawn inside keepOff (the stadium's boards).
void invertFrame(const QRect& desktopRect, int width, const QList<QRect>& keepOff = {});

// Cuts the window to the region (window pixels, X Shape extension): outside it the windows
// beneath show, with no compositing manager needed. An empty region leaves nothing of the
// window; std::nullopt gives the whole window back. False without X11 or the extension.
// Held, the request waits for the next one sent (to go with it in one batch).
enum class Send { Now, Held };
bool setWindowShape(WindowId window, const std::optional<QRegion>& region, Send send = Send::Now);

// The X server keeps what is drawn in the window and its children while other windows cover it
// (backing store, and Composite's automatic redirection, which holds on a server whose backing
// store is off): the window is painted while it lies beneath others, and shows that picture at
// once when it comes up, rather than the old picture of the place until its clients paint again.
void keepPictureWhileCovered(WindowId window);

// What the X server shows in the desktop rectangle (desktop pixels, whatever Qt's scaling; the part
// outside the screen black); a null picture without X11, for an empty rectangle, or a screen whose
// pixels are not 32 bits of red, green and blue.
QImage readDesktop(const QRect& desktopRect);

// The whole X screen in its own pixels (every monitor); empty without X11.
QRect desktopRect();

// The X server fills the window with the picture (its background) wherever the window shows before
// its client has drawn: as it is mapped, above all under a window manager, whose frame round it is
// black until then. The picture is the window's size in the desktop's pixels. False without X11, for
// a window not made yet, or one whose depth is not the screen's.
bool setBackgroundPicture(WindowId window, const QImage& picture);

// Sends the requests made so far to the X server and waits until it has handled them.
void sync();

// Stacks the window just above another top-level window (beneath every other). Under a window
// manager (the windows framed by it) the manager restacks them: the window goes to the bottom of its
// layer, then the other beneath it.
void stackJustAbove(WindowId window, WindowId below);

}  // namespace platform::x11
