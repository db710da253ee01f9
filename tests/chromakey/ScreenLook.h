#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <algorithm>

#include "platform/capture/ScreenCapture.h"
#include "support/x11/X11TestTools.h"

// What the stadium screen shows over a desktop rectangle, read back from the X server as the
// colours of a grid of points (the middles of across x down cells).
namespace screenlook {

using Look = QList<QColor>;

inline Look lookAt(const QImage& shot, int across, int down) {
  Look look;
  if (shot.isNull()) return look;
  for (int y = 0; y < down; ++y)
    for (int x = 0; x < across; ++x)
      look << shot.pixelColor((2 * x + 1) * shot.width() / (2 * across), (2 * y + 1) * shot.height() / (2 * down));
  return look;
}

inline Look lookNow(const QRect& area, int across, int down) {
  return lookAt(platform::ScreenCapture::grabDesktop(area), across, down);
}

inline bool same(const Look& a, const Look& b) {
  if (a.isEmpty() || a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (!x11test::near(a[i], b[i], 40)) return false;
  return true;
}

// The points of the look that show the colour.
inline int count(const Look& look, const QColor& colour) {
  return int(std::count_if(look.begin(), look.end(), [&](const QColor& c) { return x11test::near(c, colour, 40); }));
}

inline bool all(const Look& look, const QColor& colour) { return !look.isEmpty() && count(look, colour) == look.size(); }

}  // namespace screenlook
