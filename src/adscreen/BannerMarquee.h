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

// Builds and writes kx_common/html/banner_<strip>.html, navigates browser there and shows it in
// place of the picture (while the match clock runs, just after its next second: NextSecond); the
// picture is hidden also when the page could not be written (the browser then keeps what it had).
// False when the page was not written (see Err).
bool ShowSponsorInBanner(int strip, WebBrowser* browser, QWidget* picture);
// Hides the browser, shows the picture and empties the browser.
void CloseSponsorInBanner(WebBrowser* browser, QWidget* picture);

}  // namespace BannerMarquee
