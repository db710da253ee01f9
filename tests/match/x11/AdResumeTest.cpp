// The real program on the test's X display, killed during an ad period and started again: the ad
// screen's media area (most of the stadium screen) shows the ad list again, read back from the X
// server, never a black area.
#include <QImage>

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

TEST_F(AdResumeTest, AKillDuringAnAdListBringsTheListBackOnTheAdScreen) {
  KX_REQUIRE_X11();
  const QColor red(220, 0, 0);
  const QString pic = testclips::picture("ad_red.png", red, 640, 360);
  writeBytes("i_addlist_1.txt", playlistFiles::listBytes(playlistFiles::line(1, pic, "PNG image", "30")));
  prepareRemote();
  onDisplay = true;
  start();
  ASSERT_FALSE(controlPage(60000).isEmpty()) << "the program did not come up";
  // (The phone's start of an ad list is answered with nothing of its own.)
  request("&cmd=start_playlist_ad_screen&value=2");
  ASSERT_TRUE(waitUntil([&] { return shareShowing(red) > 0.5; }, 60000)) << "the ad list did not come on the screen";
  ASSERT_TRUE(savedUntil([&] { return saved("Display Type") == "1"; }));

  killHard();
  ASSERT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", "Playlist Running"), "1") << "the running ad list was not kept";
  start();
  ASSERT_FALSE(controlPage(60000).isEmpty()) << "the program did not come back";
  EXPECT_TRUE(waitUntil([&] { return shareShowing(red) > 0.5; }, 60000))
      << "the ad screen's media area stayed black: " << shareShowing(red) * 100 << " % of the board shows the ad";
  endInOrder();
}

}  // namespace
