#pragma once

// The docked placements of the main window, in twips. The window is on the secondary side when
// its Left is at least the primary screen's width (a monitor right of the primary one). The
// "screen" is the operator's part of the desktop, which starts at X0, Y0: the boards' rectangle
// never lies in it.
namespace Placement {

enum Kind { Normal, BottomStrip, RightColumn, Maximised };

// SW: primary screen width; VW: virtual desktop width (both from X0); WB: bottom edge of the
// primary work area; X0, Y0: the top left corner of the part of the desktop the placements use.
struct Metrics {
  int SW = 0, VW = 0, WB = 0;
  int X0 = 0, Y0 = 0;
};

struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Rect&) const = default;
};

// The smallest size the window keeps, which is also the normal size.
constexpr int kMinWidth = 8325, kMinHeight = 6664, kMargin = 120;

// The rectangle of a placement for a window whose Left is currentLeft.
Rect apply(Kind kind, const Metrics& m, int currentLeft);

// The double-click on the drag area: normal -> bottom strip -> right column -> normal, told
// apart by the exact Left and Top of the bottom strip and the right column.
Kind nextOnDoubleClick(const Rect& current, const Metrics& m);
// The width toggle decides by the width alone, the height toggle by the height alone.
Kind widthToggle(const Rect& current);
Kind heightToggle(const Rect& current);

// A size dragged below the smallest size snaps back to it.
Rect clampToMinimum(Rect r);

}  // namespace Placement
