#pragma once
#include <QRect>

class QWidget;

// Panels laid out right to left for a language that reads so. Qt mirrors what its layouts place
// and what its styles draw (grids, check boxes, labels' alignment), but not a control the code
// places at a position of its own, as every panel here does. While the application's layout
// direction is right to left, each such control stands mirrored in its parent: the code places it
// by its left edge as ever (the logical place), and it is shown as far from the parent's right
// edge (the place on the screen), again whenever it or its parent changes its size and when the
// direction changes. What is not mirrored:
// - a window (a panel of the main window is a child, a dialog a window of its own) and what lies in
//   a widget whose direction is set left to right (the stadium windows, a field of numbers);
// - a control a layout places, and the parts of Qt's own compound widgets (a grid's scroll bars,
//   a list's button): Qt places them itself;
// - the parts of a widget that places its own (setOwnLayout: a flat button's caption).
// Code that places a control by another one reads the other's logical place (logicalGeometry),
// never its place on the screen.
namespace platform {

// Installs the mirroring once for the whole application (the main program's start).
void mirrorRightToLeft();

// Where the code placed w: its geometry as though the panels ran left to right.
QRect logicalGeometry(const QWidget* w);
inline int logicalX(const QWidget* w) { return logicalGeometry(w).x(); }
// The left edge of w's logical place plus its width plus offset.
int logicalRight(const QWidget* w, int offset = 0);

// w places its children itself: they are never mirrored.
void setOwnLayout(QWidget* w);
// w keeps the place the code gives it on the screen (a strip the code scrolls by hand).
void keepPlace(QWidget* w);
// The logical place that shows w's parent's child at shown on the screen (code that works out a
// place from what Qt draws mirrored, such as a grid's cell).
QRect logicalFor(const QWidget* parent, const QRect& shown);

}  // namespace platform
