// The ad screen end to end in the real web engine: the shipped scoreboard page of each layout,
// filled live, with both banners and a picture list playing in the media area. The pictures
// of what the stadium sees are left in the temporary folder (kexora6-board-shots) for a look.
#include <QDir>

#include "AdScreenFixture.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "platform/web/WebBrowser.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

namespace {

QString shotPath(const QString& fileName) {
  const QString folder = QDir::tempPath() + "/kexora6-board-shots";
  QDir().mkpath(folder);
  return folder + "/" + fileName;
}

class AdScreenPageTest : public AdScreenTest {};

TEST_F(AdScreenPageTest, BothLayoutsShowScoreboardBannersAndAPlayingPictureList) {
  modMain::BoardWidth = 640;
  modMain::BoardHeight = 360;
  MatchState::set(MatchState::HomeName, "HOME FC");
  MatchState::set(MatchState::GuestName, "GUESTS <i>");
  MatchState::set(MatchState::HomeScore, "2");
  MatchState::set(MatchState::Clock, "67:12");
  const QString logo = testclips::picture("logo.png", Qt::white, 64, 64);
  MatchState::set(MatchState::HomeLogo, logo);
  const QString ini = modINI::OpenIniPath();
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD_AD", "BannerPath_1", testclips::picture("b1.png", QColor(0, 0, 200), 640, 40)));
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD_AD", "BannerPath_2", testclips::picture("b2.png", QColor(0, 160, 0), 120, 300)));
  // Each picture shows far longer than the case looks at it: the next one comes only by the
  // case's own tick, however long the first page takes to be drawn on a busy machine.
  writeAdList(0, line(1, testclips::picture("red.png", QColor(220, 0, 0), 320, 180), "PNG image", "600") +
                     line(2, testclips::picture("yellow.png", QColor(230, 230, 0), 320, 180), "PNG image", "600"));

  struct Case {
    int vh;
    const char* shot;
    QPoint media, banner1, banner2;  // a point inside each area
  } cases[] = {
      {1, "ad_screen_H.png", {300, 200}, {320, 340}, {600, 150}},
      {0, "ad_screen_V.png", {400, 180}, {400, 15}, {400, 345}},
  };
  for (const Case& c : cases) {
    modMain::AdLayoutVH = c.vh;
    frmBoardAd& ad = frmBoardAd::get();
    ad.StartForm("*");
    ASSERT_TRUE(ad.wbBoard->waitForLoaded()) << c.vh;
    EXPECT_TRUE(ad.pageFile().endsWith(c.vh == 1 ? "board_adH.html" : "board_adV.html"));
    // The live copy and the logos reach the loaded page.
    ASSERT_TRUE(waitUntil([&] { return ad.wbBoard->innerHTMLByName("text_team_home") == "HOME FC"; }));
    EXPECT_EQ(ad.wbBoard->innerHTMLByName("text_team_guest"), "GUESTS &lt;i&gt;");
    EXPECT_EQ(ad.wbBoard->innerHTMLByName("text_chronometer"), "67:12");
    EXPECT_TRUE(ad.wbBoard->innerHTMLByName("container_logo_home").contains("logo.png"));

    frmCPBoardAd::get()->PlayListStart(0);
    ASSERT_TRUE(modMain::AdPlaylistRunning);
    QImage shot;
    const bool shown = waitUntil([&] {
      shot = ad.grab().toImage();
      return shot.pixelColor(c.media) == QColor(220, 0, 0) && shot.pixelColor(c.banner1) == QColor(0, 0, 200) &&
             shot.pixelColor(c.banner2) == QColor(0, 160, 0) && mostlyPainted(shot.copy(ad.pFrameBoard->geometry()));
    });
    EXPECT_TRUE(shown) << c.shot;
    // The scoreboard's page is painted too (it may draw after the media area and banners).
    EXPECT_TRUE(mostlyPainted(shot.copy(ad.pFrameBoard->geometry()))) << c.shot;
    EXPECT_TRUE(shot.save(shotPath(c.shot)));
    ad.pFrameAd->TimerSecond_Timer();  // the next picture
    EXPECT_TRUE(waitUntil([&] { return ad.grab().toImage().pixelColor(c.media) == QColor(230, 230, 0); }));
    frmCPBoardAd::get()->PlayListEnd();
    frmBoardAd::unload();
  }
}

}  // namespace
