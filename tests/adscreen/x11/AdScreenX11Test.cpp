// The ad screen on its own Xvfb: in both layouts the stadium screen (read back from the X
// server) shows the small scoreboard, both banners and the playing picture list in the media
// area; with the capture on, the media area shows the desktop rectangle. The pictures are left
// in the temporary folder (kexora6-board-shots) for a look.
#include <QDir>

#include "adscreen/AdScreenFixture.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/web/WebBrowser.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

QString shotPath(const QString& fileName) {
  const QString folder = QDir::tempPath() + "/kexora6-board-shots";
  QDir().mkpath(folder);
  return folder + "/" + fileName;
}

class AdScreenX11Test : public AdScreenTest {
 protected:
  void SetUp() override {
    qputenv("KX_MPV_VO", "null");
    qputenv("KX_MPV_AO", "null");
    AdScreenTest::SetUp();
    modMain::BoardLeft = 100;
    modMain::BoardTop = 50;
    modMain::BoardWidth = 960;
    modMain::BoardHeight = 540;
  }
  QRect board() const { return QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight); }
};

TEST_F(AdScreenX11Test, TheStadiumSeesScoreboardBannersAndThePlayingListInBothLayouts) {
  KX_REQUIRE_X11();
  MatchState::set(MatchState::HomeName, "HOME FC");
  MatchState::set(MatchState::GuestName, "GUESTS");
  MatchState::set(MatchState::HomeScore, "3");
  const QString ini = modINI::OpenIniPath();
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD_AD", "BannerPath_1", testclips::picture("x1.png", QColor(0, 0, 200), 960, 60)));
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD_AD", "BannerPath_2", testclips::picture("x2.png", QColor(0, 160, 0), 190, 400)));
  writeAdList(0, line(1, testclips::picture("xred.png", QColor(220, 0, 0), 320, 180), "PNG image", "5"));

  struct Case {
    int vh;
    const char* shot;
    QPoint media, banner1, banner2;  // points inside each area, window pixels
  } cases[] = {
      {1, "ad_screen_x11_H.png", {400, 300}, {480, 510}, {900, 250}},
      {0, "ad_screen_x11_V.png", {600, 270}, {600, 30}, {600, 510}},
  };
  for (const Case& c : cases) {
    modMain::AdLayoutVH = c.vh;
    frmBoardAd& ad = frmBoardAd::get();
    ad.StartForm("*");
    ASSERT_TRUE(ad.wbBoard->waitForLoaded());
    ASSERT_TRUE(waitUntil([&] { return ad.wbBoard->innerHTMLByName("text_team_home") == "HOME FC"; }));
    frmCPBoardAd::get()->PlayListStart(0);
    // The scoreboard page is painted too.
    auto boardPainted = [&](const QImage& screen) { return mostlyPainted(screen.copy(ad.pFrameBoard->geometry())); };
    QImage screen;
    const bool seen = waitUntil([&] {
      screen = platform::ScreenCapture::grabDesktop(board());
      return x11test::near(screen.pixelColor(c.media), QColor(220, 0, 0)) &&
             x11test::near(screen.pixelColor(c.banner1), QColor(0, 0, 200)) &&
             x11test::near(screen.pixelColor(c.banner2), QColor(0, 160, 0)) && boardPainted(screen);
    }, 15000);
    EXPECT_TRUE(seen) << c.shot;
    EXPECT_TRUE(boardPainted(screen)) << c.shot;
    EXPECT_TRUE(screen.save(shotPath(c.shot)));
    frmCPBoardAd::get()->PlayListEnd();
    frmBoardAd::unload();
  }
}

TEST_F(AdScreenX11Test, TheCaptureShowsTheDesktopRectangleInTheMediaArea) {
  KX_REQUIRE_X11();
  x11test::PatternWindow pattern(QRect(1300, 700, 400, 200));
  ASSERT_TRUE(x11test::showAndWaitDrawn(pattern));
  modMain::AdLayoutVH = 1;
  frmBoardAd& ad = frmBoardAd::get();
  ad.StartForm("*");
  modMain::AdCaptureLeft = 1300;
  modMain::AdCaptureTop = 700;
  modMain::AdCaptureWidth = 400;
  modMain::AdCaptureHeight = 200;
  ad.CK_OFF();
  ad.SC_IO(1);
  ad.CK_ASPECT(0);
  const QRect area = ad.pFrameAd->geometry();
  QImage screen;
  const bool seen = waitUntil([&] {
    screen = platform::ScreenCapture::grabDesktop(board());
    for (int q = 0; q < 4; ++q)
      if (!x11test::near(x11test::quadrantPixel(screen, area, q), x11test::PatternWindow::quadrantColour(q), 24)) return false;
    return true;
  }, 15000);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(screen.save(shotPath("ad_screen_x11_capture.png")));
  ad.SC_IO(0);
  EXPECT_FALSE(ad.CaptureOn());
}

}  // namespace
