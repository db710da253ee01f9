#pragma once
#include <QList>

class QWidget;

// A row of controls (flat buttons, small pictures) laid out left to right in a strip, as the
// panels' bottom bars and button columns are. Each control keeps its designed width while the
// whole row fits; where it does not, the flat buttons narrow towards their captions, and what
// still does not fit wraps onto further rows (Wrap) or narrows further, the buttons drawing
// their captions smaller (Shrink). So every control stays whole and reachable at any width.
namespace ButtonRow {

enum Overflow { Wrap, Shrink };

struct Spacing {
  int left = 8;    // the first control's left edge
  int top = 8;     // the first row's top
  int gap = 6;     // between two controls of a row
  int rowGap = 6;  // between two rows
};

// Lays out the controls (designed: each one's designed width) between spacing.left and right,
// a hidden one in its place too, so that it stands right when shown; a row is as high as its
// highest control, and a lower one stands centred in it. Returns the bottom of the last row.
int layOut(const QList<QWidget*>& controls, const QList<int>& designed, int right, const Spacing& spacing,
           Overflow overflow);

}  // namespace ButtonRow
