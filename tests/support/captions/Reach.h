#pragma once
#include <QStringList>

class QWidget;

// Whether the operator can see and reach every control a window shows: each control lies inside
// the window and inside every panel that holds it (a panel clips what sticks out of it), and no
// two controls overlap, except a control laid wholly on another that leaves its caption free (a
// count badge in the corner of its tab, a back arrow at the end of a title). Controls beneath a
// panel stacked over them (the panels of the other tabs) are not shown and not checked. A control
// is a flat button, label, check or radio button, edit, combo box, grid or picture; the widgets
// that hold them are panels. Each problem comes as one line of text, empty when there is none.
#include <QList>
#include <QRect>

namespace reach {

QStringList problems(QWidget* window);

// The controls the window shows that no panel stacked over them hides, in the order of the
// widget tree.
QList<const QWidget*> shownControls(QWidget* window);
// Where a control's caption is drawn in the window's coordinates (the whole control where it
// has none or it wraps).
QRect captionRect(const QWidget* control, const QWidget* window);
// Whether a panel stacked over w or over one of the widgets that hold it hides it.
bool beneathAnother(const QWidget* w, const QWidget* window);

}  // namespace reach
