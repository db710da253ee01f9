#include "adscreen/BannerMarquee.h"

#include <QPointer>
#include <QWidget>

#include "adscreen/MarqueePage.h"
#include "foundation/NextSecond.h"
#include "foundation/modINI.h"
#include "platform/web/WebBrowser.h"

namespace BannerMarquee {
namespace {

// Counts what the strip was asked to show, so that a marquee that waits for the clock's second
// drops once it was closed or asked for again meanwhile.
int nextAsk(WebBrowser* browser) {
  const int ask = browser->property("kxMarqueeAsk").toInt() + 1;
  browser->setProperty("kxMarqueeAsk", ask);
  return ask;
}

}  // namespace

bool ShowSponsorInBanner(int strip, WebBrowser* browser, QWidget* picture) {
  const QString ini = modINI::OpenIniPath();
  const QString section = QStringLiteral("BOARD_AD");
  const QString page = MarqueePage::Build(modINI::ReadINI(ini, section, MarqueePage::MarginKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::LoopKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::DirectionKey(strip)));
  const bool written = modINI::WriteTextFile(MarqueePage::Path(strip), page);
  if (!written || !browser) {
    if (picture) picture->hide();
    return written;
  }
  // The page's start holds the program a while: with the match clock running it begins just after
  // a second has gone to the boards, so none is missed on the stadium screen. The picture stays in
  // the strip until then. (Nothing here lets the event loop run: the strip's browser and picture
  // belong to the ad-screen window, which a handler run meanwhile could take off the screen.)
  NextSecond::Then(browser, [browser, picture = QPointer<QWidget>(picture), path = MarqueePage::Path(strip),
                             ask = nextAsk(browser)] {
    if (browser->property("kxMarqueeAsk").toInt() != ask) return;
    browser->setSilent(true);
    browser->navigate(path);
    browser->show();
    browser->raise();
    if (picture) picture->hide();
  });
  return written;
}

void CloseSponsorInBanner(WebBrowser* browser, QWidget* picture) {
  if (browser) nextAsk(browser);
  if (browser) browser->hide();
  if (picture) picture->show();
  if (browser) browser->navigate(QStringLiteral("about:blank"));
}

}  // namespace BannerMarquee
