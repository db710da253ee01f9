/*
 * Gives tests a real X11 display to act on and reads back what it shows. Helper programs (openbox,
 * picom, xdotool, ffmpeg) run as child processes, and each step waits with a time limit until the
 * screen or the X server bears out that it took effect. Windows of known colours are compared
 * against desktop grabs, pointer drags go through the X server like a user's, and window state is
 * asked for over Qt's own X connection. A recording is cut into tiny grey frames, which are then
 * sorted into black, partly black and the rest.
 */
#include "support/x11/X11TestTools.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <QGuiApplication>
#include <cstdlib>
#include <functional>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include "platform/WindowStyle.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/X11Windows.h"
#include "support/WaitUntil.h"

namespace x11test {

PatternWindow::PatternWindow(const QRect& desktopRect) {
  // Bypassing the window manager makes the window override-redirect: it gets no frame and stays at
  // the rectangle asked for, whether or not a manager runs.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
  // Qt skips clearing the background for an opaque widget, so paintEvent has to cover every pixel
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  platform::placeAtDesktopRect(this, desktopRect);  // desktop pixels, however Qt scales its own
}

QColor PatternWindow::quadrantColour(int index) {
  static const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
  // The mask keeps any index within the four entries, so 4 gives red again.
  return colours[index & 3];
}

void PatternWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // For an odd size the right and lower quadrants take the extra pixel: a width of 101 splits into
  // 50 and 51, leaving no strip unpainted.
  const int w = width() / 2, h = height() / 2;
  p.fillRect(0, 0, w, h, quadrantColour(0));
  p.fillRect(w, 0, width() - w, h, quadrantColour(1));
  p.fillRect(0, h, w, height() - h, quadrantColour(2));
  p.fillRect(w, h, width() - w, height() - h, quadrantColour(3));
}

// Samples the middle of a quadrant, far from the edges where scaling could blend colours. Index
// bit 0 picks the column and index / 2 the row: in a 200x100 area at (0,0), index 2 reads (50,75).
QColor quadrantPixel(const QImage& image, const QRect& area, int index) {
  const int x = area.x() + (index % 2 ? area.width() * 3 / 4 : area.width() / 4);
  const int y = area.y() + (index / 2 ? area.height() * 3 / 4 : area.height() / 4);
  // A point outside the picture gives an invalid colour, which near() never matches, so a failed
  // or short grab counts as not drawn yet.
  if (!image.valid(x, y)) return QColor();
  return image.pixelColor(x, y);
}

// Being shown is not enough, as the pixels reach the screen later. The desktop is grabbed again
// and again until all four quadrants have their colours, for at most ten seconds.
bool showAndWaitDrawn(PatternWindow& w) {
  w.show();
  w.raise();
  return waitUntil(
      [&] {
        const QImage shot = platform::x11::readDesktop(platform::desktopRectOf(&w));
        for (int i = 0; i < 4; ++i)
          if (!near(quadrantPixel(shot, shot.rect(), i), PatternWindow::quadrantColour(i))) return false;
        return true;
      },
      10000);
}

bool xdotool(const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (exe.isEmpty()) return false;
  QProcess p;
  p.start(exe, args);
  // A hung xdotool is killed and reaped, so that the QProcess is not destroyed while its program
  // still runs.
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool WindowManager::start() {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (exe.isEmpty()) return false;
  process_.setProgram(exe);
  process_.setArguments({QStringLiteral("--sm-disable")});
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start();
  if (!process_.waitForStarted(5000)) return false;
  if (!waitUntil([] { return platform::windowManagerRunning(); }, 15000)) return false;
  // The manager says it runs before it has taken over the display: a window mapped in between is
  // lost to it. It is ready once it shows a window of ours.
  QWidget probe;
  probe.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  probe.resize(8, 8);
  // A window mapped too early stays lost however long one waits, so each attempt hides the probe
  // and maps it anew, up to ten times with a second each.
  for (int attempt = 0; attempt < 10; ++attempt) {
    probe.show();
    if (waitUntil([&] { return probe.windowHandle() && probe.windowHandle()->isExposed(); }, 1000)) return true;
    probe.hide();
  }
  return false;
}

namespace {

// Ends a helper program the test started, and waits until the X server no longer has it.
void stopHelper(QProcess& process, const std::function<bool()>& running) {
  // A helper that never started or has already ended needs no stopping, so the destructors may
  // call this after a failed start().
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(2000);
  }
  // The process may be gone a moment before the server drops what it held. Without this wait the
  // next test could still find the old manager running.
  waitUntil([&] { return !running(); }, 5000);
}

}  // namespace

WindowManager::~WindowManager() { stopHelper(process_, platform::windowManagerRunning); }

namespace {

// The program's own connection to the X server: what it reads follows every request Qt made.
xcb_connection_t* connection() {
  // The connection belongs to Qt and must not be closed here. It is null when the application does
  // not run on X11.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Whether a compositing manager holds the first screen's compositor selection.
bool compositorRunning() {
  xcb_connection_t* c = connection();
  if (!c) return false;
  const char name[] = "_NET_WM_CM_S0";
  // The length leaves out the terminating zero: 13 of the array's 14 bytes. Replies are allocated
  // by xcb and freed by the caller, here and below.
  xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  if (!a) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a->atom), nullptr);
  const bool held = owner && owner->owner != XCB_WINDOW_NONE;
  free(owner);
  free(a);
  return held;
}

}  // namespace

bool Compositor::start(Look look) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("picom"));
  if (exe.isEmpty()) return false;
  process_.setProgram(exe);
  // Plain: no configuration file of the machine's, fading and shadows off.
  if (look == Look::Plain)
    process_.setArguments({QStringLiteral("--config"), QStringLiteral("/dev/null"), QStringLiteral("--backend"),
                           QStringLiteral("xrender")});
  if (look == Look::Fading)
    process_.setArguments({QStringLiteral("--config"), QStringLiteral("/dev/null"), QStringLiteral("--backend"),
                           QStringLiteral("xrender"), QStringLiteral("--fading")});
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start();
  if (!process_.waitForStarted(5000)) return false;
  // The wait also ends when picom exits, so a failed start does not cost the full 15 seconds. The
  // selection is then asked for once more to tell the two endings apart.
  return waitUntil([this] { return compositorRunning() || process_.state() == QProcess::NotRunning; }, 15000) &&
         compositorRunning();
}

Compositor::~Compositor() { stopHelper(process_, compositorRunning); }

namespace {

// Counts the pointer's moves with the left button held that a widget received.
class HeldMoves : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    // The comparison is exact: a move with a second button held is not counted. Returning false
    // lets the widget still receive the event.
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::LeftButton) ++count;
    return false;
  }
};

QString num(int v) { return QString::number(v); }

}  // namespace

bool drag(const QPoint& from, const QPoint& by) {
  // A small first move with the button down comes before the long ones, and the pauses let the
  // program handle each. For a by of (100,50) the pointer goes to (4,3), then (20,10), (40,20) and
  // on to (100,50), counted from the start.
  QStringList args{"mousemove", num(from.x()), num(from.y()), "mousedown", "1", "mousemove",
                   num(from.x() + (by.x() > 0 ? 4 : -4)), num(from.y() + (by.y() > 0 ? 3 : -3)), "sleep", "0.05"};
  for (int step = 1; step <= 5; ++step)
    args << "mousemove" << num(from.x() + by.x() * step / 5) << num(from.y() + by.y() * step / 5) << "sleep" << "0.05";
  args << "mouseup" << "1";
  return xdotool(args);
}

bool dragTakenByWindowManager(QWidget* area, const QPoint& from, const QPoint& by) {
  HeldMoves moves;
  area->installEventFilter(&moves);
  // Where the X server has the window (a window manager tells the program of a move only when
  // it ends).
  const WId window = area->window()->winId();
  const auto onScreen = [window] { return platform::x11::windowRect(window).value_or(QRect()).topLeft(); };
  const QPoint before = onScreen();
  const QPoint step(by.x() > 0 ? 4 : -4, by.y() > 0 ? 3 : -3);
  QPoint at = from + step;
  // The widget must first receive a held move itself, since it is the program that hands the drag
  // over to the window manager.
  bool ok = xdotool({"mousemove", num(from.x()), num(from.y()), "mousedown", "1", "mousemove", num(at.x()), num(at.y())}) &&
            waitUntil([&] { return moves.count > 0; });
  area->removeEventFilter(&moves);
  // The window manager follows the pointer once it has taken it: a few more small steps until the
  // window moves.
  bool following = false;
  // Each round moves on by one step and allows half a second for the window to leave its old
  // place, for at most 20 rounds.
  for (int i = 0; ok && i < 20 && !following; ++i) {
    at += step;
    ok = xdotool({"mousemove", num(at.x()), num(at.y())});
    following = ok && waitUntil([&] { return onScreen() != before; }, 500);
  }
  QStringList rest;
  // Covers what is left of the way in quarters. With from.x 100, by.x 200 and the pointer at 112,
  // the stops are 159, 206, 253 and 300.
  for (int i = 1; i <= 4; ++i)
    rest << "mousemove" << num(at.x() + (from.x() + by.x() - at.x()) * i / 4) << num(at.y() + (from.y() + by.y() - at.y()) * i / 4);
  rest << "mouseup" << "1";
  // The remaining moves run first, whatever failed before, because they end in the mouseup:
  // otherwise the button would stay pressed for later tests.
  return xdotool(rest) && ok && following;
}

bool near(const QColor& a, const QColor& b, int tolerance) {
  return a.isValid() && b.isValid() && qAbs(a.red() - b.red()) <= tolerance &&
         qAbs(a.green() - b.green()) <= tolerance && qAbs(a.blue() - b.blue()) <= tolerance;
}

// ffmpeg shrinks each picture to 16x9 grey cells of one byte, so a frame is exactly 144 bytes and
// the raw stream needs no headers.
ScreenRecorder::ScreenRecorder(const QRect& area) {
  ffmpeg_.start(QStringLiteral("ffmpeg"),
                {"-v", "error", "-f", "x11grab", "-framerate", "25", "-video_size", QStringLiteral("%1x%2").arg(area.width()).arg(area.height()),
                 "-i", QStringLiteral("%1+%2,%3").arg(qEnvironmentVariable("DISPLAY")).arg(area.x()).arg(area.y()), "-vf",
                 "scale=16:9", "-pix_fmt", "gray", "-f", "rawvideo", "-"});
  QObject::connect(&ffmpeg_, &QProcess::readyReadStandardOutput, [this] { bytes_ += ffmpeg_.readAllStandardOutput(); });
}

ScreenRecorder::~ScreenRecorder() {
  if (ffmpeg_.state() != QProcess::NotRunning) stop();
}

bool ScreenRecorder::started() {
  // Recording once its first frame has come: on a busy machine ffmpeg takes seconds to open the
  // display, and what the screen showed meanwhile would be in no frame.
  return ffmpeg_.waitForStarted(10000) &&
         waitUntil([this] { return bytes_.size() >= 144 || ffmpeg_.state() == QProcess::NotRunning; }, 30000) &&
         bytes_.size() >= 144;
}

QList<QByteArray> ScreenRecorder::stop() {
  // ffmpeg ends its recording in order on a "q" at its input; killing it is the fallback after ten
  // seconds.
  ffmpeg_.write("q");
  ffmpeg_.closeWriteChannel();
  if (!ffmpeg_.waitForFinished(10000)) ffmpeg_.kill();
  bytes_ += ffmpeg_.readAllStandardOutput();
  QList<QByteArray> frames;
  // An unfinished frame at the end is dropped: 350 bytes give two frames and leave 62 unused.
  for (qsizetype at = 0; at + 144 <= bytes_.size(); at += 144) frames << bytes_.mid(at, 144);
  return frames;
}

BlackFrames blackFrames(const QList<QByteArray>& frames) {
  BlackFrames found;
  for (int i = 0; i < frames.size(); ++i) {
    int black = 0;
    for (char cell : frames[i])
      if (uchar(cell) < 20) ++black;
    // A cell below 20 of 255 counts as black. All 144 such cells make a frame black, 1 to 143
    // partly black, and none puts it in neither list.
    if (black == frames[i].size()) found.black << i;
    else if (black > 0) found.partial << i;
  }
  return found;
}

QString BlackFrames::describe(int frames) const {
  // The runs of frames, by their times from the recording's start.
  const auto at = [](const QList<int>& list) {
    QStringList runs;
    for (int i = 0; i < list.size();) {
      int j = i;
      while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
      // At 25 frames a second each frame lasts 40 ms, and the end includes the last one: frames 3
      // to 5 read as "120-240 ms".
      runs << QStringLiteral("%1-%2 ms").arg(list[i] * 40).arg(list[j] * 40 + 40);
      i = j + 1;
    }
    return runs.isEmpty() ? QStringLiteral("none") : runs.join(", ");
  };
  return QStringLiteral("%1 black (%2) and %3 partly black (%4) of %5 frames")
      .arg(black.size()).arg(at(black)).arg(partial.size()).arg(at(partial)).arg(frames);
}

WindowRecord windowRecord(quint32 window) {
  WindowRecord record;
  xcb_connection_t* c = connection();
  if (!c || window == 0) return record;
  const auto attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!attributes) return record;
  record.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  record.keepsPicture = attributes->backing_store != XCB_BACKING_STORE_NOT_USEFUL;
  free(attributes);
  // (A window never shaped answers with its own rectangle.)
  const auto shape = xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr);
  // An empty bounding shape has no rectangles, so nothing of the window can show even while it is
  // mapped. A failed reply leaves this false.
  record.cutToNothing = shape && shape->rectangles_len == 0;
  free(shape);
  return record;
}

QList<quint32> stackedChildren(quint32 window) {
  QList<quint32> children;
  xcb_connection_t* c = connection();
  if (!c) return children;
  // Zero stands for the first screen's root window.
  if (window == 0) window = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  if (!tree) return children;
  // The ids lie inside the reply and are copied out before it is freed. The server lists them from
  // the bottom of the stack to the top.
  const xcb_window_t* ids = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) children << ids[i];
  free(tree);
  return children;
}

quint32 topLevelOf(quint32 window) {
  xcb_connection_t* c = connection();
  while (c && window != 0) {
    const auto tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return 0;
    // Climbs until the parent is the root, so under a manager that wraps windows in frames the
    // result is the frame. The root itself has parent 0 and gives 0, as does a window that no
    // longer exists.
    const bool top = tree->parent == tree->root;
    const quint32 parent = tree->parent;
    free(tree);
    if (top) return window;
    window = parent;
  }
  return 0;
}

}  // namespace x11test
