#pragma once
#include <QRect>
#include <QWidget>
#include <QtGlobal>
#include "platform/Twips.h"

// The main windows of both programs place themselves in twips, 15 to the pixel, on rectangles of
// Left, Top, Width and Height.
namespace WindowTwips {

using Twips::kTwips;  // twips per pixel

// The window's geometry in twips.
template <class Rect>
Rect geometry(const QWidget* window) {
  const QRect g = window->geometry();
  return {g.x() * kTwips, g.y() * kTwips, g.width() * kTwips, g.height() * kTwips};
}

// Sets the window's geometry from twips, each value rounded to the nearest pixel.
template <class Rect>
void setGeometry(QWidget* window, const Rect& r) {
  const auto px = [](int twips) { return qRound(twips / double(kTwips)); };
  window->setGeometry(px(r.Left), px(r.Top), px(r.Width), px(r.Height));
}

// The primary screen's width and the bottom of its work area, in twips. False, and both left
// as they are, when there is no screen.
bool primaryScreen(int& width, int& workBottom);

// The width of the desktop all monitors make up, in pixels; 0 when there is no screen.
int virtualScreenWidth();

}  // namespace WindowTwips
