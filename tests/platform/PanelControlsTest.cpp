/*
 * Drives the flat panel controls, the picture widgets, the window drag area and the colour
 * conversion through setters and simulated mouse input. Each test builds its own widgets and reads
 * the result back from getters, signal spies, rendered pixels or the window's position. Spy counts
 * add up within a test, so its steps depend on their order. The override cursor belongs to the
 * whole application, so a drag that left one set would carry over into later tests.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "platform/WinColor.h"
#include "platform/WindowDragArea.h"

TEST(WinColor, NumbersAreRedInTheLowByte) {
  EXPECT_EQ(WinColor::toQColor(210), QColor(210, 0, 0));
  // 2263842 is 0x228B22, giving 34, 139, 34. Red and blue are equal here, so the byte order is
  // proved by 210, which must come out as pure red.
  EXPECT_EQ(WinColor::toQColor(2263842), QColor(34, 139, 34));
  EXPECT_EQ(WinColor::toQColor(0xFF00FF), QColor(255, 0, 255));
  EXPECT_EQ(WinColor::fromQColor(QColor(34, 139, 34)), 2263842);
  EXPECT_TRUE(WinColor::toQColor(WinColor::SysWindowBackground).isValid());
}

TEST(PanelControls, CheckBoxValuesAndClicks) {
  FlatCheckBox c("Add to Events");
  QSignalSpy clicks(&c, &FlatCheckBox::Click);
  // Setting the value by code raises Click too, once per call here. Each later value differs from
  // the one before it.
  for (int v : {1, 2, 0}) {
    c.setValue(v);
    EXPECT_EQ(c.Value(), v);
  }
  EXPECT_EQ(clicks.count(), 3);
  // The operator toggles between clear and ticked; grey is for code only.
  c.setValue(2);
  // From grey, 2, the first click goes to 1 and the next to 0, so clicking does not cycle back to
  // 2.
  c.click();
  EXPECT_EQ(c.Value(), 1);
  c.click();
  EXPECT_EQ(c.Value(), 0);
}

TEST(PanelControls, RadioSetByCodeRunsItsHandlerComboPickOnlyByTheOperator) {
  FlatRadioButton r("H:");
  QSignalSpy radio(&r, &FlatRadioButton::Click);
  r.setValue(true);
  EXPECT_TRUE(r.Value());
  EXPECT_EQ(radio.count(), 1);
  // Clearing the button raises no Click, so the count stays at 1.
  r.setValue(false);
  EXPECT_EQ(radio.count(), 1);

  FlatComboBox c;
  c.addItems({"left", "right", "up"});
  QSignalSpy picks(&c, &FlatComboBox::Click);
  c.setListIndex(2);
  c.setCurrentText("left");
  EXPECT_EQ(picks.count(), 0);
  emit c.activated(1);  // what the popup raises on the operator's pick
  EXPECT_EQ(picks.count(), 1);
}

TEST(PanelControls, ImageControlLoadsFitsAndFades) {
  QTemporaryDir dir;
  QImage img(40, 20, QImage::Format_ARGB32);
  img.fill(QColor(255, 0, 0, 255));
  ASSERT_TRUE(img.save(dir.filePath("wide.png")));

  ImageControl c;
  c.resize(40, 40);
  EXPECT_FALSE(c.LoadImage(dir.filePath("missing.png")));
  ASSERT_TRUE(c.LoadImage(dir.filePath("wide.png")));
  EXPECT_EQ(c.FileName(), dir.filePath("wide.png"));

  auto render = [&c] {
    // Starting from a transparent image, and drawing without the window background, leaves only
    // the control's own paint in the alpha checks.
    QImage out(40, 40, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    c.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
  };
  // The 40x20 picture keeps its size in the 40x40 control and covers rows 10 to 29, so row 2 is
  // clear and row 20 is red.
  QImage fitted = render();  // fitted: a band in the middle, clear above
  EXPECT_EQ(qAlpha(fitted.pixel(20, 2)), 0);
  EXPECT_EQ(fitted.pixelColor(20, 20), QColor(255, 0, 0));
  c.setStretch(true);
  EXPECT_EQ(render().pixelColor(20, 2), QColor(255, 0, 0));
  c.setOpacity(50);
  // Half of 255 is 127.5, so the tolerance allows for rounding.
  EXPECT_NEAR(qAlpha(render().pixel(20, 20)), 128, 2);
  c.setOpacity(0);
  EXPECT_EQ(qAlpha(render().pixel(20, 20)), 0);

  QSignalSpy clicks(&c, &ImageControl::Click);
  QTest::mouseClick(&c, Qt::LeftButton);
  QTest::mouseClick(&c, Qt::RightButton);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(PanelControls, DragAreaMovesItsWindowAndPutsThePointerBack) {
  QWidget window;
  window.setGeometry(100, 100, 300, 200);
  auto* area = new WindowDragArea(&window);
  area->setGeometry(0, 0, 300, 30);
  window.show();

  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(area->Dragging());

  // Another button restores the pointer too; a window closed mid-drag leaves none behind.
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mousePress(area, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
  // Deleting the child by hand also takes it out of its parent, so the window does not delete it
  // again.
  delete area;
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A press that moves less than the drag distance leaves the window (a click); from the drag
// distance on the window follows the pointer from the place that was pressed.
TEST(PanelControls, DragAreaMovesItsWindowFromTheDragDistanceOn) {
  QWidget window;
  window.setGeometry(100, 100, 300, 200);
  auto* area = new WindowDragArea(&window);
  area->setGeometry(0, 0, 300, 30);
  window.show();
  const QPoint start = window.frameGeometry().topLeft();
  for (int dx : {1, 2, 3}) {
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(area, QPoint(10 + dx, 10));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(10 + dx, 10));
    EXPECT_EQ(window.frameGeometry().topLeft(), start) << dx;
  }
  const QPoint pressed = area->mapToGlobal(QPoint(10, 10));
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
  // Four pixels start the drag, and the window moves by all four, not just by the part beyond the
  // threshold.
  QTest::mouseMove(area, QPoint(14, 10));
  EXPECT_EQ(window.frameGeometry().topLeft(), start + QPoint(4, 0));
  // With the window already 4 to the right, the target in the area's own coordinates is (56, 40),
  // not (60, 40).
  const QPoint to = area->mapFromGlobal(pressed + QPoint(50, 30));  // the area moved with the window
  QTest::mouseMove(area, to);
  EXPECT_EQ(window.frameGeometry().topLeft(), start + QPoint(50, 30));
  QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

TEST(PanelControls, PictureBoxKeepsItsColourNumber) {
  PictureBox p;
  p.setBackColor(33023);
  EXPECT_EQ(p.BackColor(), 33023);
  // 33023 is 0x0080FF: red 255 in the low byte, green 128, blue 0.
  EXPECT_EQ(p.palette().color(QPalette::Window), QColor(255, 128, 0));
}
