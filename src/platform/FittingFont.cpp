/*
 * Shrinks a copy of the font in steps until fits accepts the text or the floor size is reached.
 */
#include "platform/FittingFont.h"

#include <QFontMetrics>
#include <algorithm>
#include <climits>

namespace {

bool fits(const QFont& font, const QString& text, int width, int height) {
  const QFontMetrics m(font);
  if (m.size(0, text).width() <= width) return true;
  if (height <= 0) return false;
  const QRect wrapped = m.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, text);
  return wrapped.width() <= width && wrapped.height() <= height;
}

}  // namespace

QFont fittingFont(const QFont& font, const QString& text, int width, int height) {
  QFont f = font;
  if (width <= 0 || text.isEmpty()) return f;
  const bool points = f.pointSizeF() > 0;
  double size = points ? f.pointSizeF() : f.pixelSize();
  const double least = points ? 6.0 : 8.0;
  // A font already at or below the floor is returned at its own size, even when the text does not
  // fit.
  while (!fits(f, text, width, height) && size > least) {
    // The clamp lands on the floor itself: 6.3 points goes to 6.0, not 5.8.
    size = std::max(least, size - (points ? 0.5 : 1.0));
    if (points)
      f.setPointSizeF(size);
    else
      f.setPixelSize(int(size));
  }
  return f;
}
