// The marquee page in the real web engine: the sponsor pictures move.
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include "AdPanelFixture.h"
#include "adscreen/BannerMarquee.h"
#include "adscreen/MarqueePage.h"
#include "adscreen/frmBoardAd.h"
#include "foundation/SponsorFile.h"
#include "foundation/modINI.h"
#include "platform/web/WebBrowser.h"

using platform::WebBrowser;
#include "support/WaitUntil.h"

namespace {

class MarqueeWebTest : public AdPanelTest {};

TEST_F(MarqueeWebTest, SponsorPicturesScrollInTheStrip) {
  const QString a = testclips::picture("sp_a.png", Qt::red, 120, 60);
  const QString b = testclips::picture("sp_b.png", Qt::yellow, 120, 60);
  ASSERT_TRUE(SponsorFile::Write({{"1", "0", a, a}, {"2", "0", b, b}}));
  const QString ini = modINI::OpenIniPath();
  ASSERT_TRUE(modINI::WriteINIValues(ini, "BOARD_AD", {{"Banner_2_Loop", "100"}, {"Banner_2_Margin", "2"},
                                                        {"Banner_2_Direction", "left"}}));
  QWidget strip;
  strip.resize(640, 80);
  WebBrowser wb(&strip);
  wb.resize(640, 80);
  wb.hide();
  QWidget picture(&strip);
  strip.show();
  ASSERT_TRUE(BannerMarquee::ShowSponsorInBanner(1, &wb, &picture));
  EXPECT_TRUE(QFile::exists(path("kx_common/html/banner_1.html")));
  EXPECT_FALSE(picture.isVisible());
  EXPECT_TRUE(wb.isVisible());
  ASSERT_TRUE(wb.waitForLoaded());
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

}  // namespace
