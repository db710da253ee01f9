#pragma once
#include <QSize>
#include <QString>

// Every picture a board page shows (logos, player pictures, sponsor pictures, backgrounds, flags)
// reaches the page at the size the board shows it. A page's engine decodes a picture whole, at
// its own size, however small it shows it: an 8000 x 8000 logo cost the page's process a
// quarter of a gigabyte and kept the board off for half a minute. A picture larger than the
// board (and of more than two million pixels) is therefore copied once at the board's size (platform::writePictureCopy, on a thread
// of its own) into kx_common/html/pictures, and the page is given the copy. Until the copy is
// made the page holds the placeholder (a transparent pixel) that names the copy it waits for
// (data-kx-picture): the page takes the copy once it is there (platform::WebBrowser), so the
// board comes on at its time and the picture joins it when ready.
namespace PagePictures {

// The address a page's img loads now: the picture itself (no larger than the board), its copy,
// or the placeholder while the copy is being made. Encoded for either kind of quote.
QString src(const QString& path);
// While the copy is being made, the attribute that names it for the page (` data-kx-picture="…"`);
// "" otherwise.
QString waitsFor(const QString& path);
// Both, as the attributes of an img (` src="…"` and the waiting one).
QString imgAttributes(const QString& path);

// Whether a page may be given the picture: false only for a picture the page may not read as it
// is (past the budget of a picture, platform::fitsAPage) and the program could not copy; a file
// that is not there, or holds no picture, is left to the page.
bool canShow(const QString& path);

// The largest size a board shows a picture at: the board rectangle (device pixels).
QSize bound();
// The folder of the copies.
QString folder();
// How many copies are on their way (for tests and figures).
int making();

}  // namespace PagePictures
