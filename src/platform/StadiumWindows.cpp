#include "platform/StadiumWindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QHash>
#include <algorithm>
#include <optional>
#include <cstdlib>
#include <xcb/xcb.h>

#include "platform/DialogRules.h"
#include "platform/WindowStyle.h"

namespace platform {

namespace {

const char* const kStadium = "kxStadiumWindow";
const char* const kAbove = "kxAboveStadium";

bool isStadium(const QWidget* w) { return w->property(kStadium).toBool(); }

QList<QWidget*> shownStadiumWindows() {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (isStadium(w) && w->isVisible()) shown << w;
  return shown;
}

xcb_connection_t* stadiumConnection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The children of the root window, bottom to top; a window manager's frame stands there for the
// window it holds.
QList<xcb_window_t> rootChildren(xcb_connection_t* c, xcb_window_t root) {
  QList<xcb_window_t> children;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  if (!tree) return children;
  const xcb_window_t* ids = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) children << ids[i];
  free(tree);
  return children;
}

// The child of the root that holds the window (itself, or the window manager's frame round it).
xcb_window_t topOf(xcb_connection_t* c, xcb_window_t w, xcb_window_t root) {
  for (int depth = 0; depth < 8; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return w;
    const xcb_window_t parent = tree->parent;
    free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) return w;
    w = parent;
  }
  return w;
}

// The windows in the order the X server stacks them, the lowest first.
void sortByStacking(QList<QWidget*>& windows) {
  xcb_connection_t* c = stadiumConnection();
  if (!c || windows.size() < 2) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const QList<xcb_window_t> order = rootChildren(c, root);
  QHash<QWidget*, qsizetype> at;
  for (QWidget* w : windows) at[w] = order.indexOf(topOf(c, static_cast<xcb_window_t>(w->winId()), root));
  std::stable_sort(windows.begin(), windows.end(), [&](QWidget* a, QWidget* b) { return at[a] < at[b]; });
}

// Raises the stadium windows above every other window, each keeping its place among them (a board
// on its way stays beneath the board on air).
void raiseStadium() {
  QList<QWidget*> shown = shownStadiumWindows();
  sortByStacking(shown);
  for (QWidget* w : shown) w->raise();
}

// The rectangle the window takes on the screen; before a window manager has framed it, with room
// for the frame it may get.
QRect takenRect(const QWidget* w) {
  if (w->testAttribute(Qt::WA_WState_Created) && w->windowHandle() && w->windowHandle()->isExposed())
    return w->frameGeometry();
  if (w->windowFlags() & Qt::FramelessWindowHint) return w->geometry();
  return w->geometry().adjusted(-8, -32, 8, 8);
}

bool coversStadium(const QRect& r, const QList<QRect>& stadium) {
  return std::any_of(stadium.begin(), stadium.end(), [&](const QRect& s) { return s.intersects(r); });
}

class StadiumKeeper : public QObject {
 public:
  static StadiumKeeper& get() {
    static StadiumKeeper* keeper = [] {
      auto* k = new StadiumKeeper;
      qApp->installEventFilter(k);
      return k;
    }();
    return *keeper;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose) {
      // A window of the program came up (mapped, or raised by the window manager).
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && !window->parent() && window->isVisible()) lookAt(widgetOf(window), false);
      return false;
    }
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    lookAt(w, type == QEvent::Show);
    return false;
  }

 private:
  static QWidget* widgetOf(QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == window) return w;
    return nullptr;
  }

  // Windows that lie off the stadium by nature: the stadium's own, those above it on purpose,
  // pop-up menus and tips (gone with the next click), windows kept beneath all others, and windows
  // that stand past the window manager where they were put.
  static bool counts(const QWidget* w) {
    if (!w || isStadium(w) || w->property(kAbove).toBool()) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen) return false;
    return !(w->windowFlags() & (Qt::WindowStaysOnBottomHint | Qt::X11BypassWindowManagerHint));
  }

  void lookAt(QWidget* w, bool beforeMapping) {
    if (!counts(w)) return;
    const QList<QRect> stadium = stadiumRects();
    if (stadium.isEmpty()) return;
    const QRect r = takenRect(w);
    if (!coversStadium(r, stadium)) return;
    const QRect off = offTheStadium(r, stadium, workAreas());
    if (off == r) return;  // no room beside the boards: the operator keeps sight of it
    // The main window stands where the operator put it (its start keeps it off the boards); any
    // other window of the program goes beside the boards, before it is mapped where it can.
    if (w != Dialogs::mainWindow()) {
      w->move(w->pos() + (off.topLeft() - r.topLeft()));
      if (beforeMapping) return;
    }
    later(w);
  }

  // The stadium windows go back above once the window's own showing or raise is done.
  void later(QWidget* w) {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(w)] {
      pending_ = false;
      if (guard && guard->isVisible() && coversStadium(takenRect(guard), stadiumRects())) raiseStadium();
    });
  }

  bool pending_ = false;
};

}  // namespace

void markStadiumWindow(QWidget* w) {
  w->setProperty(kStadium, true);
  StadiumKeeper::get();
}

bool isStadiumWindow(const QWidget* w) { return isStadium(w); }

void markAboveStadium(QWidget* w) { w->setProperty(kAbove, true); }

QList<QRect> stadiumRects() {
  QList<QRect> rects;
  for (const QWidget* w : shownStadiumWindows()) rects << w->geometry();
  return rects;
}

QList<QRect> stadiumDesktopRects() {
  QList<QRect> rects;
  for (const QWidget* w : shownStadiumWindows()) rects << desktopRectOf(w);
  return rects;
}

QList<QRect> workAreas() {
  QList<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas << primary->availableGeometry();
  for (const QScreen* s : QGuiApplication::screens())
    if (s != primary) areas << s->availableGeometry();
  return areas;
}

namespace {

// The parts of a room left of, right of, above and below the boards, margin from their edges (the
// room whole when the boards lie elsewhere); those with no room left out.
QList<QRect> partsBeside(const QRect& room, const QRect& boards, int margin) {
  if (!boards.adjusted(-margin, -margin, margin, margin).intersects(room)) return {room};
  const QRect parts[] = {
      QRect(QPoint(room.left(), room.top()), QPoint(boards.left() - 1 - margin, room.bottom())),
      QRect(QPoint(boards.right() + 1 + margin, room.top()), QPoint(room.right(), room.bottom())),
      QRect(QPoint(room.left(), room.top()), QPoint(room.right(), boards.top() - 1 - margin)),
      QRect(QPoint(room.left(), boards.bottom() + 1 + margin), QPoint(room.right(), room.bottom())),
  };
  QList<QRect> valid;
  for (const QRect& p : parts)
    if (p.isValid()) valid << p;
  return valid;
}

QRect unite(const QList<QRect>& rects) {
  QRect all;
  for (const QRect& r : rects) all |= r;
  return all;
}

bool holds(const QRect& part, const QSize& size) { return part.width() >= size.width() && part.height() >= size.height(); }

}  // namespace

QRect offTheStadium(const QRect& r, const QList<QRect>& stadium, const QList<QRect>& rooms, int margin) {
  if (!coversStadium(r, stadium)) return r;
  const QRect boards = unite(stadium);
  // Of the parts that hold it whole, the one it moves least into.
  std::optional<QRect> best;
  qint64 least = 0;
  for (const QRect& room : rooms) {
    for (const QRect& p : partsBeside(room, boards, margin)) {
      if (!holds(p, r.size())) continue;
      QRect moved = r;
      moved.moveLeft(qBound(p.left(), r.left(), p.right() - r.width() + 1));
      moved.moveTop(qBound(p.top(), r.top(), p.bottom() - r.height() + 1));
      const QPoint d = moved.topLeft() - r.topLeft();
      const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
      if (!best || distance < least) {
        best = moved;
        least = distance;
      }
    }
  }
  return best.value_or(r);
}

QRect operatorArea(const QList<QRect>& rooms, const QRect& boards, const QPoint& near, const QSize& least) {
  if (rooms.isEmpty()) return QRect();
  // The room that holds the point first, then the others in their order (the primary screen's first).
  QList<QRect> order = rooms;
  const auto at = std::find_if(order.begin(), order.end(), [&](const QRect& room) { return room.contains(near); });
  if (at != order.end()) std::rotate(order.begin(), at, at + 1);
  for (const QRect& room : order) {
    const QList<QRect> parts = partsBeside(room, boards, 0);
    const QRect* largest = nullptr;
    for (const QRect& p : parts)
      if (holds(p, least) && (!largest || qint64(p.width()) * p.height() > qint64(largest->width()) * largest->height()))
        largest = &p;
    if (largest) return *largest;
  }
  return order.first();
}

QRect operatorAreaFromPrimary(const QRect& boardDesktopPixels, const QSize& least) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return QRect();
  const QRect board = boardDesktopPixels.isEmpty() ? QRect() : logicalFromDesktop(boardDesktopPixels).toAlignedRect();
  return operatorArea(workAreas(), board, primary->geometry().center(), least);
}

}  // namespace platform
