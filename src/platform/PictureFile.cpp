#include "platform/PictureFile.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QMutex>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QtMath>
#include <array>
#include <memory>

#include "platform/AnimatedGif.h"
#include "platform/AnimatedPng.h"
#include "platform/AnimatedWebp.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

// Formats that cannot decode at a smaller size (PNG among them) decode the whole picture first:
// Qt's guard, in MB, for the largest still picture, where its own stops at 128 MB. The limit is
// Qt's one for the whole program, so it is set here, where every picture is read.
constexpr int kFullDecodeLimitMb = int(MostDecodeBytes >> 20);
// Set as the program loads, before any picture is read anywhere (Qt's own readers of icons and
// styles included), not at the first picture of ours.
const bool kLimitSet = (QImageReader::setAllocationLimit(kFullDecodeLimitMb), true);

// The desktop in device pixels; a large screen where there is none.
QSize desktopSize() {
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return QSize(7680, 4320);
  qreal ratio = 1;
  for (QScreen* s : QGuiApplication::screens()) ratio = qMax(ratio, s->devicePixelRatio());
  return screen->virtualSize() * ratio;
}

// What a picture's header tells before its reader reads it: the canvas of a GIF or an extended
// WebP (Qt's GIF reader tells the first frame's size for a large canvas, 7681 x 4320 read as 1 x 1,
// yet decodes every frame on the whole canvas), and what libjpeg holds beside the picture it
// puts out: a JPEG in several scans (progressive, or its colours in scans of their own) keeps
// every coefficient of the whole picture, two bytes a sample, at whatever size it is read.
struct Header {
  QSize canvas;
  qint64 jpegCoefficientBytes = 0;
};

quint16 be16At(const uchar* b) { return quint16(b[0] << 8 | b[1]); }

// The most a JPEG's header is searched for its scan: bytes passed over before markers (libjpeg
// passes over any number) and segments.
constexpr qint64 kMostPassedOver = 1 << 20;
constexpr int kMostSegments = 4096;
// What libjpeg keeps of a JPEG whose header was not found to its first scan: as if it came in
// several scans of three colours at full resolution.
constexpr qint64 kUnknownCoefficientBytesPerPixel = 6;

// The next marker from the device's place on, found as libjpeg finds it (bytes before a marker
// and fill bytes passed over); 0 at the end, or when too much was passed over.
int nextJpegMarker(QIODevice* device, qint64& passed) {
  char c = 0;
  while (passed < kMostPassedOver) {
    if (!device->getChar(&c)) return 0;
    if (uchar(c) != 0xFF) {
      ++passed;
      continue;
    }
    do {
      if (!device->getChar(&c)) return 0;
    } while (uchar(c) == 0xFF);
    if (uchar(c) != 0) return uchar(c);
    passed += 2;
  }
  return 0;
}

// The coefficients of a JPEG that libjpeg keeps whole, from its frame header and its first scan's
// header: 0 when it decodes in one pass (or the file is no JPEG), -1 when its header could not be
// followed to its first scan. The device is read from its current place and left there.
qint64 jpegCoefficientBytes(QIODevice* device) {
  const qint64 start = device->pos();
  const auto back = qScopeGuard([&] { device->seek(start); });
  if (device->peek(2) != QByteArray("\xff\xd8", 2)) return 0;
  device->seek(start + 2);
  bool progressive = false;
  QList<std::array<int, 2>> sampling;  // each component's horizontal and vertical factors
  QSize size;
  const auto coefficientBytes = [&] {
    int hMax = 1, vMax = 1;
    for (const auto& s : std::as_const(sampling)) hMax = qMax(hMax, s[0]), vMax = qMax(vMax, s[1]);
    // A component's blocks across (or down), padded to whole groups of its sampling.
    const auto blocks = [](qint64 samples, int factor, int most) {
      const qint64 n = (samples * factor + most * 8 - 1) / (most * 8);
      return (n + factor - 1) / factor * factor;
    };
    qint64 bytes = 0;
    for (const auto& s : std::as_const(sampling)) bytes += blocks(size.width(), s[0], hMax) * blocks(size.height(), s[1], vMax) * 64 * 2;
    return bytes;
  };
  qint64 passed = 0;
  for (int segments = 0; segments < kMostSegments; ++segments) {
    const int marker = nextJpegMarker(device, passed);
    if (marker == 0 || marker == 0xD9) break;
    // Markers that stand alone: restarts, a temporary one, a second start.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    const QByteArray length = device->read(2);
    if (length.size() < 2 || be16At(reinterpret_cast<const uchar*>(length.constData())) < 2) break;
    const QByteArray data = device->read(be16At(reinterpret_cast<const uchar*>(length.constData())) - 2);
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    // A frame header: SOF0..15 but for DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (data.size() < 6 || data.size() < 6 + 3 * d[5]) break;
      progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
      size = QSize(be16At(d + 3), be16At(d + 1));
      sampling.clear();
      for (int c = 0; c < d[5]; ++c) sampling.append({qMax(1, d[7 + 3 * c] >> 4), qMax(1, d[7 + 3 * c] & 15)});
      if (progressive) return coefficientBytes();
    } else if (marker == 0xDA) {
      if (sampling.isEmpty() || data.isEmpty()) break;
      return d[0] < sampling.size() ? coefficientBytes() : 0;
    }
  }
  return -1;
}

Header readHeader(QIODevice* device) {
  Header header;
  const QByteArray head = device->peek(30);
  const auto* b = reinterpret_cast<const uchar*>(head.constData());
  if (head.startsWith("GIF8") && head.size() >= 10) header.canvas = QSize(b[6] | b[7] << 8, b[8] | b[9] << 8);
  if (head.startsWith("RIFF") && head.mid(8, 8) == "WEBPVP8X" && head.size() >= 30)
    header.canvas = QSize(1 + (b[24] | b[25] << 8 | b[26] << 16), 1 + (b[27] | b[28] << 8 | b[29] << 16));
  header.jpegCoefficientBytes = jpegCoefficientBytes(device);
  return header;
}

// The size a picture is decoded at: what its reader tells, or its header's canvas where larger.
// (The header is read from the device before the reader reads from it.)
QSize decodedSize(QImageReader& reader, const Header& header) {
  return header.canvas.isValid() ? reader.size().expandedTo(header.canvas) : reader.size();
}

// The size a picture of the size given is read at: one larger than the room is read at the size
// it is shown at; an invalid size for one read at its own.
QSize readSize(const QSize& full, const QSize& bound, bool stretch) {
  Q_UNUSED(kLimitSet);
  const QSize room = bound.isValid() && !bound.isEmpty() ? bound : desktopSize();
  if (!full.isValid() || (full.width() <= room.width() && full.height() <= room.height())) return QSize();
  return stretch ? room : full.scaled(room, Qt::KeepAspectRatio);
}

void setReadSize(QImageReader& reader, const Header& header, const QSize& bound, bool stretch) {
  const QSize at = readSize(decodedSize(reader, header), bound, stretch);
  if (at.isValid()) reader.setScaledSize(at);
}

// What a reader of ours holds at once for each pixel of the picture it decodes: the picture's four
// bytes and what the reader keeps beside them, its rows and buffers (Qt's BMP, PPM, TIFF and WebP
// readers held a tenth to a fifth more than the picture here), counted as one byte more. Qt's TGA
// reader puts its picture out a second time (read bottom up, then turned): twice the picture and
// more. (An 8192 x 8192 WebP, within four bytes a pixel, took the program 289 MB to show; an 8000 x
// 8000 TGA 500 MB.)
int readerBytesPerPixel(const QByteArray& format) { return format == "tga" ? 9 : 5; }

// What reading the picture at the reader's size takes at once, from its header; `whole`: read
// at its own size, as a page's engine reads a picture whatever size it is shown at (four bytes a
// pixel). A JPEG is decoded at down to an eighth of its size (libjpeg's scaling, as Qt's reader
// asks for it), beside the coefficients it keeps whole; a reader that reads at any size (PNG, row
// by row; a vector picture) reads at the size asked; any other decodes its whole picture (or
// canvas) first.
qint64 decodeBytes(QImageReader& reader, const Header& header, bool whole = false) {
  const QSize full = decodedSize(reader, header);
  if (!full.isValid()) return 0;
  const QSize at = reader.scaledSize().isValid() && !whole ? reader.scaledSize() : full;
  const int perPixel = whole ? 4 : readerBytesPerPixel(reader.format());
  if (reader.format() == "jpeg") {
    const double f = qMin(double(full.width()) / qMax(1, at.width()), double(full.height()) / qMax(1, at.height()));
    const int eighths = qBound(1, qCeil(8 / qMax(f, 1e-9)), 8);
    const qint64 w = (qint64(full.width()) * eighths + 7) / 8, h = (qint64(full.height()) * eighths + 7) / 8;
    const qint64 coefficients = header.jpegCoefficientBytes >= 0 ? header.jpegCoefficientBytes
                                                                   : qint64(full.width()) * full.height() * kUnknownCoefficientBytesPerPixel;
    return w * h * perPixel + coefficients;
  }
  const QSize decoded = reader.supportsOption(QImageIOHandler::ScaledSize) && !whole ? at : full;
  return qint64(decoded.width()) * decoded.height() * perPixel;
}

// Whether the picture may be read: one that takes more than the budget is refused before anything
// of it is decoded, and named on the error output (once: a logo is asked for at every fill).
bool withinBudget(QImageReader& reader, const Header& header, const QString& file, bool whole = false) {
  const qint64 bytes = decodeBytes(reader, header, whole);
  if (bytes <= MostDecodeBytes) return true;
  static QMutex mutex;
  static QSet<QString> told;
  const QMutexLocker lock(&mutex);
  if (!told.contains(file)) {
    told.insert(file);
    const QSize full = decodedSize(reader, header);
    qWarning("%s is not read: a picture of %d x %d that takes %lld MB to read%s, more than the %lld MB a picture may take",
             qUtf8Printable(file), full.width(), full.height(), bytes >> 20, whole ? " whole, as a page reads it" : "",
             MostDecodeBytes >> 20);
  }
  return false;
}

// Every picture leaves here in the format a pixmap of a 24- or 32-bit screen holds, so that the
// GUI thread takes a picture read on another thread (the media window's large pictures, the
// frames of a moving one) as a pixmap without going over its pixels: a 16-bit 4K picture cost it
// 10 to 50 ms. Pictures of 16 bits a channel, of grey, of a palette, or with their colours not
// multiplied by their opacity (most PNGs with transparency) are read in other formats. The
// conversion is made in the picture's own memory where its pixels do not grow: a copy would hold
// the picture twice at once (a 4000 x 3000 16-bit picture peaked at 139 MB instead of 94).
QImage drawable(QImage&& image) {
  if (image.isNull()) return std::move(image);
  const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return image.format() == format ? std::move(image) : std::move(image).convertToFormat(format);
}

}  // namespace

QImage readPicture(const QString& file, const QSize& bound, bool stretch) {
  // Only a file is read: a FIFO or a device in a picture's place would hold the program.
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return QImage();
  const Header header = readHeader(&device);
  QImageReader reader(&device);
  setReadSize(reader, header, bound, stretch);
  if (!withinBudget(reader, header, file)) return QImage();
  return drawable(reader.read());
}

namespace {

// Frames from a reader of ours.
class OwnFrames : public Frames {
 public:
  explicit OwnFrames(std::unique_ptr<FramesHandler> handler) : handler_(std::move(handler)) {}
  bool canRead() const override { return handler_->canRead(); }
  QImage read() override {
    QImage image;
    return handler_->read(&image) ? drawable(std::move(image)) : QImage();
  }
  int nextImageDelay() const override { return handler_->nextImageDelay(); }
  int loopCount() const override { return handler_->loopCount(); }
  bool restart() override { return handler_->jumpToImage(0); }

 private:
  std::unique_ptr<FramesHandler> handler_;
};

// Frames from Qt's reader of the format.
class QtFrames : public Frames {
 public:
  explicit QtFrames(std::unique_ptr<QImageReader> reader) : reader_(std::move(reader)) {}
  bool canRead() const override { return reader_->canRead(); }
  QImage read() override { return drawable(reader_->read()); }
  int nextImageDelay() const override { return reader_->nextImageDelay(); }
  int loopCount() const override { return reader_->loopCount(); }
  bool restart() override { return reader_->jumpToImage(0); }

 private:
  std::unique_ptr<QImageReader> reader_;
};

// A reader of ours for the device's format: Qt's PNG reader reads an animated PNG as its still
// picture, and its GIF and WebP readers put every frame together on the whole canvas. (Made here,
// not asked of Qt by a format's name: Qt asks its own GIF reader first, which takes any GIF.)
std::unique_ptr<FramesHandler> ownReader(QIODevice* device) {
  if (AnimatedPngHandler::isAnimated(device)) return std::make_unique<AnimatedPngHandler>();
  if (AnimatedWebpHandler::isAnimated(device)) return std::make_unique<AnimatedWebpHandler>();
  if (device->peek(4) == "GIF8") return std::make_unique<AnimatedGifHandler>();
  return nullptr;
}

}  // namespace

std::unique_ptr<Frames> readFrames(QIODevice* device, const QSize& bound, bool stretch) {
  if (!device || !device->seek(0)) return nullptr;
  if (std::unique_ptr<FramesHandler> own = ownReader(device)) {
    own->setDevice(device);
    const QSize full = own->option(QImageIOHandler::Size).toSize();
    if (own->imageCount() >= 2 && !full.isEmpty()) {
      const QSize at = readSize(full, bound, stretch);
      if (at.isValid()) own->setOption(QImageIOHandler::ScaledSize, at);
      return std::make_unique<OwnFrames>(std::move(own));
    }
    // One ours does not read is Qt's to read, as a still or as frames.
    if (!device->seek(0)) return nullptr;
  }
  const Header header = readHeader(device);
  auto reader = std::make_unique<QImageReader>(device);
  const QSize full = decodedSize(*reader, header);
  if (!reader->supportsAnimation() || reader->imageCount() < 2 || !full.isValid() || full.isEmpty() ||
      qint64(full.width()) * full.height() > MostMovingPixels)
    return nullptr;
  // Counting the frames reads the device: they are read from its start again.
  if (!device->seek(0)) return nullptr;
  reader = std::make_unique<QImageReader>(device);
  setReadSize(*reader, header, bound, stretch);
  return std::make_unique<QtFrames>(std::move(reader));
}

bool mayMove(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return false;
  if (AnimatedPngHandler::isAnimated(&device) || AnimatedWebpHandler::isAnimated(&device)) return true;
  // A GIF may hold frames anywhere.
  return device.peek(4) == "GIF8";
}

QSize stillPictureSize(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return QSize();
  if (AnimatedPngHandler::isAnimated(&device)) return QSize();
  const Header header = readHeader(&device);
  QImageReader reader(&device);
  if (reader.supportsAnimation() && reader.imageCount() != 1) return QSize();
  return decodedSize(reader, header);
}

bool fitsAPage(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return true;
  const Header header = readHeader(&device);
  QImageReader reader(&device);
  return !reader.canRead() || withinBudget(reader, header, file, true);
}

bool isPicture(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return false;
  const Header header = readHeader(&device);
  QImageReader reader(&device);
  if (!reader.canRead()) return false;
  // One that would be refused when read is none (a board page is given no picture the program
  // itself would not read).
  setReadSize(reader, header, QSize(), false);
  return withinBudget(reader, header, file);
}

}  // namespace platform
