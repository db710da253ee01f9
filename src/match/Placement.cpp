#include "match/Placement.h"

namespace Placement {

Rect apply(Kind kind, const Metrics& m, int currentLeft) {
  const bool secondary = currentLeft - m.X0 >= m.SW;
  Rect r;
  switch (kind) {
    case Normal:
      r.Width = kMinWidth;
      r.Height = kMinHeight;
      r.Left = m.X0 + (secondary ? m.VW : m.SW) - r.Width - kMargin;
      r.Top = m.WB - r.Height - kMargin;
      break;
    case BottomStrip:
      r.Width = secondary ? m.VW - m.SW - 2 * kMargin : m.SW - 2 * kMargin;
      r.Height = kMinHeight;
      r.Left = m.X0 + (secondary ? m.SW + kMargin : kMargin);
      r.Top = m.WB - r.Height - kMargin;
      break;
    case RightColumn:
      r.Width = kMinWidth;
      r.Height = m.WB - m.Y0 - 2 * kMargin;
      r.Left = m.X0 + (secondary ? m.VW : m.SW) - r.Width - kMargin;
      r.Top = m.Y0 + kMargin;
      break;
    case Maximised:
      r.Width = secondary ? m.VW - m.SW : m.SW;
      r.Height = m.WB - m.Y0;
      r.Left = m.X0 + (secondary ? m.SW : 0);
      r.Top = m.Y0;
      break;
  }
  return r;
}

Kind nextOnDoubleClick(const Rect& current, const Metrics& m) {
  if (current.Left != m.X0 + m.SW + kMargin && current.Left != m.X0 + kMargin)
    return current.Top != m.Y0 + kMargin ? BottomStrip : Normal;
  return RightColumn;
}

Kind widthToggle(const Rect& current) { return current.Width < 9000 ? BottomStrip : Normal; }
Kind heightToggle(const Rect& current) { return current.Height < 7000 ? RightColumn : Normal; }

Rect clampToMinimum(Rect r) {
  if (r.Width < kMinWidth) r.Width = kMinWidth;
  if (r.Height < kMinHeight) r.Height = kMinHeight;
  return r;
}

}  // namespace Placement
