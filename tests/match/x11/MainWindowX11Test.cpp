// The main window's frame used with the mouse on a real X display, through the X server as an
// operator's pointer: the drag area, the two grips and the minimise button, without a window
// manager (the program moves, sizes and minimises the window itself) and under one (the double-
// click on the drag area docks the window every time, the first time too).
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "controls/WindowFrame.h"
#include "match/MDIMain.h"
#include "platform/ImageControl.h"
#include "platform/WindowStyle.h"
#include "support/MainWindowFixture.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

QString num(int v) { return QString::number(v); }


bool click(const QPoint& at) { return x11test::xdotool({"mousemove", num(at.x()), num(at.y()), "click", "1"}); }

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// A placement's rectangle in pixels, as the window takes it.
QRect pixels(const Placement::Rect& r) {
  const auto px = [](int twips) { return qRound(twips / 15.0); };
  return QRect(px(r.Left), px(r.Top), px(r.Width), px(r.Height));
}

}  // namespace

class MainWindowX11Test : public MainWindowTest {
 protected:
  // The window in the normal placement, on the screen and drawn.
  MDIMain* placedNormal() {
    MDIMain* m = MDIMain::get();
    m->setWindowFlag(Qt::FramelessWindowHint, true);  // as the start removes the frame
    m->show();
    m->applyPlacement(Placement::Normal);
    const QRect want = pixels(Placement::apply(Placement::Normal, m->metrics(), 0));
    EXPECT_TRUE(waitUntil([&] { return m->geometry() == want && m->windowHandle() && m->windowHandle()->isExposed(); }))
        << "at " << m->x() << "," << m->y() << " " << m->width() << "x" << m->height() << " exposed "
        << (m->windowHandle() && m->windowHandle()->isExposed());
    return m;
  }
  // A point on the drag area clear of the product name.
  static QPoint onDragArea(MDIMain* m) { return m->ai_move->mapToGlobal(QPoint(200, 8)); }
};

TEST_F(MainWindowX11Test, WithoutAWindowManagerTheProgramMovesSizesAndMinimisesTheWindow) {
  KX_REQUIRE_X11();
  ASSERT_FALSE(platform::windowManagerRunning());
  MDIMain* m = placedNormal();
  const QSize smallest(MDIMain::kWidthTwips / 15, MDIMain::kHeightTwips / 15);

  // The drag area: the window follows the pointer.
  QRect before = m->geometry();
  ASSERT_TRUE(x11test::drag(onDragArea(m), QPoint(-300, -200)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before.translated(-300, -200); }))
      << "at " << m->x() << "," << m->y();

  // The bottom grip: the bottom right corner follows, the top left stays.
  before = m->geometry();
  ASSERT_TRUE(x11test::drag(m->pBottom->mapToGlobal(QPoint(m->pBottom->width() - 30, 3)), QPoint(120, 60)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before.adjusted(0, 0, 120, 60); }))
      << m->width() << "x" << m->height();

  // The title strip's left margin: the top left corner follows, the bottom right stays.
  before = m->geometry();
  ASSERT_TRUE(x11test::drag(m->pWindowTitle->mapToGlobal(QPoint(6, 20)), QPoint(-40, -30)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == before.adjusted(-40, -30, 0, 0); }))
      << m->x() << "," << m->y() << " " << m->width() << "x" << m->height();

  // Dragged smaller than the smallest size, the window stops at it.
  before = m->geometry();
  ASSERT_TRUE(x11test::drag(m->pBottom->mapToGlobal(QPoint(m->pBottom->width() - 30, 3)), QPoint(-600, -500)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == QRect(before.topLeft(), smallest); }))
      << m->width() << "x" << m->height();

  // Minimise: the window gives way to a tile with the program's name where its foot stood; a click
  // on it brings the window back where it was.
  before = m->geometry();
  ASSERT_TRUE(click(centreOf(m->ai_title[0])));
  ASSERT_TRUE(waitUntil([&] { return !m->isVisible() && m->frame->restoreTile() && m->frame->restoreTile()->isVisible(); }));
  QWidget* tile = m->frame->restoreTile();
  ASSERT_TRUE(waitUntil([&] { return tile->windowHandle() && tile->windowHandle()->isExposed(); }));
  EXPECT_EQ(tile->geometry().bottomLeft(), before.bottomLeft());
  EXPECT_TRUE(static_cast<QLabel*>(tile)->text().startsWith("Kexora 6"));
  ASSERT_TRUE(click(centreOf(tile)));
  EXPECT_TRUE(waitUntil([&] { return m->isVisible() && !tile->isVisible(); }));
  EXPECT_EQ(m->geometry(), before);

  // A double-click on the drag area docks the window, here as ever.
  ASSERT_TRUE(waitUntil([&] { return m->windowHandle()->isExposed(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(onDragArea(m).x()), num(onDragArea(m).y()), "click", "--repeat", "2",
                                "--delay", "60", "1"}));
  const QRect strip = pixels(Placement::apply(Placement::BottomStrip, m->metrics(), m->rectTwips().Left));
  EXPECT_TRUE(waitUntil([&] { return m->geometry() == strip; }));
}

TEST_F(MainWindowX11Test, UnderAWindowManagerEveryDoubleClickDocksAndADragMovesTheWindow) {
  KX_REQUIRE_X11();
  x11test::WindowManager wm;
  ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  // A window shown under the window manager, as at the program's start.
  MDIMain::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  MDIMain::get()->LoadFormDefaults();
  MDIMain* m = placedNormal();

  // Each double-click takes the next placement: the first after the start, quick ones and slow ones.
  const Placement::Kind cycle[] = {Placement::BottomStrip, Placement::RightColumn, Placement::Normal};
  for (const char* delay : {"50", "120"}) {
    for (const Placement::Kind next : cycle) {
      SCOPED_TRACE(QStringLiteral("%1 ms between the clicks, to placement %2").arg(delay).arg(int(next)).toStdString());
      ASSERT_TRUE(waitUntil([&] { return m->windowHandle()->isExposed(); }));
      const QPoint at = onDragArea(m);
      const QRect want = pixels(Placement::apply(next, m->metrics(), m->rectTwips().Left));
      ASSERT_TRUE(x11test::xdotool({"mousemove", num(at.x()), num(at.y()), "click", "--repeat", "2", "--delay", delay, "1"}));
      EXPECT_TRUE(waitUntil([&] { return m->geometry() == want; }))
          << "at " << m->geometry().x() << "," << m->geometry().y() << " " << m->width() << "x" << m->height();
    }
  }

  // A drag on the drag area moves the window with the pointer, from the place that was pressed.
  const QRect before = m->geometry();
  ASSERT_TRUE(x11test::dragTakenByWindowManager(m->ai_move, onDragArea(m), QPoint(-250, -150)));
  EXPECT_TRUE(waitUntil([&] { return m->geometry().topLeft() == before.topLeft() + QPoint(-250, -150); }))
      << "at " << m->geometry().x() << "," << m->geometry().y();

  // Minimise goes to the window manager, which takes the window off the screen.
  ASSERT_TRUE(click(centreOf(m->ai_title[0])));
  EXPECT_TRUE(waitUntil([&] { return m->windowHandle()->windowState() == Qt::WindowMinimized; }));
  EXPECT_FALSE(m->frame->restoreTile() && m->frame->restoreTile()->isVisible());
  m->showNormal();
}
