#include "adscreen/BannerMarquee.h"

#include <QWidget>

#include "adscreen/MarqueePage.h"
#include "foundation/modINI.h"
#include "platform/Events.h"
#include "platform/web/WebBrowser.h"

namespace BannerMarquee {

bool ShowSponsorInBanner(int strip, WebBrowser* browser, QWidget* picture) {
  const QString ini = modINI::OpenIniPath();
  const QString section = QStringLiteral("BOARD_AD");
  const QString page = MarqueePage::Build(modINI::ReadINI(ini, section, MarqueePage::MarginKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::LoopKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::DirectionKey(strip)));
  const bool written = modINI::WriteTextFile(MarqueePage::Path(strip), page);
  if (written && browser) {
    browser->setSilent(true);
    platform::doEvents();
    browser->navigate(MarqueePage::Path(strip));
    platform::doEvents();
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
