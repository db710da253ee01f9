/*
 * Puts the frames of a moving picture together one after another on a single canvas held at the
 * output size. Each read first undoes the frame before as its dispose rule says, then saves what
 * the new frame will cover if that must come back, then decodes and draws. Every frame builds on
 * the pixels left by the earlier ones, so frames are read in order and going back means starting
 * again from frame 0. The search for frames runs once, on first need, and its result is
 * remembered.
 */
#include "platform/FrameCanvas.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPainter>
#include <QVariant>
#include <utility>

bool FrameCanvas::start(const QSize& canvas, const QSize& out) {
  canvas_ = canvas;
  if (!QImageIOHandler::allocateImage(out, QImage::Format_ARGB32_Premultiplied, &out_)) return false;
  out_.fill(Qt::transparent);
  return true;
}

QRect FrameCanvas::place(const QRect& area) const {
  // Rounds an edge to the nearest canvas pixel, in 64 bits so the product cannot overflow an int.
  // From 7680 to 320, edge 100 gives (32000 + 3840) / 7680 = 4.
  const auto scaled = [](qint64 v, int to, int from) { return int((v * to + from / 2) / from); };
  const int x0 = scaled(area.x(), out_.width(), canvas_.width()), x1 = scaled(qint64(area.x()) + area.width(), out_.width(), canvas_.width());
  const int y0 = scaled(area.y(), out_.height(), canvas_.height()), y1 = scaled(qint64(area.y()) + area.height(), out_.height(), canvas_.height());
  // The corners of a QRect are inclusive, hence the - 1. Edges 12 and 24 of that example both
  // round to 1, which leaves a width of 0.
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void FrameCanvas::clear(const QRect& area) {
  QPainter painter(&out_);
  // Source replaces the pixels; drawing transparent with the default SourceOver would change
  // nothing.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(place(area), Qt::transparent);
}

QImage FrameCanvas::kept(const QRect& area) const { return out_.copy(place(area)); }

void FrameCanvas::putBack(const QRect& area, const QImage& kept) {
  if (kept.isNull()) return;
  QPainter painter(&out_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(place(area).topLeft(), kept);
}

void FrameCanvas::draw(const QRect& area, const QImage& picture, bool over) {
  const QRect at = place(area);
  if (at.isEmpty()) return;  // less than half a pixel of the canvas held
  const QImage scaled = picture.size() == at.size() ? picture : picture.scaled(at.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&out_);
  painter.setCompositionMode(over ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  painter.drawImage(at.topLeft(), scaled);
}

QImage FramesHandler::decodeStill(const QByteArray& bytes, const char* format, const QSize& own, const QSize& at) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return QImage();
  QImageReader reader(&buffer, format);
  // Checked before decoding, so a picture of another size than its frame states is refused without
  // its pixels being read.
  if (reader.size() != own) return QImage();
  const bool smaller = at.isValid() && !at.isEmpty() && at.width() <= own.width() && at.height() <= own.height() &&
                       at != own && reader.supportsOption(QImageIOHandler::ScaledSize);
  if (smaller) reader.setScaledSize(at);
  QImage picture = reader.read();
  if (picture.size() != (smaller ? at : own)) return QImage();
  return std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool FramesHandler::found() const {
  // The flag is set before the search, so a failed search is not repeated either.
  if (!std::exchange(searched_, true)) valid_ = findFrames();
  return valid_;
}

bool FramesHandler::canRead() const {
  if (!found() || next_ >= frames_.size()) return false;
  setFormat(formatName());
  return true;
}

bool FramesHandler::read(QImage* image) {
  if (!canRead()) return false;
  if (next_ == 0) {
    // Put together at the size it is read at: the canvas is held no larger.
    const QSize out = scaledSize_.isValid() && !scaledSize_.isEmpty() ? scaledSize_ : canvasSize_;
    if (!canvas_.start(canvasSize_, out)) return false;
  } else {
    // The frame before leaves its area as its rule says.
    const Frame& before = frames_[next_ - 1];
    if (before.dispose == 1) canvas_.clear(before.area);
    else if (before.dispose == 2) canvas_.putBack(before.area, kept_);
  }
  const Frame& frame = frames_[next_];
  // Must come after the frame before is undone and before this one is drawn: only then does the
  // canvas hold what this frame covers.
  kept_ = frame.dispose == 2 ? canvas_.kept(frame.area) : QImage();
  const QImage picture = decode(frame, canvas_.place(frame.area).size());
  if (picture.isNull()) return false;
  canvas_.draw(frame.area, picture, frame.over);
  *image = canvas_.image();
  // Moves on only after success; a frame that failed to decode remains the next one.
  ++next_;
  return true;
}

QVariant FramesHandler::option(ImageOption option) const {
  if (option == Size && found()) return canvasSize_;
  if (option == ScaledSize) return scaledSize_;
  if (option == Animation) return true;
  return QVariant();
}

void FramesHandler::setOption(ImageOption option, const QVariant& value) {
  // Takes effect when frame 0 is next read, since only then is the canvas made.
  if (option == ScaledSize) scaledSize_ = value.toSize();
}

bool FramesHandler::supportsOption(ImageOption option) const {
  return option == Size || option == ScaledSize || option == Animation;
}

int FramesHandler::imageCount() const { return found() ? int(frames_.size()) : 0; }

// Qt counts the repeats after the first showing: 3 plays give 2, 1 gives 0, and 0 plays give -1,
// for ever.
int FramesHandler::loopCount() const { return found() && plays_ > 0 ? plays_ - 1 : -1; }

int FramesHandler::nextImageDelay() const { return found() && next_ > 0 ? frames_[next_ - 1].delayMs : 0; }

int FramesHandler::currentImageNumber() const { return next_ - 1; }

bool FramesHandler::jumpToImage(int imageNumber) {
  if (imageNumber == 0) {
    next_ = 0;
    return found();
  }
  // Goes forward by reading each frame between. An earlier frame other than 0 cannot be reached:
  // with next_ at 5, asking for 2 returns false.
  while (next_ < imageNumber) {
    if (!jumpToNextImage()) return false;
  }
  return next_ == imageNumber;
}

bool FramesHandler::jumpToNextImage() {
  QImage skipped;
  return read(&skipped);
}
