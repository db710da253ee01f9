// The player's main window used with the mouse on a real X display without a window manager, as
// the main program's: the program moves, sizes, minimises and maximises the window itself.
#include <QWindow>

#include "PlayerFixture.h"
#include "controls/WindowFrame.h"
#include "platform/ImageControl.h"
#include "platform/WindowStyle.h"
#include "platform/capture/X11Windows.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

QString num(int v) { return QString::number(v); }


bool click(const QWidget* w) {
  const QPoint at = w->mapToGlobal(w->rect().center());
  return x11test::xdotool({"mousemove", num(at.x()), num(at.y()), "click", "1"});
}

// Counts the left button's releases that reach a widget.
class Releases : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count;
    return false;
  }
};

// Where the X server has the window: a window manager tells the program of a move only when it
// ends.
QPoint onScreen(const QWidget* w) { return platform::x11::windowRect(w->winId()).value_or(QRect()).topLeft(); }

class PlayerWindowFrameTest : public PlayerTest {
 protected:
  // The main window, shown and drawn in the middle of the screen, clear of the screen's edges
  // (where a window manager holds a window back).
  MDIMain* startInTheMiddle() {
    MDIMain* m = start();
    m->move(500, 300);
    EXPECT_TRUE(waitUntil([&] { return m->windowHandle() && m->windowHandle()->isExposed() && onScreen(m) == QPoint(500, 300); }))
        << onScreen(m).x() << "," << onScreen(m).y();
    return m;
  }
  // A press on the drag strip at x, the pointer moved right by dx at once, and the release.
  static bool nudge(MDIMain* m, int x, int dx) {
    const QPoint at = m->ai_move->mapToGlobal(QPoint(x, 10));
    return x11test::xdotool({"mousemove", num(at.x()), num(at.y()), "mousedown", "1", "mousemove", num(at.x() + dx),
                             num(at.y()), "mouseup", "1"});
  }
  // A press that moves the pointer less than the drag distance is a click: the window stays;
  // from the drag distance on, the window moves with the pointer from where it was pressed.
  void nudgesBelowTheDragDistanceLeaveTheWindow(MDIMain* m) {
    for (int dx : {1, 2, 3, 4}) {
      SCOPED_TRACE(dx);
      const QPoint before = onScreen(m);
      Releases releases;
      m->ai_move->installEventFilter(&releases);
      // Each press far from the last, so that two of them are no double-click.
      ASSERT_TRUE(nudge(m, 150 + 50 * dx, dx));
      if (dx < 4) {
        ASSERT_TRUE(waitUntil([&] { return releases.count > 0; })) << "the release never came";
        EXPECT_EQ(onScreen(m), before);
      } else {
        EXPECT_TRUE(waitUntil([&] { return onScreen(m) == before + QPoint(4, 0); })) << onScreen(m).x() << "," << onScreen(m).y();
      }
      m->ai_move->removeEventFilter(&releases);
      ASSERT_TRUE(waitUntil([&] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
    }
  }
};

TEST_F(PlayerWindowFrameTest, WithoutAWindowManagerTheProgramMovesSizesMinimisesAndMaximises) {
  KX_REQUIRE_X11();
  ASSERT_FALSE(platform::windowManagerRunning());
  MDIMain* m = start();
  ASSERT_TRUE(waitUntil([&] { return m->windowHandle() && m->windowHandle()->isExposed(); }));

  QRect before = m->geometry();
  ASSERT_TRUE(x11test::drag(m->ai_move->mapToGlobal(QPoint(250, 10)), QPoint(200, -120)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before.translated(200, -120); })) << m->x() << "," << m->y();

  before = m->geometry();
  ASSERT_TRUE(x11test::drag(m->pBottom->mapToGlobal(QPoint(m->pBottom->width() - 30, 3)), QPoint(90, 40)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before.adjusted(0, 0, 90, 40); })) << m->width() << "x" << m->height();

  before = m->geometry();
  ASSERT_TRUE(x11test::drag(m->pWindowTitle->mapToGlobal(QPoint(8, 20)), QPoint(-30, -20)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before.adjusted(-30, -20, 0, 0); }))
      << m->x() << "," << m->y() << " " << m->width() << "x" << m->height();

  // Maximise fills the primary screen's work area; restore puts the window back.
  before = m->geometry();
  ASSERT_TRUE(click(m->ai_title[1]));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == QGuiApplication::primaryScreen()->availableGeometry(); }));
  ASSERT_TRUE(click(m->ai_title[1]));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before; }));

  // Minimise gives way to a tile; a click on it brings the window back.
  ASSERT_TRUE(click(m->ai_title[0]));
  ASSERT_TRUE(waitUntil([&] { return !m->isVisible() && m->frame->restoreTile() && m->frame->restoreTile()->isVisible(); }));
  QWidget* tile = m->frame->restoreTile();
  ASSERT_TRUE(waitUntil([&] { return tile->windowHandle() && tile->windowHandle()->isExposed(); }));
  ASSERT_TRUE(click(tile));
  EXPECT_TRUE(waitUntil([&] { return m->isVisible() && !tile->isVisible(); }));
  EXPECT_EQ(m->geometry(), before);
}

// Under a window manager a double-click on the drag strip takes the next placement every time,
// the first after the start too, and a drag moves the window.
TEST_F(PlayerWindowFrameTest, UnderAWindowManagerEveryDoubleClickPlacesTheWindow) {
  KX_REQUIRE_X11();
  x11test::WindowManager wm;
  ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  MDIMain* m = start();
  for (const char* delay : {"50", "120", "50", "120"}) {
    SCOPED_TRACE(QStringLiteral("%1 ms between the clicks").arg(delay).toStdString());
    ASSERT_TRUE(waitUntil([&] { return m->windowHandle() && m->windowHandle()->isExposed(); }));
    const placement::Rect next = placement::next(m->rectTwips(), m->metrics());
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    const QRect want(px(next.Left), px(next.Top), px(next.Width), px(next.Height));
    const QPoint at = m->ai_move->mapToGlobal(QPoint(250, 10));
    ASSERT_TRUE(x11test::xdotool({"mousemove", num(at.x()), num(at.y()), "click", "--repeat", "2", "--delay", delay, "1"}));
    EXPECT_TRUE(waitUntil([&] { return m->geometry() == want; }))
        << m->geometry().x() << "," << m->geometry().y() << " " << m->width() << "x" << m->height() << " for " << want.x()
        << "," << want.y() << " " << want.width() << "x" << want.height();
  }
  const QRect before = m->geometry();
  ASSERT_TRUE(x11test::dragTakenByWindowManager(m->ai_move, m->ai_move->mapToGlobal(QPoint(250, 10)), QPoint(-150, 60)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry().topLeft() == before.topLeft() + QPoint(-150, 60); }))
      << m->geometry().x() << "," << m->geometry().y();
}

TEST_F(PlayerWindowFrameTest, WithoutAWindowManagerAMoveStartsAtTheDragDistance) {
  KX_REQUIRE_X11();
  ASSERT_FALSE(platform::windowManagerRunning());
  nudgesBelowTheDragDistanceLeaveTheWindow(startInTheMiddle());
}

// Under a window manager the window keeps the place under the pointer that was pressed: the
// manager's move, which takes over at the drag distance, starts where the pointer is by then.
TEST_F(PlayerWindowFrameTest, UnderAWindowManagerTheWindowFollowsThePointerFromThePress) {
  KX_REQUIRE_X11();
  x11test::WindowManager wm;
  ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  MDIMain* m = startInTheMiddle();
  nudgesBelowTheDragDistanceLeaveTheWindow(m);
  for (const QPoint by : {QPoint(-100, 0), QPoint(200, 0), QPoint(-60, 90)}) {
    SCOPED_TRACE(QString("%1,%2").arg(by.x()).arg(by.y()).toStdString());
    const QPoint before = onScreen(m);
    ASSERT_TRUE(x11test::drag(m->ai_move->mapToGlobal(QPoint(250, 10)), by));
    EXPECT_TRUE(waitUntil([&] { return onScreen(m) == before + by; })) << onScreen(m).x() << "," << onScreen(m).y();
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
  }
}

}  // namespace
