#include "adscreen/BannerMarquee.h"

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

#include "adscreen/MarqueePage.h"
#include "foundation/NextSecond.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"

namespace BannerMarquee {
namespace {

constexpr char kAsk[] = "kxMarqueeAsk";
constexpr char kOn[] = "kxMarqueeOn";

// Counts what the strip was asked to show, so that a marquee still on its way drops once it was
// closed or asked for again meanwhile, and keeps whether the marquee was asked for last.
int nextAsk(WebBrowser* browser, bool on) {
  const int ask = browser->property(kAsk).toInt() + 1;
  browser->setProperty(kAsk, ask);
  browser->setProperty(kOn, on);
  return ask;
}

// Whether ask is still the strip's last ask.
bool isLatest(const WebBrowser* browser, int ask) { return browser->property(kAsk).toInt() == ask; }

// The marquee's page loads beneath the strip's picture, which goes once the page is ready (its
// sponsor pictures loaded and laid out) and the view's picture holds it: the strip is never bare.
// A page that fails to load leaves the picture; one that is not ready in time shows what it has.
void revealWhenDrawn(WebBrowser* browser, QPointer<QWidget> picture, int ask) {
  struct Steps {
    QList<QMetaObject::Connection> connections;
    int question = -1;
  };
  auto steps = std::make_shared<Steps>();
  const auto current = [browser, ask] { return isLatest(browser, ask); };
  const auto end = [steps, current, picture](bool shown) {
    for (const auto& c : std::exchange(steps->connections, {})) QObject::disconnect(c);
    if (shown && current() && picture) picture->hide();
  };
  steps->connections = {
      QObject::connect(browser, &WebBrowser::documentComplete, browser,
                       [browser, steps, current, end](const QUrl&, bool ok) {
                         if (!current() || !ok) end(false);
                         else steps->question = browser->askReady();
                       }),
      QObject::connect(browser, &WebBrowser::pageReady, browser,
                       [browser, steps](int question) {
                         if (question == steps->question) browser->confirmLatestFrame();
                       }),
      QObject::connect(browser, &WebBrowser::latestFrameDrawn, browser, [end] { end(true); }),
  };
  QTimer::singleShot(kMostWaitMs, browser, [end] { end(true); });
}

}  // namespace

bool ShowSponsorInBanner(int strip, WebBrowser* browser, QWidget* picture) {
  const QString ini = modINI::OpenIniPath();
  const QString section = QStringLiteral("BOARD_AD");
  const QString page = MarqueePage::Build(modINI::ReadINI(ini, section, MarqueePage::MarginKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::LoopKey(strip)),
                                          modINI::ReadINI(ini, section, MarqueePage::DirectionKey(strip)));
  const bool written = modINI::WriteTextFile(MarqueePage::Path(strip), page);
  if (!written) {
    // The strip keeps what it shows (its picture, or the marquee before): never bare.
    Notice::tell(QDir::toNativeSeparators(MarqueePage::Path(strip)) + QStringLiteral("\r\n") + Err::description(),
                 modDatabase::LangMessage("Title_Error", "/* Error */"), Notice::Look::Warning);
    return false;
  }
  if (!browser) return true;
  // The page's start holds the program a while: with the match clock running it begins just after
  // a second has gone to the boards, so none is missed on the stadium screen. (Nothing here lets
  // the event loop run: the strip's browser and picture belong to the ad-screen window, which a
  // handler run meanwhile could take off the screen.)
  NextSecond::Then(browser, [browser, picture = QPointer<QWidget>(picture), path = MarqueePage::Path(strip),
                             ask = nextAsk(browser, true)] {
    if (!isLatest(browser, ask)) return;
    revealWhenDrawn(browser, picture, ask);
    browser->setSilent(true);
    browser->navigate(path);
    browser->show();
    if (picture) picture->raise();
  });
  return written;
}

bool Asked(const WebBrowser* browser) { return browser && browser->property(kOn).toBool(); }

void CloseSponsorInBanner(WebBrowser* browser, QWidget* picture) {
  if (browser) nextAsk(browser, false);
  if (browser) browser->hide();
  if (picture) picture->show();
  if (browser) browser->navigate(QStringLiteral("about:blank"));
}

}  // namespace BannerMarquee
