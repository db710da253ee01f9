// The ad playlists: the second playlist engine playing in the ad screen's media area (videos
// through the real libmpv with vo=null), its own play, restore and end steps, and the road from
// the remote control's commands.
#include <QTest>

#include "AdScreenFixture.h"
#include "adscreen/AdPanelPages.h"
#include "adscreen/BannerLists.h"
#include "boards/windows/BoardSwitching.h"
#include "controls/zCommand.h"
#include "foundation/interfaces/IAdScreen.h"
#include "platform/FlatCheckBox.h"
#include "support/StyleGridKeys.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

namespace {

class AdPlaylistsTest : public AdScreenTest {
 protected:
  frmCPBoardAd* panel() { return frmCPBoardAd::get(); }
  AdPlaylists* lists() { return panel()->playlists; }
  AdMediaArea* area() { return frmBoardAd::get().pFrameAd; }
  // The item in the media area: the picture's or page's tag, or the player's item.
  QString shown() {
    AdMediaArea* a = area();
    if (a->ai->isVisibleTo(a)) return a->ai->Tag;
    if (a->pFrame->isVisibleTo(a)) return a->pFrameTag;
    if (a->wmp->isVisibleTo(a)) return a->MediaCurrent();
    return QString();
  }
  // The source tabs and boxes, as the panel's tab bar makes them.
  void giveSourceControls() {
    for (int i = 1; i < 4; ++i) {
      panel()->zTab[i] = ::zCommand::place(panel(), QRect(0, 0, 50, 20), 16419329);
      panel()->CheckCK[i] = new FlatCheckBox(QString(), panel());
    }
  }
};

TEST_F(AdPlaylistsTest, ARunningListPlaysPicturePageAndVideoInTheMediaAreaAndWraps) {
  modMain::AdLayoutVH = 1;
  frmBoardAd::get().StartForm("*");
  const QString pic = testclips::picture("ad.png", Qt::red);
  const QString page = testclips::page("ad.html", "ad");
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  writeAdList(0, line(1, pic, "PNG image", "3") + line(2, page, "HTML document", "45") + line(3, clip, "MPEG-4 video", ""));
  AdPlaylists* p = lists();
  p->zCmd_Click(0);  // Start Playlist
  EXPECT_TRUE(modMain::AdPlaylistRunning);
  EXPECT_TRUE(modMain::AdMediaPlaying);
  EXPECT_EQ(p->zCmd[0]->Text(), "End Playlist");
  EXPECT_EQ(shown(), pic);
  EXPECT_TRUE(area()->isVisible());
  // The picture plays the larger of the default and its own time; the page its own 45 seconds.
  EXPECT_EQ(area()->TimerSecond.interval(), 5000);
  // The item fills the media area of the layout, not the window.
  EXPECT_EQ(area()->geometry(), QRect(0, 162, 1536, 788));
  EXPECT_EQ(area()->ai->geometry(), QRect(-2, -2, 1540, 792));
  area()->TimerSecond_Timer();
  // Each item takes the area with its first frame: the page once its document is there.
  ASSERT_TRUE(waitUntil([&] { return shown() == page; }, 20000));
  EXPECT_EQ(area()->TimerSecond.interval(), 45000);
  area()->TimerSecond_Timer();
  EXPECT_EQ(area()->TimerSecond.interval(), 0);  // a video ends through the player
  ASSERT_TRUE(waitUntil([&] { return shown() == clip; }, 10000));
  // The clip ends by itself and the list wraps to the picture.
  ASSERT_TRUE(waitUntil([&] { return shown() == pic; }, 15000));
  EXPECT_EQ(p->PlayingRow, 1);
  // The status of the playing row shows on the fifth tab. A short clip may end before the status
  // timer ever ticked over its row; one tick first turns that row's left-over status into its
  // player state, as the running timer does.
  for (int tick = 0; tick < 2 && p->fgAds->TextMatrix(1, 4) != "Playing"; ++tick) p->TimerCurrentPosition_Timer();
  ASSERT_EQ(p->fgAds->TextMatrix(1, 4), "Playing");
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(main.tabText[4], "Image - Playing");
  // End Playlist: the area is hidden, the flags clear, the tab reads Ad again.
  p->zCmd_Click(0);
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  EXPECT_FALSE(modMain::AdMediaPlaying);
  EXPECT_FALSE(area()->isVisible());
  EXPECT_TRUE(frmBoardAd::get().isVisible());
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_EQ(main.tabText[4], "Ad");
}

TEST_F(AdPlaylistsTest, AListOfMissingFilesEndsAfterOnePassAndAMissingFirstRowIsSkipped) {
  const QString gone = testclips::folder().path() + "/gone%1.png";
  writeAdList(0, line(1, gone.arg(1), "PNG image", "5") + line(2, gone.arg(2), "PNG image", "5") +
                     line(3, gone.arg(3), "PNG image", "5"));
  const QString pic = testclips::picture("second.png", Qt::blue);
  writeAdList(1, line(1, gone.arg(4), "PNG image", "5") + line(2, pic, "PNG image", "5"));
  AdPlaylists* p = lists();
  p->PlayListStart(0);
  // Every row missing: the list ends instead of calling itself without end.
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  EXPECT_FALSE(modMain::AdMediaPlaying);
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_EQ(main.tabText[4], "Ad");
  EXPECT_FALSE(area()->isVisible());

  p->PlayListSelect(1);
  p->PlayListStart(0);
  EXPECT_TRUE(modMain::AdPlaylistRunning);
  EXPECT_EQ(p->PlayingRow, 2);
  EXPECT_EQ(shown(), pic);
}

TEST_F(AdPlaylistsTest, StartRowAndTheEndOfASingleItem) {
  QString text;
  for (int i = 1; i <= 3; ++i) text += line(i, testclips::picture(QStringLiteral("r%1.png").arg(i), Qt::red), "PNG image", "5");
  writeAdList(0, text);
  AdPlaylists* p = lists();
  p->fgAds->setRow(3);
  p->PlayListStart(2);  // any value but 0: from the current row
  EXPECT_EQ(p->PlayingRow, 3);
  p->PlayListEnd();
  p->fgAds->setRow(3);
  p->PlayListStart(0);  // 0: from the first row
  EXPECT_EQ(p->PlayingRow, 1);
  p->PlayListEnd();

  // A single row: its end restores the buttons and the tab caption; nothing more plays.
  main.tabText[4] = "busy";
  p->fgAds->setRow(2);
  p->zCmdPlay_Click();
  EXPECT_TRUE(modMain::AdMediaPlaying);
  EXPECT_FALSE(p->zCmd[1]->Enabled());
  area()->TimerSecond_Timer();
  EXPECT_FALSE(modMain::AdMediaPlaying);
  EXPECT_TRUE(p->zCmd[1]->Enabled());
  EXPECT_EQ(main.tabText[4], "Ad");
  EXPECT_EQ(p->PlayingRow, 2);

  // With the picture show running and no ad list, an item's end plays the next row.
  modMain::PicturePlaylistRunning = true;
  p->zCmdPlay_Click();
  area()->TimerSecond_Timer();
  EXPECT_EQ(p->PlayingRow, 3);
  modMain::PicturePlaylistRunning = false;
}

// A showing time still being typed when Start Playlist is clicked is the time the row plays for.
TEST_F(AdPlaylistsTest, AShowingTimeBeingTypedCountsWhenTheListIsStarted) {
  modMain::AdLayoutVH = 1;
  frmBoardAd::get().StartForm("*");
  writeAdList(0, line(1, testclips::picture("t.png", Qt::red), "PNG image", "5"));
  AdPlaylists* p = lists();
  p->PlayListSelect(0);
  ASSERT_TRUE(styleGridKeys::activate(p->fgAds));
  ASSERT_NE(styleGridKeys::typeIntoCell(p->fgAds, 1, 3, "45"), nullptr);
  QTest::mouseClick(p->zCmd[0], Qt::LeftButton);
  EXPECT_FALSE(p->fgAds->Editing());
  EXPECT_TRUE(modMain::AdPlaylistRunning);
  EXPECT_EQ(area()->TimerSecond.interval(), 45000);
  p->PlayListEnd();
}

TEST_F(AdPlaylistsTest, PlayingARowTakesTheMediaAreaFromTheKeyAndTheCapture) {
  giveSourceControls();
  frmCPBoardAd* cp = panel();
  cp->CheckCK[2]->setValue(1);
  frmBoardAd& ad = frmBoardAd::get();
  ad.CK_ON();
  EXPECT_TRUE(!ad.pDisplay->isHidden());
  writeAdList(0, line(1, testclips::picture("k.png", Qt::red), "PNG image", "5"));
  AdPlaylists* p = lists();
  p->PlayListSelect(0);
  p->zCmdPlay_Click();
  EXPECT_FALSE(ad.ChromaKeyOn());
  EXPECT_FALSE(ad.CaptureOn());
  EXPECT_FALSE(!ad.pDisplay->isHidden());
  EXPECT_EQ(cp->CheckCK[2]->Value(), 0);
  EXPECT_FALSE(cp->zTab[2]->Enabled());
  EXPECT_FALSE(cp->zTab[3]->Enabled());
  EXPECT_EQ(cp->zTab[2]->Color(), 16777215);
  // The end of the item gives the tabs back; the key stays off.
  area()->TimerSecond_Timer();
  EXPECT_TRUE(cp->zTab[1]->Enabled());
  EXPECT_TRUE(cp->zTab[2]->Enabled());
  EXPECT_TRUE(cp->zTab[3]->Enabled());
  EXPECT_FALSE(ad.ChromaKeyOn());
}

TEST_F(AdPlaylistsTest, TheVolumeButtonTogglesTheSoundButNotTheIcon) {
  AdPlaylists* p = lists();
  const QImage icon = p->ai_vol[0]->Picture().toImage();
  p->zCmdExt_Click(2);
  EXPECT_EQ(p->zCmdExt[2]->Tag, "1");
  EXPECT_EQ(p->zCmdExt[2]->BackColor(), 65280);
  EXPECT_FALSE(area()->wmp->Mute());
  p->zCmdExt_Click(2);
  EXPECT_EQ(p->zCmdExt[2]->Tag, "0");
  EXPECT_EQ(p->zCmdExt[2]->BackColor(), 4210752);
  EXPECT_TRUE(area()->wmp->Mute());
  EXPECT_EQ(p->ai_vol[0]->Picture().toImage(), icon);
}

// The ad screen goes with its board kind and comes back with a media area of its own: the
// switches the panel shows lit still hold for what it plays there.
TEST_F(AdPlaylistsTest, SwitchesHoldWhenTheAdScreenComesBack) {
  const QString clip = testclips::clip(3);
  ASSERT_FALSE(clip.isEmpty());
  writeAdList(0, line(1, clip, "MPEG-4 video", ""));
  AdPlaylists* p = lists();
  p->LoadPlaylist(0);
  p->zCmdExt_Click(1);  // Loop
  p->zCmdExt_Click(2);  // Volume On
  ASSERT_TRUE(area()->wmp->Loop());
  subsystem::get<IAdScreen>().UnloadBoard();  // another board kind, then the ad screen again
  ASSERT_FALSE(frmBoardAd::isLoaded());
  p->fgAds->setRow(1);
  p->zCmdPlay_Click();
  ASSERT_TRUE(waitUntil([&] { return shown() == clip; }, 10000));
  EXPECT_EQ(p->zCmdExt[1]->Tag, "1");
  EXPECT_TRUE(area()->wmp->Loop()) << "Loop is lit";
  EXPECT_FALSE(area()->wmp->Mute()) << "Volume On is lit";
  p->zCmdControl_Click(1);
}

// Choosing the ad screen again while its playlist and its banners run starts the panel again:
// both keep the button that ends them, and ending them gives back the idle panel.
TEST_F(AdPlaylistsTest, StartingThePanelAgainKeepsRunningListsEndable) {
  const QString pic = testclips::picture("again.png", Qt::magenta);
  writeAdList(0, line(1, pic, "PNG image", "30") + line(2, pic, "PNG image", "30"));
  writeBytes("i_bannerlist_1.txt", playlistFiles::listBytes(line(1, pic, "PNG image", "30")));
  frmCPBoardAd* cp = panel();
  cp->StartForm();
  AdPlaylists* p = lists();
  BannerLists* banners = cp->pages->banners;
  banners->LoadBannerPlaylist();
  p->zCmd_Click(0);
  banners->zCmdBanner_Click(0);
  ASSERT_TRUE(modMain::AdPlaylistRunning);
  ASSERT_TRUE(banners->BannersRunning);

  cp->StartForm();
  EXPECT_EQ(p->zCmd[0]->Text(), "End Playlist");
  EXPECT_EQ(banners->zCmdBanner[0]->Text(), "End Playlist");
  p->zCmd_Click(0);
  banners->zCmdBanner_Click(0);
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  EXPECT_FALSE(modMain::AdMediaPlaying);
  EXPECT_FALSE(banners->BannersRunning);
  for (int i : {0, 1, 2, 3, 4}) EXPECT_TRUE(p->zCmd[i]->Enabled()) << "button " << i;
  EXPECT_FALSE(p->zCommandClearAll->isHidden());
  EXPECT_TRUE(p->zCmdPlay->isVisibleTo(p)) << "the current row's Play button";
  EXPECT_TRUE(banners->zCmdBanner[1]->Enabled());
}

// The remote control's commands reach the ad panel and the ad screen through IAdScreen.
TEST_F(AdPlaylistsTest, RemotePlaylistStartAndVolumeReachTheAdScreen) {
  const QString pic = testclips::picture("remote.png", Qt::green);
  writeAdList(2, line(1, pic, "PNG image", "5"));
  auto& ad = subsystem::get<IAdScreen>();
  // Not while another board kind is on the screen: nothing plays.
  modMain::DisplayType = 0;
  ad.PlayListSelect(2);
  ad.PlayListStart(0);
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  EXPECT_FALSE(modMain::AdMediaPlaying);
  modMain::DisplayType = 1;
  ad.PlayListStart(0);
  EXPECT_EQ(modMain::AdActivePlaylist, 2);
  EXPECT_EQ(modMain::AdPlayingPlaylist, 2);
  EXPECT_TRUE(modMain::AdPlaylistRunning);
  EXPECT_EQ(shown(), pic);
  EXPECT_TRUE(frmBoardAd::get().isVisible());
  ad.SetVolume(true);
  EXPECT_FALSE(area()->wmp->Mute());
  EXPECT_EQ(lists()->zCmdExt[2]->Tag, "1") << "the panel's Volume On shows what the phone set";
  EXPECT_EQ(lists()->zCmdExt[2]->BackColor(), 65280);
  ad.SetVolume(false);
  EXPECT_TRUE(area()->wmp->Mute());
  EXPECT_EQ(lists()->zCmdExt[2]->Tag, "0");
  // The board switching ends the list when a standard scoreboard takes the screen.
  ad.PlayListEnd();
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  ad.UnloadBoard();
  EXPECT_FALSE(frmBoardAd::isLoaded());
}

// A layout may leave the media area no size: a video is then not fitted (the fit divided by the
// area's size), and the area shows nothing.
TEST_F(AdPlaylistsTest, AVideoInAMediaAreaOfNoSizeIsNotFitted) {
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  frmBoardAd& ad = frmBoardAd::get();
  for (const QRect area : {QRect(0, 500, 800, 0), QRect(0, 0, 0, 400)}) {
    ad.pFrameAd->setGeometry(area);
    const QRect before = ad.pFrameAd->wmp->geometry();
    ad.PlayMedia("frmCPBoardAd", clip, 0, 1);
    EXPECT_EQ(ad.pFrameAd->wmp->geometry(), before);
    EXPECT_EQ(ad.pFrameAd->size(), area.size());
    ad.PlayListStop();
  }
}

// The board switch of a phone's "st" or the operator's CK while an ad list of clips runs: it
// arrives as an event of its own while the second clip starts (from inside the player's report of
// the first clip's end), ends the list and takes the ad screen away once the new kind's board
// shows; the start it finds is done, and nothing of it reaches the window that goes. (The
// chroma-key board, which this program has not, takes it away as well in the board-kind
// recordings, every pair of kinds while an ad list plays.)
TEST_F(AdPlaylistsTest, ABoardSwitchWhileAClipStartsTakesTheAdScreenCleanly) {
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  writeAdList(0, line(1, clip, "MPEG-4 video", "") + line(2, clip, "MPEG-4 video", "") + line(3, clip, "MPEG-4 video", ""));
  modMain::DisplayType = 1;
  modMain::AdLayoutVH = 1;
  frmBoardAd::get().StartForm("*");
  AdPlaylists* p = lists();
  p->zCommand_Click(0);
  QPointer<frmBoardAd> adScreen(&frmBoardAd::get());
  int starts = 0;
  bool switched = false;
  QObject::connect(area()->wmp, &MediaPlayerControl::PlayStateChange, [&](int state) {
    if (state == 9 && ++starts == 2)
      QTimer::singleShot(0, [&] {
        // As the board-kind buttons switch: the ad screen stays until the new kind's board shows.
        modMain::DisplayType = 0;  // the standard scoreboard
        BoardSwitching::CloseOverlayBoards(QString());
        BoardSwitching::TryBoard([&](std::optional<BoardSwitching::BoardFailure> refused) {
          EXPECT_FALSE(refused.has_value()) << (refused ? refused->why.toStdString() : std::string());
          BoardSwitching::CloseOverlayBoards(QString());
          switched = true;
        });
      });
  });
  p->PlayListStart(0);
  ASSERT_TRUE(waitUntil([&] { return switched && adScreen.isNull(); }, 20000));
  EXPECT_FALSE(frmBoardAd::isLoaded()) << "the ad screen came back";
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  EXPECT_FALSE(modMain::AdMediaPlaying);
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_FALSE(p->TimerCurrentPosition.isActive());
}

}  // namespace
