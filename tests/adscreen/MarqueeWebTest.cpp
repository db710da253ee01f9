// The marquee page in the real web engine: the sponsor pictures move.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <iostream>

#include "AdPanelFixture.h"
#include "adscreen/BannerMarquee.h"
#include "adscreen/MarqueePage.h"
#include "adscreen/frmBoardAd.h"
#include "foundation/Notice.h"
#include "foundation/SponsorFile.h"
#include "foundation/modINI.h"
#include "platform/web/WebBrowser.h"

using platform::WebBrowser;
#include "support/RunningClock.h"
#include "support/WaitUntil.h"

namespace {

class MarqueeWebTest : public AdPanelTest {};

// A banner strip on the screen: its marquee's browser, hidden, and its picture.
struct Strip {
  QWidget box;
  WebBrowser wb{&box};
  QWidget picture{&box};
  Strip() {
    box.resize(640, 80);
    wb.resize(640, 80);
    wb.hide();
    box.show();
  }
};

TEST_F(MarqueeWebTest, SponsorPicturesScrollInTheStrip) {
  const QString a = testclips::picture("sp_a.png", Qt::red, 120, 60);
  const QString b = testclips::picture("sp_b.png", Qt::yellow, 120, 60);
  ASSERT_TRUE(SponsorFile::Write({{"1", "0", a, a}, {"2", "0", b, b}}));
  const QString ini = modINI::OpenIniPath();
  ASSERT_TRUE(modINI::WriteINIValues(ini, "BOARD_AD", {{"Banner_2_Loop", "100"}, {"Banner_2_Margin", "2"},
                                                        {"Banner_2_Direction", "left"}}));
  Strip strip;
  WebBrowser& wb = strip.wb;
  QWidget& picture = strip.picture;
  ASSERT_TRUE(BannerMarquee::ShowSponsorInBanner(1, &wb, &picture));
  EXPECT_TRUE(QFile::exists(path("kx_common/html/banner_1.html")));
  EXPECT_TRUE(wb.isVisible());
  // The strip's picture stays over the page until the page is drawn.
  EXPECT_TRUE(picture.isVisible());
  EXPECT_TRUE(waitUntil([&] { return !picture.isVisible(); }, 20000));
  ASSERT_TRUE(wb.isLoaded());
  const QString offset = "var u = document.querySelector('ul.slider'); if (!u) return null;"
                         "var r = u.getBoundingClientRect(); return [r.left, u.querySelectorAll('img').length, "
                         "document.querySelector('ul.slider img').complete ? 1 : 0, u.style.display];";
  QVariantList first;
  // Pictures loaded and the strip's script run (it lays the list out in a row): the pictures
  // may be complete before the page's ready handler has run.
  ASSERT_TRUE(waitUntil([&] {
    first = wb.evaluate(offset).toList();
    return first.size() == 4 && first[1].toInt() > 0 && first[2].toInt() == 1 && first[3].toString() == "flex";
  }));
  // The list doubles itself to wrap without a gap.
  EXPECT_GE(first[1].toInt(), 2 * 4);
  const double start = first[0].toDouble();
  EXPECT_TRUE(waitUntil([&] { return wb.evaluate(offset).toList().value(0).toDouble() < start - 20; }));
  pauseForPageShot(1500);

  BannerMarquee::CloseSponsorInBanner(&wb, &picture);
  EXPECT_TRUE(picture.isVisible());
  EXPECT_FALSE(wb.isVisible());
  EXPECT_TRUE(waitUntil([&] { return wb.url().toString() == "about:blank"; }));
}

// The marquee's page cannot be written (a folder stands in its place): the strip keeps what it
// shows, its picture or the marquee before, and the operator is told why; the page comes once it
// can be written again. (The picture went at once, and the strip stood black.)
TEST_F(MarqueeWebTest, AMarqueePageThatCannotBeWrittenLeavesTheStripAsItIsAndSaysWhy) {
  const QString a = testclips::picture("sp_a.png", Qt::red, 120, 60);
  ASSERT_TRUE(SponsorFile::Write({{"1", "0", a, a}}));
  for (const bool marqueeBefore : {false, true}) {
    SCOPED_TRACE(marqueeBefore ? "the marquee shown before" : "the picture shown before");
    Strip strip;
    WebBrowser& wb = strip.wb;
    QWidget& picture = strip.picture;
    const QString page = path("kx_common/html/banner_1.html");
    QFile::remove(page);
    if (marqueeBefore) {
      ASSERT_TRUE(BannerMarquee::ShowSponsorInBanner(1, &wb, &picture));
      ASSERT_TRUE(waitUntil([&] { return !picture.isVisible(); }, 20000));
    }
    ASSERT_TRUE(QFile::remove(page) || !QFile::exists(page));
    ASSERT_TRUE(QDir().mkpath(page));
    Notice::clearTold();
    EXPECT_FALSE(BannerMarquee::ShowSponsorInBanner(1, &wb, &picture));
    EXPECT_EQ(picture.isVisible(), !marqueeBefore) << "the strip's picture changed";
    EXPECT_EQ(wb.isVisible(), marqueeBefore) << "the strip's marquee changed";
    ASSERT_FALSE(Notice::told().isEmpty()) << "the operator was not told";
    EXPECT_TRUE(Notice::told().last().contains("banner_1.html")) << Notice::told().last().toStdString();
    ASSERT_TRUE(QDir(page).removeRecursively());
    EXPECT_TRUE(BannerMarquee::ShowSponsorInBanner(1, &wb, &picture));
    EXPECT_TRUE(waitUntil([&] { return !picture.isVisible() && wb.isVisible(); }, 20000));
    Notice::clearTold();
  }
}

// The ad screen is taken off (another board kind) just as a strip's marquee starts: the marquee
// starts without letting that happen under it, and the window goes afterwards.
TEST_F(MarqueeWebTest, TheWindowTakenOffAsTheMarqueeStartsGoesAfterIt) {
  frmBoardAd& ad = frmBoardAd::get();
  QPointer<WebBrowser> wb = ad.wb_banner[0];
  QTimer::singleShot(0, [] {
    frmBoardAd::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  ASSERT_TRUE(BannerMarquee::ShowSponsorInBanner(0, ad.wb_banner[0], ad.ai_banner[0]));
  EXPECT_TRUE(wb);
  EXPECT_TRUE(waitUntil([&] { return wb.isNull(); }));
}

// The ad screen's own pages, a strip's sponsor marquee and a page of its list in the media area,
// start while the match clock runs, each start holding the program 1.6 s (a busy machine's first
// page took that long), asked for at a moment drawn afresh each time: every second of the clock
// still goes to the boards. Begun the moment they were asked for, a start held the program over
// two seconds' turns six times in ten, and the second between never reached the stadium screen.
TEST_F(MarqueeWebTest, EverySecondOfTheRunningClockGoesOutWhileTheAdScreensPagesStartLong) {
  frmBoardAd& ad = frmBoardAd::get();
  const QString item = testclips::page("item.html", "<p>Item</p>");
  RunningClock clock;
  // (Put back however the case ends: a later case's page loads would be held too.)
  const auto putBack = qScopeGuard([] { platform::WebBrowser::setLoadDelay(nullptr); });
  // The page asked for holds the program as it starts (once for each start).
  int held = 0;
  bool hold = false;
  platform::WebBrowser::setLoadDelay([&] {
    if (!std::exchange(hold, false)) return 0;
    QElapsedTimer holding;
    holding.start();
    while (holding.elapsed() < 1600) {
    }
    ++held;
    return 0;
  });
  const struct {
    const char* what;
    std::function<void()> start;
  } pages[] = {{"a strip's marquee", [&] { BannerMarquee::ShowSponsorInBanner(0, ad.wb_banner[0], ad.ai_banner[0]); }},
               {"a page of the list", [&] { ad.PlayMedia("list", item, 0, 3); }}};
  const quint32 seed = qEnvironmentVariableIsSet("KX_START_SEED") ? quint32(qEnvironmentVariableIntValue("KX_START_SEED"))
                                                                  : QRandomGenerator::global()->generate();
  std::cout << "KX_START_SEED " << seed << std::endl;
  QRandomGenerator moments(seed);
  for (const auto& page : pages) {
    SCOPED_TRACE(page.what);
    for (int start = 0; start < 3; ++start) {
      QDeadlineTimer moment(moments.bounded(1000));
      ASSERT_TRUE(waitUntil([&] { return moment.hasExpired(); }, 5000));
      hold = true;
      const int before = held;
      page.start();
      ASSERT_TRUE(waitUntil([&] { return held > before; }, 20000)) << "the page was never asked for";
    }
  }
  clock.stop();
  EXPECT_TRUE(clock.missing().isEmpty()) << "seconds of the clock never sent to the boards: "
                                         << clock.missing().join(' ').toStdString() << " (of " << clock.sent() << ")";
}

}  // namespace
