#pragma once
#include <QList>
#include <QRect>

class QWidget;

// The windows that stand on the stadium screen (the boards, the media window, the capture window)
// and the rule that keeps the program's other windows off them: the crowd sees only boards.
namespace platform {

// Counts w as a stadium window from now on (call it before the window is first shown). Every other
// top-level window of the program is then kept off the stadium's rectangles where the desktop has
// room for it elsewhere: a box, notice, panel or picker that opens or moves onto a board is moved
// beside the boards before it is mapped; and when one of the program's windows (the main window
// the operator dragged there included) is shown or activated over a board, the stadium windows are
// raised back above it, in the order they stood. A window with no room beside the boards (one
// screen that the board covers whole) stays where the operator sees it.
void markStadiumWindow(QWidget* w);

bool isStadiumWindow(const QWidget* w);

// A window that stands above the stadium windows on purpose (the capture-rectangle overlay, which
// keeps itself off the boards' rectangles by its shape): it is neither moved nor covered.
void markAboveStadium(QWidget* w);

// The rectangles of the stadium windows that are shown, in Qt's pixels.
QList<QRect> stadiumRects();
// The same in the desktop's pixels, as the X server has them.
QList<QRect> stadiumDesktopRects();

// The work areas of the screens, in Qt's pixels, the primary screen's first.
QList<QRect> workAreas();

// Where a window of rectangle r (Qt's pixels, frame included) stands off the stadium: r when it
// covers no stadium rectangle; else r moved into the nearest part of a room (a screen's work area)
// beside the rectangles that holds it whole, keeping margin from their edges; r when no part
// holds it.
QRect offTheStadium(const QRect& r, const QList<QRect>& stadium, const QList<QRect>& rooms, int margin = 8);

// Where the operator's own windows belong (a main window maximised or put in its place, the start's
// window): of the rooms (the screens' work areas), the one that holds near first, less the boards'
// rectangle: its largest part beside them that holds a window of size least; another room's where
// that one has none; near's room whole (or the first) where the boards leave no room anywhere.
QRect operatorArea(const QList<QRect>& rooms, const QRect& boards, const QPoint& near, const QSize& least);
// The same from the primary screen, for a board rectangle in the desktop's pixels: where the
// program's own windows stand while it starts (the start's window, its boxes before the main window).
QRect operatorAreaFromPrimary(const QRect& boardDesktopPixels, const QSize& least);

}  // namespace platform
