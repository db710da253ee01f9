/*
 * Rounds rectangle values and lets them through only within the signed 16-bit range.
 */
#include "platform/capture/CaptureRect.h"

#include <cmath>

namespace platform {

double roundHalfEven(double value) { return std::nearbyint(value); }  // default mode: to nearest, ties to even

std::optional<int> toInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = roundHalfEven(value);
  // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 goes to the even 32768 and
  // gives nothing.
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int>(r);
}

std::optional<QRect> captureRect16(double top, double left, double width, double height) {
  const auto t = toInt16(top), l = toInt16(left), w = toInt16(width), h = toInt16(height);
  if (!t || !l || !w || !h) return std::nullopt;
  // QRect takes left before top.
  return QRect(*l, *t, *w, *h);
}

}  // namespace platform
