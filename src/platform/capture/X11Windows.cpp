#include "platform/capture/X11Windows.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/composite.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

xcb_connection_t* connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  return it.rem ? it.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether the server has the Composite extension, asked once per connection (a client gives its
// version before its first request).
bool compositeReady(xcb_connection_t* c) {
  static xcb_connection_t* asked = nullptr;
  static bool ready = false;
  if (asked == c) return ready;
  asked = c;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_composite_id);
  xcb_composite_query_version_reply_t* version =
      ext && ext->present ? xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr) : nullptr;
  ready = version != nullptr;
  std::free(version);
  return ready;
}

}  // namespace

bool available() { return connection() != nullptr; }

WindowId topLevelWindowAt(const QPoint& desktopPoint) {
  xcb_connection_t* c = connection();
  if (!c) return 0;
  const xcb_window_t root = rootWindow(c);
  // The root's child at the point; a point is asked for rather than the pointer, so that the
  // caller decides which point counts (the pointer's when it follows a drag).
  xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, root, root, static_cast<int16_t>(desktopPoint.x()), static_cast<int16_t>(desktopPoint.y())),
      nullptr);
  if (!r) return 0;
  // Over the bare desktop the root window itself is the window there.
  const WindowId child = r->child != XCB_WINDOW_NONE ? r->child : root;
  free(r);
  return child;
}

bool showsAt(WindowId window, const QPoint& desktopPoint) {
  xcb_connection_t* c = connection();
  if (!c || window == 0) return false;
  const xcb_window_t root = rootWindow(c);
  // Down from the root, the child that holds the point at each level, until the window or none.
  xcb_window_t at = root;
  for (int depth = 0; depth < 16; ++depth) {
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, root, at, static_cast<int16_t>(desktopPoint.x()), static_cast<int16_t>(desktopPoint.y())),
        nullptr);
    if (!r) return false;
    const xcb_window_t child = r->child;
    free(r);
    if (child == XCB_WINDOW_NONE) return false;
    if (child == window) return true;
    at = child;
  }
  return false;
}

std::optional<QRect> windowRect(WindowId window) {
  xcb_connection_t* c = connection();
  if (!c || window == 0) return std::nullopt;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!g) return std::nullopt;
  const int border = g->border_width, w = g->width, h = g->height;
  free(g);
  const xcb_window_t root = rootWindow(c);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  if (!t) return std::nullopt;
  const QRect rect(t->dst_x - border, t->dst_y - border, w + 2 * border, h + 2 * border);
  free(t);
  return rect;
}

void invertFrame(const QRect& desktopRect, int width, const QList<QRect>& keepOff) {
  xcb_connection_t* c = connection();
  if (!c || desktopRect.isEmpty() || width <= 0) return;
  const xcb_window_t root = rootWindow(c);
  const xcb_gcontext_t gc = xcb_generate_id(c);
  // GXinvert: each drawn pixel becomes its inverse; include inferiors: drawn over every window.
  const uint32_t mask = XCB_GC_FUNCTION | XCB_GC_PLANE_MASK | XCB_GC_SUBWINDOW_MODE;
  const uint32_t values[] = {XCB_GX_INVERT, 0xFFFFFFFF, XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS};
  xcb_create_gc(c, gc, root, mask, values);
  const int x = desktopRect.x(), y = desktopRect.y(), w = desktopRect.width(), h = desktopRect.height();
  const int t = qMin(width, qMin(w, h) / 2 > 0 ? qMin(w, h) / 2 : 1);
  // Four bands that do not overlap (an overlap would be inverted twice).
  const xcb_rectangle_t bands[] = {
      {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(t)},
      {static_cast<int16_t>(x), static_cast<int16_t>(y + h - t), static_cast<uint16_t>(w), static_cast<uint16_t>(t)},
      {static_cast<int16_t>(x), static_cast<int16_t>(y + t), static_cast<uint16_t>(t), static_cast<uint16_t>(qMax(0, h - 2 * t))},
      {static_cast<int16_t>(x + w - t), static_cast<int16_t>(y + t), static_cast<uint16_t>(t),
       static_cast<uint16_t>(qMax(0, h - 2 * t))},
  };
  QRegion drawn;
  for (const xcb_rectangle_t& b : bands) drawn += QRect(b.x, b.y, b.width, b.height);
  for (const QRect& off : keepOff) drawn -= off;
  QList<xcb_rectangle_t> parts;
  for (const QRect& r : drawn)
    parts.append({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                  static_cast<uint16_t>(r.height())});
  if (!parts.isEmpty()) xcb_poly_fill_rectangle(c, root, gc, static_cast<uint32_t>(parts.size()), parts.data());
  xcb_free_gc(c, gc);
  xcb_flush(c);
}

bool setWindowShape(WindowId window, const std::optional<QRegion>& region, Send send) {
  xcb_connection_t* c = connection();
  if (!c || window == 0) return false;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
  if (!shape || !shape->present) return false;
  if (!region) {
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
  } else {
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(region->rectCount());
    for (const QRect& r : *region)
      rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                       static_cast<uint16_t>(r.height())});
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         static_cast<uint32_t>(rects.size()), rects.data());
  }
  if (send == Send::Now) xcb_flush(c);
  return true;
}

void keepPictureWhileCovered(WindowId window) {
  xcb_connection_t* c = connection();
  if (!c || window == 0) return;
  const uint32_t whenMapped = XCB_BACKING_STORE_WHEN_MAPPED;
  xcb_change_window_attributes(c, window, XCB_CW_BACKING_STORE, &whenMapped);
  // A server keeps that picture through Composite's automatic redirection, and only when its
  // backing store is on (Xorg's is off unless configured; Xvfb -bs): there the window came up with
  // the old picture of its place in its media area. Asked for directly, the server keeps it either
  // way; the window stays redirected for its life.
  if (compositeReady(c)) xcb_composite_redirect_window(c, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
  xcb_flush(c);
}

QImage readDesktop(const QRect& desktopRect) {
  xcb_connection_t* c = connection();
  if (!c || desktopRect.isEmpty()) return QImage();
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  if (!it.rem || it.data->root_depth != 24) return QImage();
  const QRect part = desktopRect.intersected(QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels));
  QImage out(desktopRect.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  if (part.isEmpty()) return out;
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, it.data->root, part.x(), part.y(), part.width(), part.height(), ~0u),
      nullptr);
  if (!reply) return QImage();
  const int length = xcb_get_image_data_length(reply);
  const qsizetype line = qsizetype(part.width()) * 4;
  if (reply->depth != 24 || length < line * part.height()) {
    free(reply);
    return QImage();
  }
  // 24 bits of colour in 32-bit pixels, blue first: Qt's RGB32 in the machine's byte order.
  const QImage read(xcb_get_image_data(reply), part.width(), part.height(), line, QImage::Format_RGB32);
  const QPoint at = part.topLeft() - desktopRect.topLeft();
  for (int y = 0; y < part.height(); ++y)
    std::memcpy(out.scanLine(at.y() + y) + qsizetype(at.x()) * 4, read.constScanLine(y), line);
  free(reply);
  return out;
}

QRect desktopRect() {
  xcb_connection_t* c = connection();
  if (!c) return QRect();
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  return it.rem ? QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels) : QRect();
}

bool setBackgroundPicture(WindowId window, const QImage& picture) {
  xcb_connection_t* c = connection();
  if (!c || window == 0 || picture.isNull()) return false;
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  const bool fits = g && it.rem && g->depth == 24 && it.data->root_depth == 24;
  free(g);
  if (!fits) return false;
  // 24 bits of colour in 32-bit pixels, as the screen keeps them (readDesktop's form).
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, 24, pixmap, window, static_cast<uint16_t>(rgb.width()), static_cast<uint16_t>(rgb.height()));
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, pixmap, 0, nullptr);
  // In bands that each fit one request.
  const qsizetype line = qsizetype(rgb.width()) * 4;
  const int rows = qMax<int>(1, int((qsizetype(xcb_get_maximum_request_length(c)) * 4 - 64) / line));
  for (int y = 0; y < rgb.height(); y += rows) {
    const int n = qMin(rows, rgb.height() - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(rgb.width()), static_cast<uint16_t>(n), 0,
                  static_cast<int16_t>(y), 0, 24, static_cast<uint32_t>(line * n), rgb.constScanLine(y));
  }
  xcb_free_gc(c, gc);
  xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &pixmap);
  xcb_free_pixmap(c, pixmap);  // the window holds it
  xcb_flush(c);
  return true;
}

void sync() {
  xcb_connection_t* c = connection();
  if (!c) return;
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

namespace {
xcb_window_t parentOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
  free(tree);
  return parent;
}
}  // namespace

void stackJustAbove(WindowId window, WindowId below) {
  xcb_connection_t* c = connection();
  if (!c || window == 0 || below == 0) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // A sibling names a window of the same parent only: framed windows are restacked by the manager,
  // which handles the requests in their order.
  if (parentOf(c, window) == root && parentOf(c, below) == root) {
    const uint32_t values[] = {below, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  } else {
    const uint32_t bottom = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &bottom);
    xcb_configure_window(c, below, XCB_CONFIG_WINDOW_STACK_MODE, &bottom);
  }
  xcb_flush(c);
}

}  // namespace platform::x11
