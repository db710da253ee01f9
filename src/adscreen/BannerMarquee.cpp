#include "adscreen/BannerMarquee.h"

#include <QWidget>

#include "adscreen/MarqueePage.h"
#include "foundation/modINI.h"
#include "platform/web/WebBrowser.h"

namespace BannerMarquee {

bool ShowSponsorInBanner(int strip, WebBrowser* browser, QWidget* picture) {
  const QString ini = modINI::OpenIniPath();
  const QString section = QStringLiteral("BOARD_AD");
  const QString page = MarqueePage::Build(modINI::ReadINI(ini, section, MarqueePage::MarginKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::LoopKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::DirectionKey(strip)));
  const bool written = modINI::WriteTextFile(MarqueePage::Path(strip), page);
  // Nothing here lets the event loop run: the strip's browser and picture belong to the ad-screen
  // window, which a handler run meanwhile could take off the screen.
  if (written && browser) {
    browser->setSilent(true);
    browser->navigate(MarqueePage::Path(strip));
    browser->show();
    browser->raise();
  }
  if (picture) picture->hide();
  return written;
}

void CloseSponsorInBanner(WebBrowser* browser, QWidget* picture) {
  if (browser) browser->hide();
  if (picture) picture->show();
  if (browser) browser->navigate(QStringLiteral("about:blank"));
}

}  // namespace BannerMarquee
