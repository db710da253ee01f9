// The frame of the main windows without a frame of the system's: a press that moves the pointer
// less than the drag distance is a click and leaves the window where and as large as it was; from
// the drag distance on, the window follows the pointer from the place that was pressed (a move on
// the drag area, a size on a corner grip).
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/WindowFrame.h"
#include "platform/WindowDragArea.h"

namespace {

std::string text(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(WindowFrameTest, MovesAndSizesStartAtTheDragDistance) {
  QWidget window;
  window.setGeometry(200, 150, 400, 300);
  auto* area = new QWidget(&window);
  area->setGeometry(0, 0, 400, 30);
  auto* grip = new QWidget(&window);
  grip->setGeometry(380, 280, 20, 20);
  WindowFrame frame(&window, QSize(100, 80), "Kexora 6");
  frame.addMoveArea(area);
  frame.addGrip(grip, Qt::BottomEdge | Qt::RightEdge);
  window.show();
  const struct {
    QWidget* widget;
    QRect (*after)(QRect, QPoint);  // the window's geometry once the pointer moved by d
  } handles[] = {
      {area, [](QRect r, QPoint d) { return r.translated(d); }},
      {grip, [](QRect r, QPoint d) { return r.adjusted(0, 0, d.x(), d.y()); }},
  };
  const int distance = platform::kWindowDragDistance;
  for (const auto& h : handles) {
    SCOPED_TRACE(h.widget == area ? "drag area" : "corner grip");
    const QPoint at(10, 10);
    // Below the distance, across and down and both together: a click.
    for (const QPoint d : {QPoint(distance - 1, 0), QPoint(0, distance - 1), QPoint(1, distance - 2)}) {
      const QRect before = window.geometry();
      QTest::mousePress(h.widget, Qt::LeftButton, {}, at);
      QTest::mouseMove(h.widget, at + d);
      QTest::mouseRelease(h.widget, Qt::LeftButton, {}, at + d);
      EXPECT_EQ(text(window.geometry()), text(before)) << "moved by " << d.x() << "," << d.y();
    }
    // At the distance the window follows, and goes on following from the place pressed.
    const QRect before = window.geometry();
    const QPoint pressed = h.widget->mapToGlobal(at);
    QTest::mousePress(h.widget, Qt::LeftButton, {}, at);
    QTest::mouseMove(h.widget, at + QPoint(distance, 0));
    EXPECT_EQ(text(window.geometry()), text(h.after(before, QPoint(distance, 0))));
    const QPoint to = h.widget->mapFromGlobal(pressed + QPoint(40, 25));  // the handle moved with the window
    QTest::mouseMove(h.widget, to);
    EXPECT_EQ(text(window.geometry()), text(h.after(before, QPoint(40, 25))));
    QTest::mouseRelease(h.widget, Qt::LeftButton, {}, to);
  }
}

}  // namespace
