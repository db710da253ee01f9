// The real program on the test's X display, killed during an ad period and started again: the ad
// screen's media area (most of the stadium screen) shows the ad list again, read back from the X
// server, never a black area.
#include <QGuiApplication>
#include <QImage>
#include <xcb/xcb.h>

#include "../RunningProgram.h"
#include "foundation/modINI.h"
#include "platform/capture/ScreenCapture.h"
#include "support/PlaylistFiles.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

using AdResumeTest = RunningProgramTest;

// The share of the board (the program's first board rectangle, 960 x 540 at the top left) that
// shows the colour, on a grid of 16 x 9 points.
double shareShowing(const QColor& colour) {
  const QRect board(0, 0, 960, 540);
  const QImage shot = platform::ScreenCapture::grabDesktop(board);
  if (shot.isNull()) return 0;
  int found = 0;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 9; ++j)
      if (x11test::near(shot.pixelColor((2 * i + 1) * shot.width() / 32, (2 * j + 1) * shot.height() / 18), colour, 24)) ++found;
  return found / 144.0;
}

// The desktop (the X server's root window, what the stadium sees where no window stands) in one
// colour that is not black.
void paintDesktop(const QColor& colour) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t pixel = colour.rgb() & 0xffffff;
  xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXEL, &pixel);
  xcb_clear_area(c, 0, root, 0, 0, 0, 0);
  xcb_flush(c);
}

TEST_F(AdResumeTest, AKillDuringAnAdListBringsTheListBackOnTheAdScreen) {
  KX_REQUIRE_X11();
  const QColor red(220, 0, 0);
  // A clip first: the list comes back with the clip's first frame.
  const QString clip = testclips::colourClip("0xdc0000", 4, "640x360");
  ASSERT_FALSE(clip.isEmpty()) << "no clip: ffmpeg is installed by scripts/install-deps.sh";
  const QString pic = testclips::picture("ad_red.png", red, 640, 360);
  writeBytes("i_addlist_1.txt", playlistFiles::listBytes(playlistFiles::line(1, clip, "MPEG-4 video", "") +
                                                         playlistFiles::line(2, pic, "PNG image", "30")));
  prepareRemote();
  onDisplay = true;
  start();
  ASSERT_FALSE(controlPage(StartMs).isEmpty()) << "the program did not come up";
  // (The phone's start of an ad list is answered with nothing of its own.)
  request("&cmd=start_playlist_ad_screen&value=2");
  ASSERT_TRUE(waitUntil([&] { return shareShowing(red) > 0.5; }, 60000)) << "the ad list did not come on the screen";
  ASSERT_TRUE(savedUntil([&] { return saved("Display Type") == "1"; }));

  killHard();
  const QColor desktop(90, 90, 90);
  paintDesktop(desktop);
  ASSERT_TRUE(waitUntil([&] { return shareShowing(desktop) > 0.9; }, 30000)) << "the desktop was not painted";
  ASSERT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", "Playlist Running"), "1") << "the running ad list was not kept";
  start();
  // From the start on the board shows the desktop until the ad screen comes with the list in its
  // media area: never a black area.
  int blackLooks = 0;
  EXPECT_TRUE(waitUntil([&] {
    const bool showsAd = shareShowing(red) > 0.5;
    if (!showsAd && shareShowing(Qt::black) > 0.5) ++blackLooks;
    return showsAd;
  }, 60000)) << "the ad screen's media area stayed black: " << shareShowing(red) * 100 << " % of the board shows the ad";
  EXPECT_EQ(blackLooks, 0) << "looks of the ad screen with its media area black before the list came back";
  ASSERT_FALSE(controlPage(StartMs).isEmpty()) << "the program did not come back";
  endInOrder();
}

}  // namespace
