// The desktop capture tools on a real X server (the executable's own Xvfb): copying a desktop
// rectangle, the aspect fit, the 16-bit rectangle check, picking a window by dragging the icon
// and drawing a rectangle on the overlay, with real pointer and key events (xdotool).
#include <QLineEdit>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/StadiumWindows.h"
#include "platform/capture/CaptureRect.h"
#include "platform/capture/CaptureRegionOverlay.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/WindowPicker.h"
#include "platform/capture/X11Windows.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

using platform::CaptureDisplay;
using platform::ScreenCapture;
using x11test::PatternWindow;

namespace {

QString num(int v) { return QString::number(v); }

// The picker's icon in a window of its own on the desktop (at 100, 560).
platform::WindowPicker* showPickerIn(QWidget& host) {
  host.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
  host.setGeometry(100, 560, 200, 100);
  auto* picker = new platform::WindowPicker(&host);
  picker->move(20, 20);
  host.show();
  return picker;
}

}  // namespace

TEST(CaptureRectTest, SixteenBitValuesAreRoundedHalfToEvenAndRefusedOutsideTheRange) {
  struct Case {
    double in;
    std::optional<int> out;
  } cases[] = {{12, 12},       {12.5, 12},         {13.5, 14},        {-2.5, -2},
               {32767, 32767}, {32767.4, 32767},   {32767.5, std::nullopt}, {32768, std::nullopt},
               {40000, std::nullopt}, {-32768, -32768}, {-32769, std::nullopt}, {NAN, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(platform::toInt16(c.in), c.out) << c.in;

  EXPECT_EQ(platform::captureRect16(10, 20, 300, 200), QRect(20, 10, 300, 200));
  // One value out of range refuses the whole rectangle.
  EXPECT_FALSE(platform::captureRect16(10, 20, 40000, 200).has_value());
}

TEST(CaptureRectTest, AspectFitCoversTheAreaWithoutBarsOrFillsIt) {
  auto near = [](const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01 &&
           std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
  };
  struct Case {
    QSize picture;
    QSizeF area;
    bool keep;
    std::optional<QRectF> out;
  } cases[] = {
      {{400, 300}, {800, 450}, true, QRectF(0, -75, 800, 600)},            // the width fills, top and bottom cut
      {{320, 180}, {640, 480}, true, QRectF(-106.667, 0, 853.333, 480)},   // the height fills
      {{640, 360}, {1280, 720}, true, QRectF(0, 0, 1280, 720)},            // same shape: exactly the area
      {{400, 300}, {800, 450}, false, QRectF(0, 0, 800, 450)},             // fill: stretched
      {{0, 300}, {800, 450}, true, std::nullopt},                          // no picture: the fit stays
      {{400, 300}, {0, 450}, false, std::nullopt},                         // no area
  };
  for (const auto& c : cases) {
    const auto r = platform::aspectFit(c.picture, c.area, c.keep);
    ASSERT_EQ(r.has_value(), c.out.has_value()) << c.picture.width() << "x" << c.picture.height();
    if (r) EXPECT_TRUE(near(*r, *c.out)) << r->x() << "," << r->y() << " " << r->width() << "x" << r->height();
  }
}

TEST(ScreenCaptureX11Test, ACapturedRectangleHoldsTheWindowUnderIt) {
  KX_REQUIRE_X11();
  const QRect place(300, 200, 320, 240);
  PatternWindow w(place);
  ASSERT_TRUE(x11test::showAndWaitDrawn(w));

  // A rectangle over the window's right half: green above, yellow below.
  const QRect half(place.x() + 160, place.y(), 160, 240);
  const QImage frame = ScreenCapture::grabDesktop(half);
  ASSERT_EQ(frame.size(), half.size());
  EXPECT_TRUE(x11test::near(frame.pixelColor(80, 60), PatternWindow::quadrantColour(1)));
  EXPECT_TRUE(x11test::near(frame.pixelColor(80, 180), PatternWindow::quadrantColour(3)));

  // A rectangle partly off the desktop: the part outside is black, the part inside is copied.
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  const QRect offEdge(desktop.right() - 99, 0, 200, 50);
  const QImage edge = ScreenCapture::grabDesktop(offEdge);
  ASSERT_EQ(edge.size(), offEdge.size());
  EXPECT_EQ(edge.pixelColor(150, 25), QColor(Qt::black));
  EXPECT_TRUE(ScreenCapture::grabDesktop(QRect(0, 0, 0, 10)).isNull());
}

TEST(ScreenCaptureX11Test, TheCaptureRunsEvery40MsAndFollowsANewRectangleAtTheNextTick) {
  KX_REQUIRE_X11();
  const QRect place(100, 100, 200, 200);
  PatternWindow w(place);
  ASSERT_TRUE(x11test::showAndWaitDrawn(w));

  QRect source(100, 100, 100, 100);  // the red quadrant
  ScreenCapture capture([&] { return source; });
  CaptureDisplay display;
  display.resize(50, 50);
  capture.setDisplay(&display);
  EXPECT_EQ(capture.interval(), 40);
  capture.start();
  ASSERT_TRUE(waitUntil([&] { return capture.frames() >= 3; }, 5000));
  EXPECT_TRUE(x11test::near(display.frame().pixelColor(50, 50), PatternWindow::quadrantColour(0)));

  source = QRect(200, 200, 100, 100);  // the yellow quadrant, from the next tick on
  ASSERT_TRUE(waitUntil([&] { return x11test::near(display.frame().pixelColor(50, 50), PatternWindow::quadrantColour(3)); }, 5000));
  capture.stop();
  EXPECT_FALSE(capture.isActive());
}

TEST(WindowPickerX11Test, DraggingTheIconOverTwoWindowsTakesTheLastOnesRectangle) {
  KX_REQUIRE_X11();
  PatternWindow a(QRect(700, 100, 300, 200)), b(QRect(1100, 400, 250, 150));
  ASSERT_TRUE(x11test::showAndWaitDrawn(a));
  ASSERT_TRUE(x11test::showAndWaitDrawn(b));
  QWidget host;
  platform::WindowPicker* picker = showPickerIn(host);
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(120, 580)) == host.winId(); }));
  QSignalSpy picked(picker, &platform::WindowPicker::picked), cancelled(picker, &platform::WindowPicker::cancelled);
  const QPoint icon = picker->mapToGlobal(picker->rect().center());

  // Across a and b, released over b.
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "mousedown", "1"}));
  ASSERT_TRUE(waitUntil([&] { return picker->dragging(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "800", "200"}));
  ASSERT_TRUE(waitUntil([&] { return picker->framedWindow() == a.winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "1200", "450"}));
  ASSERT_TRUE(waitUntil([&] { return picker->framedWindow() == b.winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mouseup", "1"}));
  ASSERT_TRUE(waitUntil([&] { return picked.count() == 1; }));
  EXPECT_EQ(picked.at(0).at(0).toRect(), QRect(1100, 400, 250, 150));
  EXPECT_EQ(picker->framedWindow(), 0u);  // the next drag starts with no frame
  // No frame is left on b: its pixels are its own again.
  EXPECT_TRUE(x11test::near(ScreenCapture::grabDesktop(QRect(1100, 400, 1, 1)).pixelColor(0, 0),
                            PatternWindow::quadrantColour(0)));

  // A second pick, over a.
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "mousedown", "1"}));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "900", "250"}));
  ASSERT_TRUE(waitUntil([&] { return picker->framedWindow() == a.winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mouseup", "1"}));
  ASSERT_TRUE(waitUntil([&] { return picked.count() == 2; }));
  EXPECT_EQ(picked.at(1).at(0).toRect(), QRect(700, 100, 300, 200));

  // Press and release on the icon without moving, and a drag that comes back to the icon:
  // both cancel.
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "click", "1"}));
  ASSERT_TRUE(waitUntil([&] { return cancelled.count() == 1; }));
  ASSERT_TRUE(x11test::xdotool({"mousedown", "1", "mousemove", "800", "200"}));
  ASSERT_TRUE(waitUntil([&] { return picker->framedWindow() == a.winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "mouseup", "1"}));
  ASSERT_TRUE(waitUntil([&] { return cancelled.count() == 2; }));
  EXPECT_EQ(picked.count(), 2);
}

TEST(CaptureRegionOverlayX11Test, ADraggedRectangleIsReportedInDesktopPixelsAndTheOverlayCoversTheDesktop) {
  KX_REQUIRE_X11();
  QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
  QSignalSpy drawn(overlay.data(), &platform::CaptureRegionOverlay::drawn);
  overlay->open(QRect(10, 10, 100, 100));
  // Every monitor, whichever is the primary one.
  QRect all;
  for (QScreen* s : QGuiApplication::screens()) all |= s->geometry();
  EXPECT_EQ(overlay->geometry(), all);
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));

  // From the bottom right corner to the top left one: the same rectangle as the other way.
  ASSERT_TRUE(x11test::xdotool({"mousemove", "700", "450", "mousedown", "1", "mousemove", "600", "400",
                                "mousemove", "400", "300", "mouseup", "1"}));
  ASSERT_TRUE(waitUntil([&] { return drawn.count() == 1; }));
  EXPECT_EQ(drawn.at(0).at(0).toRect(), QRect(400, 300, 300, 150));
  ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); })) << "the overlay closes itself";
}

// The rectangle being dragged is drawn, like the veil and the current rectangle, at the
// overlay's opacity: the desktop stays visible through its red border.
TEST(CaptureRegionOverlayX11Test, TheDraggedRectangleIsDrawnAtTheOverlaysOpacity) {
  KX_REQUIRE_X11();
  QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
  overlay->open(std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
  const QPoint onBorder(302, 350);  // on the left border of the rectangle dragged below
  const QColor veil = overlay->grab().toImage().pixelColor(overlay->mapFromGlobal(onBorder));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "300", "300", "mousedown", "1", "mousemove", "500", "400"}));
  ASSERT_TRUE(waitUntil([&] { return overlay->dragged().width() == 200; }));
  const QColor border = overlay->grab().toImage().pixelColor(overlay->mapFromGlobal(onBorder));
  // Red of alpha a over the veil: red = a + veil * (255 - a) / 255, green = veil * (255 - a) / 255.
  const int a = platform::CaptureRegionOverlay::kOpacity;
  EXPECT_NEAR(border.red(), a + veil.red() * (255 - a) / 255.0, 2);
  EXPECT_NEAR(border.green(), veil.green() * (255 - a) / 255.0, 2);
  x11test::xdotool({"key", "Escape"});
  x11test::xdotool({"mouseup", "1"});
  ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); }));
}

TEST(CaptureRegionOverlayX11Test, RightButtonAKeyOrATinyRectangleCancel) {
  KX_REQUIRE_X11();
  const QList<QStringList> ways = {
      {"mousemove", "300", "300", "mousedown", "1", "mousemove", "500", "500", "mousedown", "3"},  // right button mid-drag
      {"key", "Return"},
      {"mousemove", "300", "300", "mousedown", "1", "mousemove", "301", "400", "mouseup", "1"},  // 1 pixel wide
  };
  for (const auto& way : ways) {
    QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
    QSignalSpy drawn(overlay.data(), &platform::CaptureRegionOverlay::drawn),
        cancelled(overlay.data(), &platform::CaptureRegionOverlay::cancelled);
    overlay->open(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(50, 50)) == overlay->winId(); }));
    ASSERT_TRUE(x11test::xdotool(way));
    ASSERT_TRUE(waitUntil([&] { return cancelled.count() == 1; })) << way.join(' ').toStdString();
    EXPECT_EQ(drawn.count(), 0);
    x11test::xdotool({"mouseup", "3"});
    x11test::xdotool({"mouseup", "1"});
    ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); }));
  }
}

// A window of the program shown while the overlay is open (a board window the phone brings up
// during the drag) goes beneath it: the overlay stays on top until it closes.
TEST(CaptureRegionOverlayX11Test, AWindowShownWhileItIsOpenGoesBeneathIt) {
  KX_REQUIRE_X11();
  QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
  overlay->open(std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
  QWidget board;
  board.setGeometry(400, 400, 200, 200);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.windowHandle() && board.windowHandle()->isExposed(); }));
  EXPECT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
  ASSERT_TRUE(x11test::xdotool({"key", "Escape"}));
  ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); }));
}

// The overlay takes the keyboard while it is open (any key cancels); once it closes, the window
// that had the keyboard has it again, and what the operator types goes on there.
TEST(CaptureRegionOverlayX11Test, TheKeyboardGoesBackToTheWindowThatHadIt) {
  KX_REQUIRE_X11();
  QLineEdit operatorWindow;
  operatorWindow.setGeometry(100, 100, 300, 40);
  operatorWindow.show();
  operatorWindow.activateWindow();
  ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == operatorWindow.windowHandle(); }));
  for (const QStringList& way : {QStringList{"key", "Escape"}, QStringList{"mousemove", "300", "300", "mousedown", "1",
                                                                          "mousemove", "500", "500", "mouseup", "1"}}) {
    QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
    overlay->open(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == overlay->windowHandle(); }));
    ASSERT_TRUE(x11test::xdotool(way));
    ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); }));
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == operatorWindow.windowHandle(); }))
        << way.join(' ').toStdString();
  }
  ASSERT_TRUE(x11test::xdotool({"type", "ok"}));
  EXPECT_TRUE(waitUntil([&] { return operatorWindow.text() == "ok"; })) << operatorWindow.text().toStdString();
}

// A board on the stadium screen (a window the program marks as the stadium's) at the desktop's top
// left corner: the picker's frame round the whole desktop and the overlay that darkens it leave
// the board's pixels as the board draws them, so the crowd sees neither.
TEST(StadiumX11Test, ThePickersFrameAndTheOverlayLeaveTheBoardAlone) {
  KX_REQUIRE_X11();
  const QColor colour(200, 0, 0);
  QWidget board(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  platform::markStadiumWindow(&board);
  board.setAutoFillBackground(true);
  QPalette pal = board.palette();
  pal.setColor(QPalette::Window, colour);
  board.setPalette(pal);
  board.setGeometry(0, 0, 320, 180);
  board.show();
  const auto corner = [] { return ScreenCapture::grabDesktop(QRect(2, 2, 1, 1)).pixelColor(0, 0); };
  ASSERT_TRUE(waitUntil([&] { return x11test::near(corner(), colour); }));

  // The picker dragged over the bare desktop frames the root window, along the desktop's edges.
  QWidget host;
  platform::WindowPicker* picker = showPickerIn(host);
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(120, 580)) == host.winId(); }));
  const QPoint icon = picker->mapToGlobal(picker->rect().center());
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  const QPoint bare(desktop.width() - 200, desktop.height() / 2);
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "mousedown", "1"}));
  ASSERT_TRUE(waitUntil([&] { return picker->dragging(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(bare.x()), num(bare.y())}));
  ASSERT_TRUE(waitUntil([&] { return picker->framedWindow() != 0 && picker->framedWindow() != host.winId(); }));
  platform::x11::sync();
  // The frame is drawn where the desktop shows, and not on the board.
  const QColor edge = ScreenCapture::grabDesktop(QRect(desktop.width() - 2, desktop.height() / 2, 1, 1)).pixelColor(0, 0);
  EXPECT_TRUE(x11test::near(corner(), colour)) << corner().name().toStdString() << " (the frame: " << edge.name().toStdString() << ")";
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "mouseup", "1"}));

  // The overlay over every window but the board.
  QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
  overlay->open(std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
  EXPECT_TRUE(x11test::near(corner(), colour)) << corner().name().toStdString();
  x11test::xdotool({"key", "Escape"});
  ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); }));
}

// Where a box of the program goes when it would open over the boards: the nearest place beside
// them that holds it whole, on whichever screen, else where it was.
TEST(StadiumTest, AWindowOverTheBoardsMovesBesideThemWhereTheDesktopHasRoom) {
  const QRect room(0, 0, 3840, 1080);
  const QList<QRect> board{QRect(1920, 0, 1920, 1080)};
  struct Case {
    QRect window, expected;
  } cases[] = {
      {QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},     // beside it already
      {QRect(1800, 400, 400, 200), QRect(1512, 400, 400, 200)},   // across its edge: left of it
      {QRect(3000, 900, 400, 300), QRect(1512, 780, 400, 300)},   // inside it, and below the room
      {QRect(1000, 100, 2000, 300), QRect(1000, 100, 2000, 300)}, // wider than the room beside it
  };
  for (const Case& c : cases) EXPECT_EQ(platform::offTheStadium(c.window, board, {room}), c.expected) << c.window.x();
  // A board below the operator's part: a box over it goes above it.
  EXPECT_EQ(platform::offTheStadium(QRect(500, 700, 400, 300), {QRect(0, 600, 3840, 480)}, {room}),
            QRect(500, 292, 400, 300));
  // One screen the board covers whole: nowhere beside it.
  EXPECT_EQ(platform::offTheStadium(QRect(10, 10, 400, 300), {room}, {room}), QRect(10, 10, 400, 300));

  // Room on two sides of a board, the most on its left (a tall board) or above it (a wide one): each
  // box goes to the side nearest to it, whichever side comes first or is largest.
  const QRect tall(1400, 100, 1200, 800), wide(200, 300, 3500, 500);
  const struct {
    const char* side;
    QRect board, window, expected;
  } nearest[] = {
      {"left", tall, QRect(1450, 450, 400, 200), QRect(992, 450, 400, 200)},
      {"right", tall, QRect(2150, 450, 400, 200), QRect(2608, 450, 400, 200)},
      {"above", wide, QRect(1000, 350, 400, 200), QRect(1000, 92, 400, 200)},
      {"below", wide, QRect(1000, 560, 400, 200), QRect(1000, 808, 400, 200)},
  };
  for (const auto& c : nearest) EXPECT_EQ(platform::offTheStadium(c.window, {c.board}, {room}), c.expected) << c.side;
  // Two screens, the board filling the second: a box over it goes to the first, at its near edge.
  EXPECT_EQ(platform::offTheStadium(QRect(2000, 500, 400, 300), board, {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}),
            QRect(1512, 500, 400, 300));
}
