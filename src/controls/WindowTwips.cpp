/*
 * Reads the primary screen afresh from Qt on each call, so no size is cached.
 */
#include "controls/WindowTwips.h"

#include <QGuiApplication>
#include <QScreen>

namespace WindowTwips {

bool primaryScreen(int& width, int& workBottom) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  width = screen->geometry().width() * kTwips;
  const QRect work = screen->availableGeometry();
  // The work area may start below the screen's top: y 30 and height 1000 give 1030 * 15 = 15450.
  workBottom = (work.y() + work.height()) * kTwips;
  return true;
}

int virtualScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualGeometry().width() : 0;
}

}  // namespace WindowTwips
