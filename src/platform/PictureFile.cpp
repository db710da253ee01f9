#include "platform/PictureFile.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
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
// room for a 16000 x 16000 picture of four bytes a pixel, where Qt's own guard stops at 128 MB.
// The limit is Qt's one for the whole program, so it is set here, where every picture is read.
constexpr int kFullDecodeLimitMb = 1024;

// The desktop in device pixels; a large screen where there is none.
QSize desktopSize() {
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return QSize(7680, 4320);
  qreal ratio = 1;
  for (QScreen* s : QGuiApplication::screens()) ratio = qMax(ratio, s->devicePixelRatio());
  return screen->virtualSize() * ratio;
}

// The size a picture is read at: one larger than the room is read at the size it is shown at.
void setReadSize(QImageReader& reader, const QSize& bound, bool stretch) {
  // (Set once: pictures are also read on other threads than the GUI's.)
  static const bool limitSet = (QImageReader::setAllocationLimit(kFullDecodeLimitMb), true);
  Q_UNUSED(limitSet);
  const QSize room = bound.isValid() && !bound.isEmpty() ? bound : desktopSize();
  const QSize full = reader.size();
  if (full.isValid() && (full.width() > room.width() || full.height() > room.height()))
    reader.setScaledSize(stretch ? room : full.scaled(room, Qt::KeepAspectRatio));
}

}  // namespace

QImage readPicture(const QString& file, const QSize& bound, bool stretch) {
  // Only a file is read: a FIFO or a device in a picture's place would hold the program.
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return QImage();
  QImageReader reader(&device);
  setReadSize(reader, bound, stretch);
  return reader.read();
}

QMovie* readMovingPicture(const QString& file, const QSize& bound, bool stretch, QObject* parent) {
  auto device = std::make_unique<QFile>(file);
  if (file.isEmpty() || !openRegularFile(*device)) return nullptr;
  QSize size;
  QByteArray format;
  {
    // Qt's PNG reader reads an animated PNG as its still picture: its frames come from ours.
    QImageReader reader(device.get(), AnimatedPngHandler::isAnimated(device.get()) ? QByteArray("apng") : QByteArray());
    if (!reader.supportsAnimation() || reader.imageCount() < 2) return nullptr;
    setReadSize(reader, bound, stretch);
    size = reader.scaledSize();
    format = reader.format();
  }
  if (!device->seek(0)) return nullptr;
  auto* movie = new QMovie(device.get(), format, parent);
  device.release()->setParent(movie);
  movie->setCacheMode(QMovie::CacheNone);
  if (size.isValid()) movie->setScaledSize(size);
  return movie;
}

QSize stillPictureSize(const QString& file) {
  QFile device(file);
  if (file.isEmpty() || !openRegularFile(device)) return QSize();
  if (AnimatedPngHandler::isAnimated(&device)) return QSize();
  QImageReader reader(&device);
  if (reader.supportsAnimation() && reader.imageCount() != 1) return QSize();
  return reader.size();
}

bool isPicture(const QString& file) {
  QFile device(file);
  return !file.isEmpty() && openRegularFile(device) && QImageReader(&device).canRead();
}

}  // namespace platform
