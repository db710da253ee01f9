#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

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

void makeOutputWindow(QWidget* w) {
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void skipTaskbar(QWidget* w) {
  xcb_connection_t* c = connection();
  if (!c) return;
  const auto atom = [c](const char* name) { return platform::atom(c, name); };
  const xcb_atom_t states[] = {atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), atom("_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, 2, states);
  xcb_flush(c);
}

}  // namespace platform
