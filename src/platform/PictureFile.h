#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;

// The one way both programs read a picture file (logos, player pictures, sponsors, banners,
// playlist pictures, the shipped icons), through Qt's image plugins.
namespace platform {

// What a picture may cost, whatever its format: what reading it takes at once, MostDecodeBytes,
// what its reader holds beside the picture counted in (a byte a pixel more for most readers, the
// picture twice over for Qt's TGA reader). A still picture that cannot be decoded at a smaller
// size (a BMP, a TIFF, a WebP) is decoded whole first, so one of up to about 51 million pixels is
// read (a 9000 x 5600 photo); a PNG is read at the size it is shown at, row by row; a JPEG is
// decoded at down to an eighth of its size, beside the coefficients libjpeg keeps of the whole
// picture when it comes in several scans (a progressive one). A picture that moves decodes each
// frame on its own (a PNG frame at the size it is drawn at), on a canvas of at most
// MostMovingPixels (the 7680 x 4320 of the largest board). A picture beyond is refused, from its
// header, before anything is decoded, and named on the error output.
constexpr qint64 MostStillPixels = 64ll << 20;
constexpr qint64 MostDecodeBytes = MostStillPixels * 4;
constexpr qint64 MostMovingPixels = 7680ll * 4320;

// Reads a picture. One larger than `bound` is read at the size it is shown at: fitted into the
// bound with its aspect kept, or at the bound itself when `stretch` is on; without a bound, at
// most the size of the desktop (no control draws more), so a picture of any size shows and none
// holds all its pixels. A null image when the file is no picture a plugin can read. With a bound
// given it may be called on any thread.
QImage readPicture(const QString& file, const QSize& bound = QSize(), bool stretch = false);

// Whether the file holds a picture a plugin can read within the budget (only its header is read).
bool isPicture(const QString& file);

// Whether a page may be given the picture: a page's engine decodes a picture whole, at its own
// size, whatever size it shows it at, so a picture readPicture reads smaller (a JPEG of 20000 x
// 20000 in one scan, 1.6 GB whole) may be past the budget there. False only for a picture whose
// header says so (named on the error output); a file that holds none is left to the page.
bool fitsAPage(const QString& file);

// The size of a picture of one frame, from its header; an invalid size for a picture that moves
// (readFrames reads those) or for a file that holds none.
QSize stillPictureSize(const QString& file);

// Whether the file may hold a picture of several frames (an animated GIF, WebP or PNG), from its
// first bytes only; MovingPicture reads such a file.
bool mayMove(const QString& file);

// The frames of a picture of several frames, read one after the other, each in a format every
// paint device draws.
class Frames {
 public:
  virtual ~Frames() = default;
  // Whether a frame is left to read in this round.
  virtual bool canRead() const = 0;
  // The next frame; null when none can be read.
  virtual QImage read() = 0;
  // How long the frame read last stands, in ms (0: the file does not say).
  virtual int nextImageDelay() const = 0;
  // How many rounds come after the first; -1: for ever.
  virtual int loopCount() const = 0;
  // Back to the first frame; false when the reader cannot go back.
  virtual bool restart() = 0;
};

// The frames of a picture of several frames (an animated GIF, WebP or PNG) on the device, each
// read at the size readPicture reads the picture at: put together at that size by a reader of
// ours (platform/FrameCanvas), which holds no canvas larger; a GIF or WebP ours does not read
// (a frame outside its canvas) by Qt's reader. Null when it holds a single picture or none, or its
// canvas is larger than MostMovingPixels. The device stays open at its start (the reader reads
// from there).
std::unique_ptr<Frames> readFrames(QIODevice* device, const QSize& bound, bool stretch);

}  // namespace platform
