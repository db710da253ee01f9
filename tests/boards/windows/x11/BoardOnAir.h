#pragma once
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/modMain.h"
#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"
#include "platform/capture/ScreenCapture.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"

// The board on air, as the scoreboard stands there: one colour at the board rectangle, drawn by
// the X server before it is returned.
inline std::unique_ptr<QWidget> showBoardOnAir(const QRect& board, const QColor& colour) {
  auto w = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  // It stands for a board: the program keeps its other windows off it, and a window manager keeps
  // it in the boards' layer, where a board that comes lowers itself beneath it.
  platform::markStadiumWindow(w.get());
  w->winId();
  platform::skipTaskbar(w.get());
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, colour);
  w->setPalette(pal);
  w->setGeometry(board);
  w->show();
  EXPECT_TRUE(waitUntil([&] {
    const QImage shot = platform::ScreenCapture::grabDesktop(board);
    return !shot.isNull() && x11test::near(shot.pixelColor(shot.width() / 2, shot.height() / 2), colour);
  }, 30000));
  return w;
}

// The board rectangle these tests put the boards at: 480 x 270 at 100,80 of the desktop.
inline const QRect kTestBoard(100, 80, 480, 270);
inline void placeTestBoard() {
  modMain::BoardLeft = kTestBoard.x();
  modMain::BoardTop = kTestBoard.y();
  modMain::BoardWidth = kTestBoard.width();
  modMain::BoardHeight = kTestBoard.height();
}
