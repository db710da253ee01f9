// The media output window: pictures, pages and videos (real libmpv, null outputs) and the end
// of an item reported to its owner.
#include <QElapsedTimer>

#include "MediaFixture.h"
#include "platform/MovingPicture.h"
#include "platform/PictureFile.h"
#include "support/StallWatch.h"
#include "support/WaitUntil.h"
#include "platform/web/WebBrowser.h"

#include <functional>
#include <memory>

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
  // Loaded, then drawn with its fonts: it plays.
  EXPECT_TRUE(waitUntil([&] { return w->MediaStatus(page) == "Playing"; }, 10000)) << w->MediaStatus(page).toStdString();
  EXPECT_EQ(w->MediaPosition(page), "Web");
  w->PlayListStop();
  EXPECT_FALSE(w->pFrame->isVisibleTo(w));
  EXPECT_FALSE(w->TimerSecond.isActive());
}

// A page slow to come (a busy machine, a slow server) is seen for the whole of its showing time
// once it is drawn, whether it comes within that time or after it, and its row does not end
// unseen; one that does not come within MostLateMs more ends all the same, and the list goes on.
TEST_F(MediaDisplayTest, APageSlowToComeIsShownForAllOfItsShowingTime) {
  // The web engine's first start is no part of this.
  const QString page = testclips::page("late.html", "<p>Late</p>");
  w->PlayMedia("nobody", page, 0, 3);
  ASSERT_TRUE(waitUntil([&] { return w->MediaStatus(page) == "Playing"; }, 30000));
  const struct {
    const char* when;
    int loadDelayMs, seconds;
  } cases[] = {{"within its showing time", 2000, 6}, {"after its showing time", 3000, 2}};
  int ended = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    const SlowPageLoads slow(c.loadDelayMs);
    w->PlayMedia("owner", page, c.seconds, 3);
    ASSERT_TRUE(waitUntil([&] { return w->MediaStatus(page) == "Playing" || owner.ended > ended; }, 30000));
    ASSERT_EQ(owner.ended, ended) << "the page ended before it was seen";
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(waitUntil([&] { return owner.ended > ended; }, 30000));
    ++ended;
    // (A coarse timer may fire up to a twentieth early, and the test sees the page playing a
    // moment after it was shown: 1899 ms of 2 s was seen.)
    EXPECT_GE(shown.elapsed(), c.seconds * 950 - 25);
  }
  const SlowPageLoads never(600000);
  w->PlayMedia("owner", page, 2, 3);
  EXPECT_TRUE(waitUntil([&] { return owner.ended > ended; }, 2000 + MediaDisplay::MostLateMs + 10000))
      << "a page that never comes holds the list";
  EXPECT_NE(w->MediaStatus(page).toStdString(), "Playing");
}

TEST_F(MediaDisplayTest, APlaylistPageShowsItsPictureButReadsNoLocalFile) {
  const QString secret = testclips::file("secret.txt", "root:x:0:0 the secret");
  testclips::picture("page_picture.png", Qt::red);
  const QString page = testclips::page("reader.html", QStringLiteral(R"(<img id="own" src="page_picture.png">
<pre id="shown"></pre><script>
var shown = document.getElementById('shown');
try { var x = new XMLHttpRequest(); x.open('GET', '%1', false); x.send(); shown.textContent += x.responseText; }
catch (e) { shown.dataset.xhr = 'refused'; }
fetch('%1').then(function(r) { return r.text(); }).then(function(t) { shown.textContent += t; },
    function() { shown.dataset.fetch = 'refused'; });
</script>)").arg(QUrl::fromLocalFile(secret).toString()));
  w->PlayMedia("owner", page, 5, 3);
  ASSERT_TRUE(w->wb()->waitForLoaded(20000));
  const auto probe = [&](const char* script) { return w->wb()->evaluate(script).toString().toStdString(); };
  EXPECT_TRUE(waitUntil([&] { return probe("return document.getElementById('shown').dataset.fetch || '';") != ""; }));
  EXPECT_EQ(probe("return document.getElementById('shown').textContent;"), "");
  EXPECT_EQ(probe("return document.getElementById('shown').dataset.xhr || '';"), "refused");
  EXPECT_EQ(probe("return document.getElementById('shown').dataset.fetch || '';"), "refused");
  EXPECT_EQ(w->wb()->evaluate("return document.getElementById('own').naturalWidth;").toInt(), 160);
}

TEST_F(MediaDisplayTest, VideoCoversTheWindowAndItsEndCallsTheOwner) {
  const QString clip = testclips::clip(2, 160, 120);
  ASSERT_FALSE(clip.isEmpty());
  w->PlayMedia("owner", clip, 0, 1);
  ASSERT_TRUE(waitUntil([&] { return !w->Starting(); }, 10000));
  // 4:3 into 16:9: the width fills, the height is cut; a hundredth and a pixel more, centred.
  // Fitted once the clip's size is known, which on a busy machine comes after the start's wait.
  EXPECT_TRUE(waitUntil([&] { return w->wmp->geometry() == QRect(-2, -31, 323, 243); }, 10000));
  EXPECT_TRUE(w->wmp->isVisibleTo(w));
  EXPECT_FALSE(w->TimerSecond.isActive());
  EXPECT_EQ(w->MediaCurrent(), clip);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->MediaDuration(clip) == "00:02"; }, 10000));
  EXPECT_TRUE(w->wmp->Mute());  // sound starts off
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.ended == 1; }, 10000));
  EXPECT_EQ(owner.next, 0);
  // An ended clip is no longer on the display: it has no status.
  EXPECT_EQ(w->MediaStatus(clip), "");
  // A clip given a showing time longer than itself ends once, at its own end.
  w->PlayMedia("owner", clip, 4, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.ended == 2; }, 10000));
  EXPECT_FALSE(w->TimerSecond.isActive()) << "a second end of the same clip is still to come";
}

TEST_F(MediaDisplayTest, VideoStretchedWithAspectAndPausedByAPictureAfterIt) {
  const QString clip = testclips::clip(2, 160, 120);
  w->pAspectRatio(true);
  w->pVolume(true);
  w->PlayMedia("owner", clip, 0, 1);
  ASSERT_TRUE(waitUntil([&] { return !w->Starting(); }, 10000));
  EXPECT_EQ(w->wmp->geometry(), QRect(0, 0, 320, 180));
  EXPECT_FALSE(w->wmp->Mute());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->wmp->PlayState() == 3; }, 10000));
  w->PlayMedia("owner", testclips::picture("p.png", Qt::yellow), 8, 2);
  EXPECT_FALSE(w->wmp->isVisibleTo(w));
  // The video behind the picture is paused, not stopped: the player reports the pause, and no
  // end of an item (a stop would be reported as one, and end the picture).
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->wmp->PlayState() == 2; }, 5000));
  EXPECT_EQ(owner.ended + owner.next, 0);
}

TEST_F(MediaDisplayTest, AspectOnStretchesTheVideoOverTheWholeWindow) {
  // 4:3 into the 16:9 window. Aspect on: the player fills the window and draws the picture over
  // all of it (no bars at the sides); off: the player is cover-fitted and keeps the proportions.
  const QString clip = testclips::clip(2, 160, 120);
  for (bool aspect : {true, false, true}) {
    SCOPED_TRACE(aspect ? "aspect on" : "aspect off");
    w->pAspectRatio(aspect);
    w->PlayMedia("owner", clip, 0, 1);
    ASSERT_TRUE(waitUntil([&] { return !w->Starting(); }, 10000));
    // Fitted once the clip's size is known (on a busy machine after the start's wait).
    const QRect fitted = aspect ? QRect(0, 0, 320, 180) : QRect(-2, -31, 323, 243);
    EXPECT_TRUE(waitUntil([&] { return w->wmp->geometry() == fitted; }, 10000));
    EXPECT_TRUE(waitUntil([&] { return w->wmp->KeepAspect() == !aspect; }, 5000));
  }
}

TEST_F(MediaDisplayTest, APictureOfAnySizeIsReadAtTheSizeItIsShownAt) {
  // 10000 x 10000 pixels: decoded whole it needs 400 MB, beyond Qt's own image limit.
  const QString big = testclips::largePicture("large.png", "red", 10000, 10000);
  ASSERT_FALSE(big.isEmpty());
  for (bool aspect : {false, true}) {
    SCOPED_TRACE(aspect ? "stretched" : "fitted");
    w->pAspectRatio(aspect);
    w->PlayMedia("owner", big, 8, 2);
    ASSERT_TRUE(waitUntil([&] { return !w->Starting(); }, 20000)) << "a picture this large is read aside";
    EXPECT_TRUE(w->ai->isVisibleTo(w));
    EXPECT_EQ(w->FailedMedia(), "");
    EXPECT_EQ(w->ai->Picture().size(), aspect ? QSize(320, 180) : QSize(180, 180));
    const QColor middle = w->ai->Picture().toImage().pixelColor(90, 90);
    EXPECT_TRUE(middle.red() > 240 && middle.green() < 16 && middle.blue() < 16) << middle.name().toStdString();
    EXPECT_EQ(w->TimerSecond.interval(), 8000);
  }
  // A picture smaller than the window keeps its own pixels.
  w->PlayMedia("owner", testclips::picture("small.png", Qt::blue, 40, 30), 8, 2);
  EXPECT_EQ(w->ai->Picture().size(), QSize(40, 30));
  EXPECT_EQ(owner.ended + owner.next, 0);
}

// A picture that takes long to read (a 6000 x 6000 PNG decodes whole) is read while the program
// goes on: the display holds what it showed, the row reads "Transitioning", and a timer ticks at
// its period meanwhile. A picture started after it, or a display that goes, is not overtaken by
// its late answer; one that cannot be read ends, and what was shown stays.
TEST_F(MediaDisplayTest, ALargePictureIsReadWhileTheProgramGoesOn) {
  const QString red = testclips::largePicture("large_red.png", "red", 6000, 6000);
  const QString green = testclips::largePicture("large_green.png", "green", 6000, 6000);
  ASSERT_FALSE(red.isEmpty());
  ASSERT_FALSE(green.isEmpty());
  const QString blue = testclips::picture("blue.png", Qt::blue);
  // How long the picture takes to read on this machine, now.
  QElapsedTimer clock;
  clock.start();
  ASSERT_FALSE(platform::readPicture(red, QSize(320, 180)).isNull());
  const qint64 readMs = clock.elapsed();
  // The longest the GUI thread stood still while `run` runs and until `done` holds.
  const auto largestGap = [&](const std::function<void()>& run, const std::function<bool()>& done) {
    StallWatch watch;
    clock.restart();
    watch.start();
    run();
    EXPECT_TRUE(waitUntil(done, 20000));
    watch.stop();
    return watch.longestMs();
  };
  const qint64 usualGap = largestGap([] {}, [&] { return clock.elapsed() > 300; });

  w->PlayMedia("owner", blue, 8, 2);
  ASSERT_EQ(w->ai->Tag, blue);
  bool heldBlue = false;
  const qint64 gap = largestGap(
      [&] {
        w->PlayMedia("owner", red, 8, 2);
        heldBlue = w->Starting() && w->ai->Tag == blue && w->ai->isVisibleTo(w);
        EXPECT_EQ(w->MediaStatus(red), "Transitioning");
        EXPECT_EQ(w->MediaStatus(blue), "");
      },
      [&] { return !w->Starting(); });
  EXPECT_TRUE(heldBlue) << "the picture shown before stays until the large one is read";
  EXPECT_LT(gap, qMax<qint64>(readMs / 2, 4 * usualGap)) << "read in " << readMs << " ms; usual gap " << usualGap << " ms";
  EXPECT_EQ(w->ai->Tag, red);
  EXPECT_EQ(w->ai->Picture().size(), QSize(180, 180));
  EXPECT_EQ(w->MediaStatus(red), "Playing");
  EXPECT_EQ(w->TimerSecond.interval(), 8000);

  // Overtaken: a small picture, then another large one, started while the first is read.
  QStringList seen;
  w->PlayMedia("owner", red, 8, 2);
  w->PlayMedia("owner", blue, 8, 2);
  EXPECT_EQ(w->ai->Tag, blue);
  w->PlayMedia("owner", green, 8, 2);
  EXPECT_TRUE(waitUntil([&] {
    if (seen.isEmpty() || seen.last() != w->ai->Tag) seen << w->ai->Tag;
    return !w->Starting();
  }, 20000));
  EXPECT_EQ(seen, (QStringList{blue, green}));
  const QColor middle = w->ai->Picture().toImage().pixelColor(90, 90);
  EXPECT_TRUE(middle.green() > 100 && middle.red() < 30) << middle.name().toStdString();
  EXPECT_EQ(owner.ended + owner.next, 0);

  // A large picture whose data is cut short: the item ends, the picture before stays.
  QFile whole(red);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString cut = testclips::file("cut.png", whole.read(whole.size() / 2));
  w->PlayMedia("owner", cut, 8, 2);
  ASSERT_TRUE(waitUntil([&] { return owner.ended == 1; }, 20000));
  EXPECT_EQ(w->FailedMedia(), cut);
  EXPECT_EQ(w->ai->Tag, green);
  EXPECT_FALSE(w->TimerSecond.isActive());

  // The display goes while a picture is read: nothing of it comes afterwards.
  w->PlayMedia("owner", red, 8, 2);
  frmBoardMedia::unload();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(owner.ended, 1);
}

// An animated GIF, WebP or PNG row moves on the display (both programs' windows and the ad
// screen's media area are this display).
TEST_F(MediaDisplayTest, APictureThatMovesMoves) {
  for (const char* name : {"row.gif", "row.webp", "row.png"}) {
    SCOPED_TRACE(name);
    const QString file = testclips::movingPicture(name, {"red", "blue"});
    ASSERT_FALSE(file.isEmpty());
    w->PlayMedia("owner", file, 8, 2);
    w->show();
    EXPECT_TRUE(testclips::movesRedAndBlue([&] { return w->ai->Picture().toImage(); }));
    EXPECT_EQ(w->MediaStatus(file), "Playing");
    EXPECT_EQ(w->FailedMedia(), "");
  }
}

// A picture that moves takes the display with its first frame; until then the picture before
// stays, and an item started meanwhile drops it: nothing of it comes on the display afterwards.
TEST_F(MediaDisplayTest, APictureThatMovesOnItsWayIsDroppedByTheNextItem) {
  const QString moving = testclips::movingPicture("row.gif", {"red", "blue"});
  const QString green = testclips::picture("green.png", Qt::green);
  ASSERT_FALSE(moving.isEmpty());
  w->show();
  w->PlayMedia("owner", green, 8, 2);
  w->PlayMedia("owner", moving, 8, 2);
  EXPECT_EQ(w->MediaStatus(moving), "Transitioning");
  const auto centre = [&] {
    const QImage shown = w->ai->Picture().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2).name().toStdString();
  };
  EXPECT_EQ(centre(), "#00ff00") << "the picture before stays";
  ASSERT_TRUE(waitUntil([&] { return w->MediaStatus(moving) == "Playing"; }, 10000));
  // On its way again, and a still picture after it at once, or the list stopped.
  const struct {
    const char* what;
    std::function<void()> next;
  } cases[] = {{"a picture after it", [&] { w->PlayMedia("owner", green, 8, 2); }}, {"the list stopped", [&] { w->PlayListStop(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w->PlayMedia("owner", green, 8, 2);
    w->show();
    w->PlayMedia("owner", moving, 8, 2);
    c.next();
    // The time the dropped picture's frames take to come: another reading of the same file shows three.
    platform::MovingPicture witness(moving, w->ai->size(), false);
    int frames = 0;
    QObject::connect(&witness, &platform::MovingPicture::frameShown, [&frames] { ++frames; });
    ASSERT_TRUE(waitUntil([&frames] { return frames >= 3; }, 10000));
    EXPECT_EQ(centre(), "#00ff00");
    EXPECT_EQ(w->ai->FileName().toStdString(), green.toStdString());
    EXPECT_FALSE(w->ai->Moving());
  }
}

TEST_F(MediaDisplayTest, AnItemThatCannotBeShownEndsAtOnceAndIsNamed) {
  struct Case {
    QString what;
    QString path;
    int kind;
  };
  QList<Case> table;
  for (const auto& c : testclips::unplayableClips()) table << Case{QString("clip ") + c.what, c.path, 1};
  table << Case{"picture holding text", testclips::file("text.png", "this is no picture"), 2};
  for (const Case& c : table) {
    SCOPED_TRACE(c.what.toStdString());
    owner.ended = 0;
    w->PlayMedia("owner", c.path, 8, c.kind);
    // On a busy machine the player may tell a clip's failure after the start gave it its showing
    // time: the failure still ends it then, named, and no showing time is left to run.
    ASSERT_TRUE(waitUntil([&] { return owner.ended == 1; }, 10000));
    EXPECT_FALSE(w->TimerSecond.isActive());
    EXPECT_EQ(w->FailedMedia(), c.path);
  }
  // While a list runs the failed item advances it, once.
  owner.ended = 0;
  modMain::MediaPlaylistRunning = true;
  w->PlayMedia("owner", table.last().path, 8, 2);
  ASSERT_TRUE(waitUntil([&] { return owner.next == 1; }, 5000));
  // The next item that can be shown is no failure, and a queued end of a replaced item is dropped.
  w->PlayMedia("owner", table.last().path, 8, 2);
  w->PlayMedia("owner", testclips::picture("fine.png", Qt::green), 8, 2);
  EXPECT_EQ(w->FailedMedia(), "");
  QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
  EXPECT_EQ(owner.next, 1);
  EXPECT_EQ(owner.ended, 0);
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


// The media window hidden by the other board kinds (StopAndHide) while a clip is on its way: the
// clip's first frame, when it comes, leaves the hidden window as it was.
TEST_F(MediaDisplayTest, StopAndHideKeepsAClipOnItsWayOutOfTheHiddenWindow) {
  const QString pic = testclips::picture("held.png", Qt::blue);
  const QString clip = testclips::clip(2);
  ASSERT_FALSE(clip.isEmpty());
  w->PlayMedia("owner", pic, 8, 2);
  w->show();
  w->PlayMedia("owner", clip, 0, 1);
  ASSERT_TRUE(w->Starting());
  subsystem::get<IMedia>().StopAndHide();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Starting());
  ASSERT_TRUE(waitUntil([&] { return w->wmp->ItemOnOutput() && w->wmp->SizeSettled(); }, 10000));
  EXPECT_FALSE(w->playerShown()) << "the clip came into the hidden window";
  EXPECT_TRUE(w->ai->isVisibleTo(w));
  EXPECT_EQ(w->MediaStatus(clip), "");
}

// A page loading after a picture is drawn beneath it: the picture stays in view (on top) until
// the page is ready to be seen, then the page takes the display.
TEST_F(MediaDisplayTest, APageLoadsBeneathThePictureShownUntilItIsReady) {
  const QString pic = testclips::picture("before_page.png", Qt::red);
  const QString page = testclips::page("beneath.html", "<p>beneath</p>");
  w->PlayMedia("owner", pic, 8, 2);
  w->show();
  w->PlayMedia("owner", page, 8, 3);
  ASSERT_TRUE(w->Starting());
  const QPoint centre(w->width() / 2, w->height() / 2);
  const auto onTop = [&](QWidget* surface) {
    QWidget* top = w->childAt(centre);
    return top && (top == surface || surface->isAncestorOf(top));
  };
  EXPECT_TRUE(onTop(w->ai)) << "the page was laid over the picture before it was loaded";
  EXPECT_EQ(w->MediaStatus(page), "Transitioning");
  ASSERT_TRUE(waitUntil([&] { return !w->Starting(); }, 20000));
  EXPECT_TRUE(w->wb()->isLoaded());
  EXPECT_TRUE(onTop(w->pFrame));
  EXPECT_FALSE(w->ai->isVisibleTo(w));
  EXPECT_EQ(w->MediaStatus(page), "Playing");
}

// A display of its own with a long picture-size wait, so that a wait that sits out its time-out
// is seen (the size is then unknown), not taken for a slow start; the owner plays the next item
// from its call-back, as a running list does.
class MediaDisplayEndTest : public MediaTest {
 protected:
  struct ListOwner : PlaylistOwner {
    std::function<void()> next;
    int nexts = 0, ended = 0;
    bool PlayNext() override {
      ++nexts;
      if (next) next();
      return true;
    }
    bool PlayMediaEnd() override { ++ended; return true; }
  };
  void SetUp() override {
    MediaTest::SetUp();
    makeDisplay();
    PlaylistOwners::add("list", [this] { return &owner; });
    modMain::MediaPlaylistRunning = true;
  }
  void TearDown() override {
    d.reset();
    MediaTest::TearDown();
  }
  // A display of 320 x 180.
  void makeDisplay(int stretchMargin = 0) {
    DisplayParams params;
    params.runningFlag = &modMain::MediaPlaylistRunning;
    params.videoStretchMargin = stretchMargin;
    d = std::make_unique<MediaDisplay>(params);
    d->resize(320, 180);
    d->StartForm();
  }
  ListOwner owner;
  std::unique_ptr<MediaDisplay> d;
};

TEST_F(MediaDisplayEndTest, ShortClipStartedAgainFromItsEndTakesTheDisplayEachTime) {
  const QString clip = testclips::clip(1, 160, 120);
  ASSERT_FALSE(clip.isEmpty());
  // Each end starts the clip again (twice), from inside the player's report of the end.
  QList<QRect> shownAt;  // where each play ended
  QObject::connect(d->wmp, &MediaPlayerControl::PlayStateChange, [&](int state) {
    if (state == 1) shownAt << (d->wmp->isVisibleTo(d.get()) ? d->wmp->geometry() : QRect());
  });
  owner.next = [&] {
    if (owner.nexts > 2) return;
    d->PlayMedia("list", clip, 0, 1);
  };
  d->PlayMedia("list", clip, 0, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.nexts == 3; }, 60000));
  // Every start reached the display with the clip's size, fitted to it.
  EXPECT_EQ(shownAt, QList<QRect>(3, QRect(-2, -31, 323, 243)));
  EXPECT_EQ(owner.ended, 0);
}

// Between two items the display holds what it showed until the clip's first frame is there: the
// picture before stays in view (its row no longer playing, the clip's row in transition), then
// the clip takes the display, fitted to its size. No item ends meanwhile: the clip is longer, and
// the page's showing time far longer, than a busy machine takes to start them (a page with 8 s
// ran out before its start in the sanitized build beside a busy loop per core).
TEST_F(MediaDisplayEndTest, AClipTakesTheDisplayWithItsFirstFrame) {
  makeDisplay(6);
  const QString pic = testclips::picture("before.png", Qt::blue);
  const QString clip = testclips::clip(10, 160, 120);
  d->PlayMedia("list", pic, 8, 2);
  d->PlayMedia("list", clip, 0, 1);
  EXPECT_TRUE(d->Starting());
  EXPECT_TRUE(d->ai->isVisibleTo(d.get()));
  EXPECT_FALSE(d->wmp->isVisibleTo(d.get()));
  // Out of sight, the player and the surface its output draws into already have the size a clip
  // of the display's proportions is shown at: the first frame is drawn whole.
  const QWidget* surface = d->wmp->findChild<QWidget*>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(d->wmp->size(), QSize(324, 183));
  EXPECT_EQ(surface->size(), d->wmp->size());
  EXPECT_EQ(d->MediaStatus(clip), "Transitioning");
  EXPECT_EQ(d->MediaStatus(pic), "");
  EXPECT_EQ(d->MediaPosition(pic), "");
  ASSERT_TRUE(waitUntil([&] { return d->wmp->isVisibleTo(d.get()); }, 60000));
  EXPECT_FALSE(d->Starting());
  EXPECT_FALSE(d->ai->isVisibleTo(d.get()));
  // (The margin is for a stretched video only: this one, aspect off, is not stretched.)
  EXPECT_EQ(d->wmp->geometry(), QRect(-2, -31, 323, 243));
  EXPECT_EQ(d->MediaStatus(clip), "Playing");
  // A page holds it likewise until its document is there.
  const QString page = testclips::page("after.html", "<p>after</p>");
  d->PlayMedia("list", page, 3600, 3);
  EXPECT_TRUE(d->wmp->isVisibleTo(d.get()));
  EXPECT_EQ(d->MediaStatus(page), "Transitioning");
  ASSERT_TRUE(waitUntil([&] { return !d->Starting(); }, 60000));
  EXPECT_FALSE(d->wmp->isVisibleTo(d.get()));
  EXPECT_TRUE(d->pFrame->isVisibleTo(d.get()));
  EXPECT_EQ(d->MediaStatus(page), "Playing");
  EXPECT_EQ(owner.ended + owner.nexts, 0);
}

TEST_F(MediaDisplayEndTest, AClipStoppedBeforeItsFirstFrameEndsOnceAndTheNextItemStays) {
  // The clip is stopped as soon as it starts, before its first frame: the next item (a picture)
  // follows, and nothing of the clip's start comes after it and hides it.
  const QString clip = testclips::clip(2);
  const QString pic = testclips::picture("next.png", Qt::green);
  owner.next = [&] { d->PlayMedia("list", pic, 8, 2); };
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(d->wmp, &MediaPlayerControl::PlayStateChange, [&, once](int state) {
    if (state != 9) return;
    QObject::disconnect(*once);
    d->StopMedia();
  });
  d->PlayMedia("list", clip, 0, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.nexts == 1; }, 10000));
  // The picture stays on: the rest of the clip's start did not run after it and hide it.
  EXPECT_TRUE(d->ai->isVisibleTo(d.get()));
  EXPECT_EQ(d->ai->Tag, pic);
  EXPECT_FALSE(d->wmp->isVisibleTo(d.get()));
  EXPECT_EQ(d->TimerSecond.interval(), 8000);
  EXPECT_EQ(owner.nexts, 1);
}

}  // namespace
