#pragma once
#include <QRect>

class QWidget;

// Where the operator's main window stands: where it was left at the last run (kept in
// kx_open.ini, [BOARD] "Main Window", in the window's own pixels), and never over the stadium's
// board rectangle, which lies on the same desktop.
namespace MainWindowPlace {

// The place to start at: the kept one while it still lies on a screen and off the board
// rectangle, else the normal placement; a place over the board moves into the part of the desktop
// beside the board with the most room.
QRect atStart(const QRect& normal);

// A window's rectangle moved into the part of the desktop the board leaves free beside, above or
// below it (the largest that holds it whole), at that part's bottom right corner as the normal
// placement stands in its screen; as it is when it does not lie over the board, or when no part
// holds it (the boards then stand above it). All in Qt's pixels.
QRect besideBoard(const QRect& window, const QRect& board, const QRect& desktop);

// The operator's part of the desktop for a window standing at window (Qt's pixels): the work area
// of its screen less the board rectangle, where the main window's placements (maximised, docked,
// normal) stand, so none of them covers the board; another screen's where the board leaves that
// one no room (platform::operatorArea).
QRect operatorArea(const QRect& window);

// Keeps the window's place from now on: a second after it was last moved or sized, and when it
// is hidden at the end.
void keepPlaceOf(QWidget* window);

}  // namespace MainWindowPlace
