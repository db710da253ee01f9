#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

#include "platform/StadiumWindows.h"

namespace platform {

namespace {

xcb_connection_t* connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
  free(r);
  return a;
}

// The window a window's property of type WINDOW names; XCB_WINDOW_NONE when it has none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t named = XCB_WINDOW_NONE;
  if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
    named = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
  free(r);
  return named;
}

}  // namespace

bool windowManagerRunning() {
  xcb_connection_t* c = connection();
  if (!c) return true;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return true;
  // A manager that says so names a window of its own that names itself again (a name left behind
  // by one that ended names no such window).
  const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
  const xcb_window_t named = windowProperty(c, screen->root, check);
  if (named != XCB_WINDOW_NONE && windowProperty(c, named, check) == named) return true;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, "WM_S0")), nullptr);
  const bool held = owner && owner->owner != XCB_WINDOW_NONE;
  free(owner);
  return held;
}

namespace {

// The screen a rectangle of desktop pixels lies on: the one that holds its centre, else the one it
// covers most of, else the primary screen.
QScreen* screenOfDesktopRect(const QRect& desktopPixels) {
  QScreen* best = QGuiApplication::primaryScreen();
  qint64 most = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect logical = s->geometry();
    const QRect native(logical.topLeft(), (QSizeF(logical.size()) * s->devicePixelRatio()).toSize());
    if (native.contains(desktopPixels.center())) return s;
    const QRect common = native.intersected(desktopPixels);
    if (qint64(common.width()) * common.height() > most) {
      most = qint64(common.width()) * common.height();
      best = s;
    }
  }
  return best;
}

}  // namespace

QRectF logicalFromDesktop(const QRect& desktopPixels) {
  const QScreen* screen = screenOfDesktopRect(desktopPixels);
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  if (ratio == 1.0) return desktopPixels;
  const QPointF origin = screen->geometry().topLeft();
  return QRectF(origin + (QPointF(desktopPixels.topLeft()) - origin) / ratio, QSizeF(desktopPixels.size()) / ratio);
}

namespace {

const QScreen* screenOfLogicalPoint(const QPoint& logical) {
  const QScreen* screen = QGuiApplication::screenAt(logical);
  return screen ? screen : QGuiApplication::primaryScreen();
}

QPointF desktopPoint(const QScreen* screen, const QPointF& logical) {
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  if (ratio == 1.0) return logical;
  const QPointF origin = screen->geometry().topLeft();
  return origin + (logical - origin) * ratio;
}

}  // namespace

QRect desktopFromLogical(const QRect& logical) {
  const QScreen* screen = screenOfLogicalPoint(logical.center());
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  const QPointF at = desktopPoint(screen, logical.topLeft());
  return QRect(qRound(at.x()), qRound(at.y()), qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QPoint desktopFromLogical(const QPoint& logical) { return desktopPoint(screenOfLogicalPoint(logical), logical).toPoint(); }

namespace {

// Where the X server has a top-level window (no window manager's frame counted); empty when unknown.
QRect nativeRect(xcb_connection_t* c, xcb_window_t w) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  if (!g) return QRect();
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, g->root, 0, 0), nullptr);
  const QRect r = t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
  free(t);
  free(g);
  return r;
}

// Keeps a window whose rectangle has no whole logical pixels at its desktop pixels: Qt sets its
// window a pixel off whenever it applies the rounded geometry (its creation, a show, a resize), and
// the X window is set back once Qt is done.
class DesktopRectKeeper : public QObject {
 public:
  static constexpr const char* kName = "kxDesktopRectKeeper";
  explicit DesktopRectKeeper(QWidget* w) : QObject(w), window_(w) {
    setObjectName(QLatin1String(kName));
    w->installEventFilter(this);
  }
  static DesktopRectKeeper* of(QWidget* w) {
    return static_cast<DesktopRectKeeper*>(w->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
  }
  void keep(const QRect& desktopPixels) {
    rect_ = desktopPixels;
    tries_ = 0;
    setBack();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (!rect_.isEmpty() && (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move || type == QEvent::WinIdChange))
      QTimer::singleShot(0, this, [this] { setBack(); });
    return false;
  }

 private:
  void setBack() {
    xcb_connection_t* c = connection();
    if (!c || rect_.isEmpty() || !window_->testAttribute(Qt::WA_WState_Created)) return;
    const auto id = static_cast<xcb_window_t>(window_->winId());
    if (nativeRect(c, id) == rect_) {
      tries_ = 0;
      return;
    }
    // A window manager that keeps the window elsewhere is not asked without end.
    if (++tries_ > 3) return;
    const uint32_t values[] = {static_cast<uint32_t>(rect_.x()), static_cast<uint32_t>(rect_.y()),
                               static_cast<uint32_t>(rect_.width()), static_cast<uint32_t>(rect_.height())};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
  }
  QWidget* window_;
  QRect rect_;
  int tries_ = 0;
};

}  // namespace

QRect desktopRectOf(const QWidget* w) {
  const QWidget* window = w->window();
  const QRect logical(w->mapToGlobal(QPoint(0, 0)), w->size());
  xcb_connection_t* c = connection();
  if (!c || !window->testAttribute(Qt::WA_WState_Created)) return desktopFromLogical(logical);
  const QRect placed = nativeRect(c, static_cast<xcb_window_t>(window->winId()));
  if (placed.isEmpty()) return desktopFromLogical(logical);
  if (w == window) return placed;
  // Qt draws the window at its own screen's ratio from its top left corner.
  const qreal ratio = window->devicePixelRatioF();
  const QPointF inside = QPointF(w->mapTo(window, QPoint(0, 0))) * ratio;
  return QRect(placed.topLeft() + inside.toPoint(), (QSizeF(w->size()) * ratio).toSize());
}

void placeAtDesktopRect(QWidget* w, const QRect& desktopPixels) {
  const QRectF logical = logicalFromDesktop(desktopPixels);
  const QRect whole(qRound(logical.x()), qRound(logical.y()), qRound(logical.width()), qRound(logical.height()));
  w->setGeometry(whole);
  DesktopRectKeeper* keeper = DesktopRectKeeper::of(w);
  const bool exact = QRectF(whole) == logical;
  if (exact && !keeper) return;
  if (!keeper) keeper = new DesktopRectKeeper(w);
  // No whole logical pixels cover the rectangle: the X window itself is set to the desktop's pixels.
  keeper->keep(exact || desktopPixels.isEmpty() || !connection() ? QRect() : desktopPixels);
}

void makeOutputWindow(QWidget* w) {
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void skipTaskbar(QWidget* w) {
  xcb_connection_t* c = connection();
  if (!c) return;
  const auto atom = [c](const char* name) { return platform::atom(c, name); };
  std::vector<xcb_atom_t> states{atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
  // A window manager keeps a stadium window above the program's other windows, also while the
  // operator drags one of them across it.
  if (isStadiumWindow(w)) states.push_back(atom("_NET_WM_STATE_ABOVE"));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), atom("_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

}  // namespace platform
