// The ad screen on its own Xvfb: in both layouts the stadium screen (read back from the X
// server) shows the small scoreboard, both banners and the playing picture list in the media
// area; with the capture on, the media area shows the desktop rectangle. The pictures are left
// in the temporary folder (kexora6-board-shots) for a look. The ad screen's coming beneath a board
// on air is read from the X server's own record of its windows at every turn of the event loop.
// Its wait for its media area's first look holds the list's first picture on its way by keeping
// every thread of the global pool busy.
#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <iostream>
#include <optional>

#include "adscreen/AdPanelPages.h"
#include "adscreen/BannerLists.h"
#include "adscreen/AdScreenFixture.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/PageReveal.h"
#include "boards/windows/frmBoard.h"
#include "chromakey/ChromaKey.h"
#include "chromakey/OneClik.h"
#include "chromakey/frmCPBoardCK.h"
#include "controls/zCommand.h"
#include "platform/FlatEdit.h"
#include "platform/WindowStyle.h"
#include "platform/capture/X11Windows.h"
#include "foundation/MatchState.h"
#include "foundation/SponsorFile.h"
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
  // The first list ran when the ad screen last left: the ad screen's start runs it again.
  static void listRanWhenTheAdScreenLeft() {
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "Playlist Running", "0"));
    ASSERT_NE(frmCPBoardAd::get(), nullptr);
  }
  static void endListAndBoards() {
    frmCPBoardAd::get()->PlayListEnd();
    frmBoardAd::unload();
    frmBoard::unload();
  }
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

// The operator starts the sponsors' marquee in a banner strip of the ad screen on air (the
// banner page's SP button), with the match clock running and stopped: the crowd sees the strip's
// banner picture until the marquee's sponsor pictures are drawn there, never the strip bare
// (black) between, and the marquee once started.
TEST_F(AdScreenX11Test, ABannerStripKeepsItsPictureUntilTheSponsorsMarqueeIsDrawn) {
  KX_REQUIRE_X11();
  const QColor blue(0, 0, 200), red(220, 0, 0), yellow(230, 220, 0);
  const QString a = testclips::picture("sp_a.png", red, 120, 50);
  const QString b = testclips::picture("sp_b.png", yellow, 120, 50);
  ASSERT_TRUE(SponsorFile::Write({{"1", "0", a, a}, {"2", "0", b, b}}));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_1", testclips::picture("x1.png", blue, 960, 60)));
  modMain::AdLayoutVH = 1;
  modMain::DisplayType = 1;
  const auto dropBoards = qScopeGuard([] { frmBoardAd::unload(); });
  BoardSwitching::RestartBoard();
  frmBoardAd& ad = frmBoardAd::get();
  ASSERT_TRUE(waitUntil([&] { return ad.isOnAir() && !ad.isWaitingToShow(); }, 60000)) << "the ad screen never came on air";
  QRect strip = ad.pBanner[0]->geometry().translated(board().topLeft());
  // What a look of the strip shows: the banner picture, the marquee (a sponsor picture in it), or
  // neither.
  enum Look { Picture, Marquee, Neither };
  const auto lookAt = [&](const QImage& shot) {
    int pictures = 0, sponsors = 0, all = 0;
    for (int y = 2; y < shot.height() - 2; y += 4)
      for (int x = 2; x < shot.width() - 2; x += 4, ++all) {
        const QColor c = shot.pixelColor(x, y);
        pictures += x11test::near(c, blue);
        sponsors += x11test::near(c, red) || x11test::near(c, yellow);
      }
    return pictures * 10 > all * 9 ? Picture : sponsors * 10 > all ? Marquee : Neither;
  };
  ASSERT_TRUE(waitUntil([&] { return lookAt(platform::ScreenCapture::grabDesktop(strip)) == Picture; }, 30000))
      << "the banner picture never showed in its strip";
  for (const bool clockRuns : {false, true}) {
    SCOPED_TRACE(clockRuns ? "the clock running" : "the clock stopped");
    modMain::ChronoRunning = clockRuns ? 1 : 0;
    const auto stopped = qScopeGuard([] { modMain::ChronoRunning = 0; });
    QList<Look> looks;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] { looks << lookAt(platform::ScreenCapture::grabDesktop(strip)); });
    watch.start();
    frmCPBoardAd::get()->pages->banners->zSP_Click(0);
    EXPECT_TRUE(waitUntil([&] { return looks.size() > 20 && looks.mid(looks.size() - 20).count(Marquee) == 20; }, 30000))
        << "the marquee never showed for good";
    watch.stop();
    const int bare = int(looks.count(Neither));
    std::cout << (clockRuns ? "clock running: " : "clock stopped: ") << looks.size() << " looks, " << looks.count(Picture)
              << " the picture, " << bare << " bare" << std::endl;
    EXPECT_EQ(bare, 0) << "looks with the strip bare as the marquee came";
    // The operator ends it: the banner picture again.
    frmCPBoardAd::get()->pages->banners->zSP_Click(0);
    EXPECT_TRUE(waitUntil([&] { return lookAt(platform::ScreenCapture::grabDesktop(strip)) == Picture; }, 30000));
  }
  // Started with the clock running, and the board moved at once, before the marquee came: the ad
  // screen at its new place runs the marquee in that strip too.
  modMain::ChronoRunning = 1;
  const auto stopped = qScopeGuard([] { modMain::ChronoRunning = 0; });
  frmCPBoardAd::get()->pages->banners->zSP_Click(0);
  modMain::BoardLeft += 40;
  BoardSwitching::ResetBoards();
  frmBoardAd& moved = frmBoardAd::get();
  ASSERT_NE(&moved, &ad) << "the ad screen was reloaded in place";
  ASSERT_TRUE(waitUntil([&] { return moved.isOnAir() && !moved.isWaitingToShow(); }, 60000));
  strip = moved.pBanner[0]->geometry().translated(board().topLeft());
  EXPECT_TRUE(waitUntil([&] { return lookAt(platform::ScreenCapture::grabDesktop(strip)) == Marquee; }, 30000))
      << "the moved ad screen's strip never ran the marquee";
}

// The clip makes the media area a native window inside the board's window: the picture after it
// must still reach the screen (it stayed on the clip's last frame).
TEST_F(AdScreenX11Test, APictureAfterAClipShowsInTheMediaArea) {
  KX_REQUIRE_X11();
  qputenv("KX_MPV_VO", "x11");
  const QString clip = testclips::colourClip("0x00c0c0", 1, "320x180");
  ASSERT_FALSE(clip.isEmpty()) << "no clip: ffmpeg is installed by scripts/install-deps.sh";
  writeAdList(0, line(1, clip, "MPEG-4 video", "") +
                     line(2, testclips::picture("xorange.png", QColor(230, 120, 0), 320, 180), "PNG image", "30"));
  modMain::AdLayoutVH = 1;
  frmBoardAd& ad = frmBoardAd::get();
  ad.StartForm("*");
  ASSERT_TRUE(ad.wbBoard->waitForLoaded());
  frmCPBoardAd::get()->PlayListStart(0);
  const QPoint media(400, 300);
  const auto shows = [&](const QColor& colour) {
    return waitUntil([&] { return x11test::near(platform::ScreenCapture::grabDesktop(board()).pixelColor(media), colour); }, 20000);
  };
  EXPECT_TRUE(shows(QColor(0, 192, 192))) << "the clip never showed";
  EXPECT_TRUE(shows(QColor(230, 120, 0))) << "the picture after the clip never showed";
  frmCPBoardAd::get()->PlayListEnd();
  frmBoardAd::unload();
}

// What the X server holds of a board window at every turn of the event loop (as the loop wakes and
// before it waits), while it comes beneath a board on air: a picture that lasts until the next turn
// is what the stadium sees for that long, though a screen grab on Xvfb may never catch it.
class ComingBoardOnTheXServer {
 public:
  struct Turn {
    quint32 window = 0;  // the coming board's X window
    x11test::WindowRecord record;
    bool aboveBoard = false;  // above the board on air in the stacking order
    bool onAir = false;
    bool pictureConfirmed = false;  // the coming board's picture has caught up with its page
    bool seen() const { return record.viewable && !record.cutToNothing; }
  };

  ComingBoardOnTheXServer(const BoardWindow& coming, const QWidget& boardOnAir) : coming_(coming), board_(boardOnAir) {
    auto* loop = QAbstractEventDispatcher::instance();
    connections_ << QObject::connect(coming.wb, &platform::WebBrowser::latestFrameDrawn, [this] { confirmed_ = true; });
    connections_ << QObject::connect(loop, &QAbstractEventDispatcher::awake, [this] { look(); })
                 << QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [this] { look(); });
  }
  ~ComingBoardOnTheXServer() { stop(); }
  void stop() {
    for (const auto& c : connections_) QObject::disconnect(c);
  }
  const QList<Turn>& turns() const { return turns_; }
  // Runs once, on the turn after the first that finds the coming board whole beneath the board on air.
  void whenBeneath(std::function<void()> then) { whenBeneath_ = std::move(then); }

 private:
  void look() {
    Turn t;
    // (internalWinId: asking for winId would make a window.)
    t.window = static_cast<quint32>(coming_.internalWinId());
    if (t.window == 0) return;
    t.onAir = coming_.isOnAir();
    t.pictureConfirmed = confirmed_;
    t.record = x11test::windowRecord(t.window);
    const QList<quint32> topLevels = x11test::stackedChildren();
    t.aboveBoard = topLevels.indexOf(x11test::topLevelOf(t.window)) >
                   topLevels.indexOf(x11test::topLevelOf(static_cast<quint32>(board_.internalWinId())));
    turns_ << t;
    if (whenBeneath_ && t.seen() && !t.aboveBoard && !t.onAir) QTimer::singleShot(0, std::exchange(whenBeneath_, nullptr));
  }

  const BoardWindow& coming_;
  const QWidget& board_;
  bool confirmed_ = false;
  QList<QMetaObject::Connection> connections_;
  QList<Turn> turns_;
  std::function<void()> whenBeneath_;
};

// A board kind change to the ad screen whose list comes back with it (a clip: the media area's
// native window, which lies above the still the ad screen comes under): the ad screen comes whole
// beneath the board on air, keeping its picture there, and above it only in the step that shows it.
// So too when an item of its list starts while it waits there (the operator starts the list).
TEST_F(AdScreenX11Test, TheCrowdSeesTheBoardOnAirUntilTheAdScreenIsWhole) {
  KX_REQUIRE_X11();
  qputenv("KX_MPV_VO", "x11");
  const QString clip = testclips::colourClip("0x00c0c0", 30, "320x180");
  ASSERT_FALSE(clip.isEmpty()) << "no clip: ffmpeg is installed by scripts/install-deps.sh";
  writeAdList(0, line(1, clip, "MPEG-4 video", ""));
  struct Case {
    const char* name;
    bool itemStartsBeneath;
  } cases[] = {{"as the list comes back", false}, {"with an item started while it waits beneath", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(listRanWhenTheAdScreenLeft());
    modMain::DisplayType = 0;
    frmBoard& boardOnAir = frmBoard::get();
    const auto dropBoards = qScopeGuard(endListAndBoards);
    boardOnAir.StartForm("*");
    ASSERT_TRUE(waitUntil([&] { return boardOnAir.isOnAir() && !boardOnAir.isWaitingToShow(); }, 60000)) << "no board on air";

    modMain::DisplayType = 1;
    frmBoardAd& ad = frmBoardAd::get();
    ComingBoardOnTheXServer server(ad, boardOnAir);
    bool started = false;
    if (c.itemStartsBeneath)
      server.whenBeneath([&] {
        started = ad.isWaitingToShow();
        frmCPBoardAd::get()->PlayListStart(0);
      });
    ad.StartForm("*");
    ASSERT_TRUE(waitUntil([&] { return ad.isOnAir() && !ad.isWaitingToShow(); }, 60000)) << "the ad screen never came on air";
    server.stop();
    EXPECT_TRUE(modMain::AdPlaylistRunning) << "the list did not come back";
    EXPECT_EQ(started, c.itemStartsBeneath) << "the item did not start while the ad screen waited";

    int beneath = 0, raisedEarly = 0, notKept = 0;
    for (const auto& t : server.turns()) {
      if (t.seen() && !t.aboveBoard && !t.onAir) ++beneath;
      // The crowd sees the board on air until the ad screen is whole.
      if (t.seen() && t.aboveBoard && !t.onAir) ++raisedEarly;
      // What it draws while the board on air covers it (or while it is cut to nothing) is kept by
      // the X server, and shows at once when it comes up.
      if (t.record.viewable && !t.onAir && !t.record.keepsPicture) ++notKept;
    }
    std::cout << c.name << ": " << server.turns().size() << " turns, " << beneath
              << " with the ad screen whole beneath the board on air" << std::endl;
    EXPECT_GT(beneath, 0) << "the ad screen never came whole beneath the board on air";
    EXPECT_EQ(raisedEarly, 0) << "turns with the ad screen above the board on air before it was whole";
    EXPECT_EQ(notKept, 0) << "turns with the ad screen's window mapped and its picture not kept by the X server";
  }
}

// Back from the ad screen to the scoreboard: the crowd sees the ad screen live (its clock going on)
// while the scoreboard's picture catches up with its page beneath it, and a still only from the
// scoreboard's raise to its showing. Raised under a still of the ad screen before that wait (which
// takes seconds on a busy machine), the scoreboard held that still's clock for it, and brought back
// the second before when the clock had moved on since the still.
TEST_F(AdScreenX11Test, TheCrowdSeesTheAdScreenLiveWhileTheScoreboardCatchesUpBeneath) {
  KX_REQUIRE_X11();
  modMain::DisplayType = 1;
  frmBoardAd& adOnAir = frmBoardAd::get();
  const auto dropBoards = qScopeGuard(endListAndBoards);
  adOnAir.StartForm("*");
  ASSERT_TRUE(waitUntil([&] { return adOnAir.isOnAir() && !adOnAir.isWaitingToShow(); }, 60000)) << "no ad screen on air";

  modMain::DisplayType = 0;
  frmBoard& board = frmBoard::get();
  ComingBoardOnTheXServer server(board, adOnAir);
  board.StartForm("*");
  ASSERT_TRUE(waitUntil([&] { return board.isOnAir() && !board.isWaitingToShow(); }, 60000)) << "the scoreboard never came on air";
  server.stop();
  int beneath = 0, raisedBeforeCaughtUp = 0;
  for (const auto& t : server.turns()) {
    if (t.seen() && !t.aboveBoard && !t.onAir) ++beneath;
    if (t.seen() && t.aboveBoard && !t.onAir && !t.pictureConfirmed) ++raisedBeforeCaughtUp;
  }
  EXPECT_GT(beneath, 0) << "the scoreboard never came whole beneath the ad screen";
  EXPECT_EQ(raisedBeforeCaughtUp, 0) << "turns with the scoreboard above the ad screen (the crowd seeing a still) "
                                        "before its picture had caught up with its page";
}

// Every thread of the global pool kept busy until release(): a picture read on another thread (one
// too large to read at once) waits until then.
class HeldPool {
 public:
  HeldPool() : threads_(QThreadPool::globalInstance()->maxThreadCount()) {
    for (int i = 0; i < threads_; ++i)
      QThreadPool::globalInstance()->start([this] {
        started_.release();
        gate_.acquire();
      });
  }
  ~HeldPool() {
    release();
    QThreadPool::globalInstance()->waitForDone();
  }
  // Every thread holds.
  bool holding() { return started_.tryAcquire(threads_, 30000); }
  void release() { gate_.release(threads_ - std::exchange(released_, threads_)); }

 private:
  const int threads_;
  int released_ = 0;
  QSemaphore started_, gate_;
};

// The ad screen comes on air with its list's first look in its media area, however long that look
// comes after the board's page is ready: the list's first picture (read on another thread) is held
// back well past the page's readiness and its delay. Meanwhile the crowd sees what it saw (the board
// of the kind before, or nothing at a restart into the ad screen), the ad screen waits to show, and
// a row started then does not bring it up.
TEST_F(AdScreenX11Test, TheAdScreenComesOnAirWithItsMediaAreasFirstLook) {
  KX_REQUIRE_X11();
  const QColor red(220, 0, 0);
  const QSize large(2400, 1800);
  ASSERT_GT(qint64(large.width()) * large.height(), MediaDisplay::ReadAsidePixels) << "a picture read at once";
  const QString first = testclips::picture("xlarge.png", red, large.width(), large.height());
  writeAdList(0, line(1, first, "PNG image", "60"));
  modMain::AdLayoutVH = 1;
  const QPoint media(400, 300);
  // Well past the page's readiness and its delay, well within the most the board waits for its parts.
  constexpr int kHeldMs = 5000;
  struct PartsWait : BoardWindow {
    using BoardWindow::kMostPartsWaitMs;
  };
  static_assert(kHeldMs <= PartsWait::kMostPartsWaitMs / 2);

  struct Case {
    const char* name;
    bool boardBefore;
  } cases[] = {{"a change of board kind to the ad screen", true}, {"a restart into the ad screen", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(listRanWhenTheAdScreenLeft());
    std::optional<HeldPool> pool;
    const auto dropBoards = qScopeGuard([&] {
      pool.reset();
      endListAndBoards();
    });
    frmBoard* before = nullptr;
    if (c.boardBefore) {
      modMain::DisplayType = 0;
      before = &frmBoard::get();
      before->StartForm("*");
      ASSERT_TRUE(waitUntil([&] { return before->isOnAir() && !before->isWaitingToShow(); }, 60000)) << "no board on air";
    }

    modMain::DisplayType = 1;
    pool.emplace();
    ASSERT_TRUE(pool->holding());
    frmBoardAd& ad = frmBoardAd::get();
    std::optional<bool> firstLookOnAir;
    QObject::connect(&ad, &BoardWindow::revealed, &ad, [&] {
      if (!firstLookOnAir) firstLookOnAir = !ad.pFrameAd->Starting() && ad.pFrameAd->ai->Tag == first;
    });
    ad.StartForm("*");
    ASSERT_TRUE(ad.wbBoard->waitForLoaded(60000));

    int onAir = 0, notWaiting = 0, seen = 0, beforeGone = 0;
    const auto look = [&] {
      onAir += ad.isOnAir();
      notWaiting += !ad.isWaitingToShow();
      const auto window = static_cast<quint32>(ad.internalWinId());
      if (window) {
        const x11test::WindowRecord record = x11test::windowRecord(window);
        seen += record.viewable && !record.cutToNothing;
      }
      if (before) beforeGone += !before->isOnAir();
    };
    QElapsedTimer held;
    held.start();
    waitUntil([&] {
      look();
      return held.elapsed() >= kHeldMs;
    }, 2 * kHeldMs);
    EXPECT_TRUE(modMain::AdPlaylistRunning) << "the list did not come back";
    EXPECT_TRUE(ad.pFrameAd->Starting()) << "the first picture was not held back";
    // The operator starts the row again while the ad screen waits.
    frmCPBoardAd::get()->PlayListStart(0);
    waitUntil([&] {
      look();
      return held.elapsed() >= kHeldMs + 500;
    }, kHeldMs);
    EXPECT_EQ(onAir, 0) << "looks with the ad screen on air before its media area's first look";
    EXPECT_EQ(notWaiting, 0) << "looks with the ad screen not waiting to show while its media area was on its way";
    EXPECT_EQ(seen, 0) << "looks with the ad screen seen before it was whole";
    EXPECT_EQ(beforeGone, 0) << "looks with the board before gone from the air";

    pool->release();
    ASSERT_TRUE(waitUntil([&] { return ad.isOnAir() && !ad.isWaitingToShow(); }, 30000)) << "the ad screen never came on air";
    ASSERT_TRUE(firstLookOnAir.has_value());
    EXPECT_TRUE(*firstLookOnAir) << "the ad screen came on air without its media area's first look";
    EXPECT_TRUE(waitUntil([&] { return x11test::near(platform::ScreenCapture::grabDesktop(board()).pixelColor(media), red); }, 15000))
        << "the stadium does not see the first picture in the media area";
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

// The ad panel's Select Region: the overlay shows the ad panel's own rectangle (not the one the
// capture last read), and the drawn one goes where the board kind says at the release.
TEST_F(AdScreenX11Test, TheAdPanelsRegionButtonDrawsTheAdScreensCaptureRectangle) {
  KX_REQUIRE_X11();
  chromakey::init();
  modMain::DisplayType = 1;
  AdPanelPages* pages = frmCPBoardAd::get()->pages;
  const QStringList typed = {"100", "110", "120", "130"};
  for (int i = 0; i < 4; ++i) pages->fe_ck1[i]->setText(typed[i]);
  modMain::AdCaptureLeft = 1;
  modMain::AdCaptureTop = 2;
  modMain::AdCaptureWidth = 3;
  modMain::AdCaptureHeight = 4;
  const auto keys = [](const char* section) {
    QStringList out;
    for (const char* k : {"SC_Top", "SC_Left", "SC_Width", "SC_Height"})
      out << modINI::ReadINI(modINI::OpenIniPath(), section, k);
    return out;
  };
  const QStringList drawn = {"150", "200", "320", "240"};
  for (const int atRelease : {1, 2}) {
    SCOPED_TRACE(atRelease == 1 ? "the ad screen at the release" : "the chroma key at the release");
    modMain::DisplayType = 1;
    const QStringList adBefore = keys("BOARD_AD");
    emit pages->zSelectCK1->Click();
    ASSERT_TRUE(OneClik::isLoaded());
    OneClik* overlay = OneClik::get();
    if (atRelease == 1) EXPECT_EQ(overlay->current(), QRect(110, 100, 120, 130));
    ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
    ASSERT_TRUE(x11test::xdotool({"mousemove", "200", "150", "mousedown", "1", "mousemove", "400", "300"}));
    ASSERT_TRUE(waitUntil([&] { return !overlay->dragged().isEmpty(); }));
    modMain::DisplayType = atRelease;
    ASSERT_TRUE(x11test::xdotool({"mousemove", "520", "390", "mouseup", "1"}));
    ASSERT_TRUE(waitUntil([] { return !OneClik::isLoaded(); }));
    if (atRelease == 1) {
      EXPECT_EQ(keys("BOARD_AD"), drawn);
      QStringList fields;
      for (int i = 0; i < 4; ++i) fields << pages->fe_ck1[i]->text();
      EXPECT_EQ(fields, drawn);
      EXPECT_EQ(QRect(modMain::AdCaptureLeft, modMain::AdCaptureTop, modMain::AdCaptureWidth, modMain::AdCaptureHeight),
                QRect(200, 150, 320, 240));
    } else {
      EXPECT_EQ(keys("BOARD_AD"), adBefore);
      EXPECT_EQ(keys("BOARD_CK"), drawn);
      EXPECT_EQ(QRect(modMain::CaptureLeft, modMain::CaptureTop, modMain::CaptureWidth, modMain::CaptureHeight),
                QRect(200, 150, 320, 240));
    }
  }
  frmCPBoardCK::unload();
}

}  // namespace

// The board rectangle edited while the ad screen is on air (the settings' cell restarts the boards):
// the ad screen stays whole at its old place, live, while its page at the new rectangle loads in a
// window of its own. A page there that is not ready in time leaves the ad screen on air where it
// stood, the ad screen still; the next start brings it to the new rectangle, and the window before
// goes once the new one shows.
TEST_F(AdScreenX11Test, AnEditedBoardRectangleKeepsTheAdScreenWholeAtItsPlaceUntilItsNewPageShows) {
  KX_REQUIRE_X11();
  modMain::AdLayoutVH = 1;
  modMain::DisplayType = 1;
  BoardSwitching::RestartBoard();
  frmBoardAd* onAir = &frmBoardAd::get();
  ASSERT_TRUE(waitUntil([&] { return onAir->isOnAir() && !onAir->isWaitingToShow(); }, 60000));
  const QRect before = board();
  const auto place = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString(); };

  modMain::BoardWidth = 640;
  const int deadline = PageReveal::deadlineMs();
  PageReveal::setDeadlineMs(1);  // no page is ready that soon
  BoardSwitching::ResetBoards();
  QPointer<frmBoardAd> next(&frmBoardAd::get());
  ASSERT_NE(next.data(), onAir) << "the ad screen was reloaded in place";
  EXPECT_EQ(place(platform::desktopRectOf(onAir)), place(before)) << "the ad screen left its place before the new one came";
  EXPECT_EQ(place(platform::desktopRectOf(next)), place(board()));
  ASSERT_TRUE(waitUntil([&] { return next.isNull() || next->isUnloaded(); }, 60000));
  PageReveal::setDeadlineMs(deadline);
  EXPECT_EQ(&frmBoardAd::get(), onAir) << "the ad screen on air is no more the ad screen";
  EXPECT_TRUE(onAir->isOnAir());
  EXPECT_EQ(place(platform::desktopRectOf(onAir)), place(before));

  QPointer<frmBoardAd> old(onAir);
  BoardSwitching::ResetBoards();
  frmBoardAd* moved = &frmBoardAd::get();
  ASSERT_NE(moved, onAir);
  EXPECT_TRUE(waitUntil([&] { return moved->isOnAir() && !moved->isWaitingToShow() && (old.isNull() || old->isUnloaded()); }, 60000));
  EXPECT_EQ(place(platform::desktopRectOf(moved)), place(board()));
}
