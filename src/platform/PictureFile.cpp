#include "platform/PictureFile.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QtPlugin>
#include <memory>

#include "platform/AnimatedPng.h"
#include "platform/RegularFile.h"

// The animated PNG reader of platform/AnimatedPng, as an image format of Qt's.
Q_IMPORT_PLUGIN(AnimatedPngPlugin)

namespace platform {

namespace {

// Formats that cannot decode at a smaller size (PNG among them) decode the whole picture first:
// Qt's guard, in MB, for the largest still picture, where its own stops at 128 MB. The limit is
// Qt's one for the whole program, so it is set here, where every picture is read.
constexpr int kFullDecodeLimitMb = int(MostStillPixels * 4 >> 20);

// The desktop in device pixels; a large screen where there is none.
QSize desktopSize() {
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return QSize(7680, 4320);
  qreal ratio = 1;
  for (QScreen* s : QGuiApplication::screens()) ratio = qMax(ratio, s->devicePixelRatio());
  return screen->virtualSize() * ratio;
}

// The canvas a GIF or an extended WebP says it has, from the first bytes of the device at its
// current place; an invalid size for other files. Qt's GIF reader tells the first frame's size
// for a large canvas (7681 x 4320 read as 1 x 1), yet decodes every frame on the whole canvas.
QSize canvasInHeader(QIODevice* device) {
  const QByteArray head = device->peek(30);
  const auto* b = reinterpret_cast<const uchar*>(head.constData());
  if (head.startsWith("GIF8") && head.size() >= 10) return QSize(b[6] | b[7] << 8, b[8] | b[9] << 8);
  if (head.startsWith("RIFF") && head.mid(8, 8) == "WEBPVP8X" && head.size() >= 30)
    return QSize(1 + (b[24] | b[25] << 8 | b[26] << 16), 1 + (b[27] | b[28] << 8 | b[29] << 16));
  return QSize();
}

// The size a picture is decoded at: what its reader tells, or its header's canvas where larger.
// (The canvas is taken from the device before the reader reads from it.)
QSize decodedSize(QImageReader& reader, const QSize& canvas) {
  return canvas.isValid() ? reader.size().expandedTo(canvas) : reader.size();
}

// The size a picture is read at: one larger than the room is read at the size it is shown at.
void setReadSize(QImageReader& reader, const QSize& canvas, const QSize& bound, bool stretch) {
  // (Set once: pictures are also read on other threads than the GUI's.)
  static const bool limitSet = (QImageReader::setAllocationLimit(kFullDecodeLimitMb), true);
  Q_UNUSED(limitSet);
  const QSize room = bound.isValid() && !bound.isEmpty() ? bound : desktopSize();
  const QSize full = decodedSize(reader, canvas);
  if (full.isValid() && (full.width() > room.width() || full.height() > room.height()))
    reader.setScaledSize(stretch ? room : full.scaled(room, Qt::KeepAspectRatio));
}

// Pictures of 16 bits a channel, of grey or of a palette are read in Qt's formats of their kind,
// which not every paint device draws right (a 16-bit RGB logo drew as coloured stripes): every
// picture leaves here in one of the two formats everything draws alike.
QImage drawable(QImage image) {
  if (image.isNull()) return image;
  const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return image.format() == format ? image : image.convertToFormat(format);
}

}  // namespace

QImage readPicture(const QString& file, const QSize& bound, bool stretch) {
  // Only a file is read: a FIFO or a device in a picture's place would hold the program.
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return QImage();
  const QSize canvas = canvasInHeader(&device);
  QImageReader reader(&device);
  setReadSize(reader, canvas, bound, stretch);
  return drawable(reader.read());
}

std::unique_ptr<QImageReader> readFrames(QIODevice* device, const QSize& bound, bool stretch) {
  if (!device || !device->seek(0)) return nullptr;
  // Qt's PNG reader reads an animated PNG as its still picture: its frames come from ours.
  const QByteArray format = AnimatedPngHandler::isAnimated(device) ? QByteArray("apng") : QByteArray();
  const QSize canvas = canvasInHeader(device);
  auto reader = std::make_unique<QImageReader>(device, format);
  const QSize full = decodedSize(*reader, canvas);
  if (!reader->supportsAnimation() || reader->imageCount() < 2 || !full.isValid() || full.isEmpty() ||
      qint64(full.width()) * full.height() > MostMovingPixels)
    return nullptr;
  // Counting the frames of a GIF or WebP reads the device: they are read from its start again
  // (ours keeps the file it read once).
  if (format.isEmpty()) {
    if (!device->seek(0)) return nullptr;
    reader = std::make_unique<QImageReader>(device);
  }
  setReadSize(*reader, canvas, bound, stretch);
  return reader;
}

QImage readFrame(QImageReader& reader) { return drawable(reader.read()); }

bool mayMove(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return false;
  if (AnimatedPngHandler::isAnimated(&device)) return true;
  const QByteArray head = device.peek(21);
  // A GIF may hold frames anywhere; a WebP's extended header says whether it moves.
  return head.startsWith("GIF8") ||
         (head.startsWith("RIFF") && head.mid(8, 8) == "WEBPVP8X" && head.size() > 20 && (head.at(20) & 0x02));
}

QSize stillPictureSize(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return QSize();
  if (AnimatedPngHandler::isAnimated(&device)) return QSize();
  const QSize canvas = canvasInHeader(&device);
  QImageReader reader(&device);
  if (reader.supportsAnimation() && reader.imageCount() != 1) return QSize();
  return decodedSize(reader, canvas);
}

bool isPicture(const QString& file) {
  QFile device(file);
  return !file.isEmpty() && openRegularFile(device) && QImageReader(&device).canRead();
}

}  // namespace platform
