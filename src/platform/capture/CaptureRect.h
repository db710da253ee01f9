#pragma once
#include <QRect>
#include <optional>

// The capture rectangles are kept as four signed 16-bit numbers (top, left, width, height in
// desktop pixels). A value typed, drawn or picked goes through these checks before it replaces
// the rectangle in use.
namespace platform {

// The nearest whole number, a half to the even neighbour (12.5 gives 12, 13.5 gives 14).
double roundHalfEven(double value);

// The value rounded as above when it fits a signed 16-bit number (-32768..32767), else nothing.
std::optional<int> toInt16(double value);

// The four values (top, left, width, height) as a rectangle when every one of them fits a
// signed 16-bit number, else nothing: a rectangle is taken whole or not at all.
std::optional<QRect> captureRect16(double top, double left, double width, double height);

}  // namespace platform
