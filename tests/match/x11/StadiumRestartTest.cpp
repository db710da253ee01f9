// The real program on one wide monitor (Xorg's dummy driver: the entry's KX_X_MONITORS), the
// stadium output its right half, under openbox with picom, started, killed hard and started again
// while the board rectangle is recorded from the X server: the stadium sees the desktop until the
// board comes, then the board, never black and never a window of the program's own (the start's
// window stands in the operator's half).
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>
#include <xcb/xcb.h>

#include "../RunningProgram.h"
#include "foundation/modDatabase.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/database/Database.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

using StadiumRestartTest = RunningProgramTest;

const QRect kBoard(1920, 0, 1920, 1080);
const QColor kDesktop(90, 90, 90);

xcb_connection_t* connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
  free(r);
  return a;
}

QByteArray property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 4096), nullptr);
  const QByteArray value = r ? QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r)) : QByteArray();
  free(r);
  return value;
}

// The windows the window manager manages that are the program's own and not the stadium's, mapped,
// and over the board rectangle: their titles.
QStringList programWindowsOverTheBoard() {
  xcb_connection_t* c = connection();
  if (!c) return {};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const QByteArray list = property(c, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
  const auto* ids = reinterpret_cast<const xcb_window_t*>(list.constData());
  QStringList over;
  for (qsizetype i = 0; i < list.size() / qsizetype(sizeof(xcb_window_t)); ++i) {
    if (!property(c, ids[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).contains("Kexora6")) continue;
    const QString title = QString::fromUtf8(property(c, ids[i], atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING")));
    if (title == "Board" || title == "MEDIA PLAYER" || title == "Capture Screen") continue;
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, ids[i]), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    if (!viewable) continue;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, ids[i]), nullptr);
    xcb_translate_coordinates_reply_t* t =
        g ? xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, ids[i], root, 0, 0), nullptr) : nullptr;
    if (t && QRect(t->dst_x, t->dst_y, g->width, g->height).intersects(kBoard))
      over << QString("%1 at %2,%3 %4x%5").arg(title.isEmpty() ? "(no title)" : title).arg(t->dst_x).arg(t->dst_y).arg(g->width).arg(g->height);
    free(t);
    free(g);
  }
  return over;
}

// The share of 16 x 9 points of the board rectangle that show the desktop's colour.
double desktopShare() {
  const QImage shot = platform::ScreenCapture::grabDesktop(kBoard);
  if (shot.isNull()) return 0;
  int found = 0;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 9; ++j)
      found += x11test::near(shot.pixelColor((2 * i + 1) * shot.width() / 32, (2 * j + 1) * shot.height() / 18), kDesktop, 12);
  return found / 144.0;
}

// A recorded frame that shows the desktop at every point.
bool desktopFrame(const QByteArray& frame) {
  const int grey = qGray(kDesktop.rgb());
  for (char cell : frame)
    if (std::abs(uchar(cell) - grey) > 12) return false;
  return true;
}

}  // namespace

TEST_F(StadiumRestartTest, AKillAndARestartShowTheStadiumOnlyTheDesktopAndTheBoard) {
  KX_REQUIRE_X11();
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 3840, 1080)) << "run by its CTest entry, on one wide monitor";
  x11test::WindowManager wm;
  ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  x11test::Compositor compositor;
  ASSERT_TRUE(compositor.start()) << "no compositor: picom is installed by scripts/install-deps.sh";
  // The desktop at the board rectangle, beneath every window.
  QWidget desktop(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
  desktop.setAutoFillBackground(true);
  QPalette pal = desktop.palette();
  pal.setColor(QPalette::Window, kDesktop);
  desktop.setPalette(pal);
  desktop.setGeometry(kBoard);
  desktop.show();
  ASSERT_TRUE(waitUntil([] { return desktopShare() == 1.0; }, 20000)) << "the desktop was not painted";

  prepareRemote();
  ASSERT_TRUE(db::open(path("kx6.db")));
  for (const auto& [handle, value] : {std::pair{"KX_LEFT", kBoard.x()}, std::pair{"KX_TOP", kBoard.y()},
                                      std::pair{"KX_WIDTH", kBoard.width()}, std::pair{"KX_HEIGHT", kBoard.height()}})
    ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", QString("HANDLE='%1'").arg(handle), QString::number(value)));
  db::close();
  onDisplay = true;

  // The program's own windows over the board, looked for every 20 ms.
  QStringList over;
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (const QString& w : programWindowsOverTheBoard())
      if (!over.contains(w)) over << w;
  });
  look.start();
  x11test::ScreenRecorder recorder(kBoard);
  ASSERT_TRUE(recorder.started()) << "no recording: ffmpeg is installed by scripts/install-deps.sh";
  // The board on air: the desktop gone from the board rectangle for a second, the program answering.
  const auto boardOnAir = [&] {
    QElapsedTimer shown;
    return waitUntil([&] {
      if (desktopShare() > 0.5) shown.invalidate();
      else if (!shown.isValid()) shown.start();
      return shown.isValid() && shown.elapsed() > 1000;
    }, StartMs) && !controlPage(StartMs).isEmpty();
  };

  start();
  ASSERT_TRUE(boardOnAir()) << "the board never came on";
  killHard();
  ASSERT_TRUE(waitUntil([] { return desktopShare() == 1.0; }, 20000)) << "the board stayed after the kill";
  start();
  ASSERT_TRUE(boardOnAir()) << "the board never came back after the kill";
  look.stop();
  const QList<QByteArray> frames = recorder.stop();

  const x11test::BlackFrames black = x11test::blackFrames(frames);
  int desktopFrames = 0;
  for (const QByteArray& f : frames) desktopFrames += desktopFrame(f);
  std::cout << frames.size() << " frames of the board rectangle: " << desktopFrames << " of the desktop, "
            << black.describe(frames.size()).toStdString() << std::endl;
  EXPECT_TRUE(black.black.isEmpty()) << "the stadium saw black: " << black.describe(frames.size()).toStdString();
  EXPECT_TRUE(over.isEmpty()) << "the program's own windows over the board: " << over.join("; ").toStdString();
}
