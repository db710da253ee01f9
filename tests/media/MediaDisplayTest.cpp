// The media output window: pictures, pages and videos (real libmpv, null outputs) and the end
// of an item reported to its owner.
#include "MediaFixture.h"
#include "platform/web/WebBrowser.h"

namespace {

class MediaDisplayTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    PlaylistOwners::add("owner", [this] { return &owner; });
    w = frmBoardMedia::get();
    w->StartForm();
  }
  CountingOwner owner;
  frmBoardMedia* w = nullptr;
};

TEST_F(MediaDisplayTest, PictureFillsTheBoardAndEndsByItsTimer) {
  const QString pic = testclips::picture("red.png", Qt::red);
  modMain::BoardLeft = 10;
  w->PlayMedia("owner", pic, 8, 2);
  EXPECT_EQ(w->geometry(), QRect(10, 0, 320, 180));
  EXPECT_TRUE(w->ai->isVisibleTo(w));
  EXPECT_EQ(w->ai->geometry(), QRect(0, 0, 320, 180));
  EXPECT_FALSE(w->ai->Stretch());
  EXPECT_FALSE(w->pFrame->isVisibleTo(w));
  EXPECT_FALSE(w->wmp->isVisibleTo(w));
  EXPECT_TRUE(modMain::MediaPlaying);
  EXPECT_EQ(w->MediaStatus(pic), "Playing");
  EXPECT_EQ(w->MediaPosition(pic), "Image");
  EXPECT_EQ(w->MediaStatus("other.png"), "");
  EXPECT_TRUE(w->TimerSecond.isActive());
  EXPECT_EQ(w->TimerSecond.interval(), 8000);
  w->TimerSecond_Timer();
  EXPECT_FALSE(w->TimerSecond.isActive());
  EXPECT_EQ(owner.ended, 1);
  EXPECT_EQ(owner.next, 0);
  // While a list runs (or the picture show) the end advances the list instead.
  modMain::PicturePlaylistRunning = true;
  w->PlayMedia("owner", pic, 8, 2);
  w->TimerSecond_Timer();
  EXPECT_EQ(owner.next, 1);
}

TEST_F(MediaDisplayTest, ShowingTimeOfOneSecondOrLessArmsNothing) {
  const QString pic = testclips::picture("blue.png", Qt::blue);
  for (int second : {0, 1}) {
    w->PlayMedia("owner", pic, second, 2);
    EXPECT_FALSE(w->TimerSecond.isActive()) << second;
  }
  w->pAspectRatio(true);
  w->PlayMedia("owner", pic, 33, 2);
  EXPECT_EQ(w->TimerSecond.interval(), 33000);
  EXPECT_TRUE(w->ai->Stretch());
}

TEST_F(MediaDisplayTest, UnknownKindShowsNothingAndPreviewOwnerGetsNoCallBack) {
  const QString pic = testclips::picture("green.png", Qt::green);
  w->PlayMedia("preview", pic, 8, 2);  // an owner nobody registered
  w->TimerSecond_Timer();              // nothing to call, nothing breaks
  modMain::MediaPlaying = false;
  w->PlayMedia("owner", pic, 0, 0);
  EXPECT_FALSE(w->ai->isVisibleTo(w));
  EXPECT_FALSE(w->pFrame->isVisibleTo(w));
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(owner.ended + owner.next, 0);
}

TEST_F(MediaDisplayTest, WebPageInTheBrowserBeyondTheEdges) {
  const QString page = testclips::page("page.html", "<p id='x'>Hello</p>");
  w->PlayMedia("owner", page, 5, 3);
  ASSERT_TRUE(w->hasBrowser());
  EXPECT_TRUE(w->pFrame->isVisibleTo(w));
  EXPECT_FALSE(w->ai->isVisibleTo(w));
  EXPECT_EQ(w->wb()->geometry(), QRect(-4, -4, 344, 204));
  EXPECT_TRUE(w->wb()->silent());
  ASSERT_TRUE(w->wb()->waitForLoaded(20000));
  EXPECT_EQ(w->wb()->evaluate("return document.getElementById('x').textContent;").toString(), "Hello");
  EXPECT_EQ(w->MediaStatus(page), "Playing");
  EXPECT_EQ(w->MediaPosition(page), "Web");
  w->PlayListStop();
  EXPECT_FALSE(w->pFrame->isVisibleTo(w));
  EXPECT_FALSE(w->TimerSecond.isActive());
}

TEST_F(MediaDisplayTest, VideoCoversTheWindowAndItsEndCallsTheOwner) {
  const QString clip = testclips::clip(2, 160, 120);
  ASSERT_FALSE(clip.isEmpty());
  w->PlayMedia("owner", clip, 0, 1);
  // 4:3 into 16:9: the width fills, the height is cut; a hundredth and a pixel more, centred.
  EXPECT_EQ(w->wmp->geometry(), QRect(-2, -31, 323, 243));
  EXPECT_TRUE(w->wmp->isVisibleTo(w));
  EXPECT_FALSE(w->TimerSecond.isActive());
  EXPECT_EQ(w->MediaCurrent(), clip);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->MediaDuration(clip) == "00:02"; }, 10000));
  EXPECT_TRUE(w->wmp->Mute());  // sound starts off
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.ended == 1; }, 10000));
  EXPECT_EQ(owner.next, 0);
  EXPECT_EQ(w->MediaStatus(clip), "Stopped");
}

TEST_F(MediaDisplayTest, VideoStretchedWithAspectAndPausedByAPictureAfterIt) {
  const QString clip = testclips::clip(2, 160, 120);
  w->pAspectRatio(true);
  w->pVolume(true);
  w->PlayMedia("owner", clip, 0, 1);
  EXPECT_EQ(w->wmp->geometry(), QRect(0, 0, 320, 180));
  EXPECT_FALSE(w->wmp->Mute());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->wmp->PlayState() == 3; }, 10000));
  w->PlayMedia("owner", testclips::picture("p.png", Qt::yellow), 8, 2);
  EXPECT_FALSE(w->wmp->isVisibleTo(w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->wmp->PlayState() == 2; }, 5000));
  // A paused video behind a picture does not end the picture.
  QTest::qWait(200);
  EXPECT_EQ(owner.ended + owner.next, 0);
}

TEST_F(MediaDisplayTest, StopReportsTheEndAndPlayListStopHidesEverything) {
  const QString clip = testclips::clip(2);
  w->PlayMedia("owner", clip, 0, 1);
  w->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->wmp->PlayState() == 3; }, 10000));
  w->StopMedia();
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.ended == 1; }, 5000));
  w->PlayListStop();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->wmp->isVisibleTo(w));
}

}  // namespace
