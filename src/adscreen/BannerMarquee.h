#pragma once

class QWidget;
namespace platform {
class WebBrowser;
}
using platform::WebBrowser;

// The ad screen's side of the sponsor marquee: strip (0 or 1) shows its marquee page in its
// browser instead of its banner picture, or its picture again. The page is built from the
// strip's settings in [BOARD_AD] each time it is shown.
namespace BannerMarquee {

// How long a marquee's page may take to be drawn before it is shown as it is.
inline constexpr int kMostWaitMs = 10000;

// Builds and writes kx_common/html/banner_<strip>.html and navigates browser there (while the
// match clock runs, just after its next second: NextSecond); the page loads beneath the picture,
// which goes once the page is drawn (or after kMostWaitMs; a page that fails to load leaves it).
// A page that could not be written leaves the strip as it is (its picture, or the marquee before)
// and is told to the operator; false then (see Err).
bool ShowSponsorInBanner(int strip, WebBrowser* browser, QWidget* picture);
// Whether browser's strip was last asked for its marquee (shown, or on its way).
bool Asked(const WebBrowser* browser);
// Hides the browser, shows the picture and empties the browser.
void CloseSponsorInBanner(WebBrowser* browser, QWidget* picture);

}  // namespace BannerMarquee
