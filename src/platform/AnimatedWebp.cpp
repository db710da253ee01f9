#include "platform/AnimatedWebp.h"

#include <QIODevice>

#include "platform/PictureFile.h"

namespace {

constexpr qint64 kMostWebpBytes = 64ll << 20;  // no file larger than this
constexpr int kMostWebpFrames = 1 << 16;        // nor more frames

quint32 littleEndian(const QByteArray& b, qsizetype at, int bytes) {
  quint32 v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uchar(b[at + i]);
  return v;
}

QByteArray littleEndianBytes(quint32 v, int bytes) {
  QByteArray b;
  for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i));
  return b;
}

// Calls each(type, data) for the chunks of the bytes from `at` on, in order, until it returns
// false or the bytes end; false when a chunk runs past their end.
template <class Each>
bool walkRiffChunks(const QByteArray& bytes, qsizetype at, Each each) {
  while (at + 8 <= bytes.size()) {
    const qint64 length = littleEndian(bytes, at + 4, 4);
    if (length > bytes.size() - at - 8) return false;
    if (!each(bytes.mid(at, 4), bytes.mid(at + 8, length))) return true;
    at += 8 + length + (length & 1);
  }
  return true;
}

QByteArray riffChunk(const QByteArray& type, const QByteArray& data) {
  return type + littleEndianBytes(quint32(data.size()), 4) + data + (data.size() & 1 ? QByteArray(1, '\0') : QByteArray());
}

}  // namespace

bool AnimatedWebpHandler::isAnimated(QIODevice* device) {
  if (!device) return false;
  const QByteArray head = device->peek(21);
  return head.startsWith("RIFF") && head.mid(8, 8) == "WEBPVP8X" && head.size() > 20 && (head.at(20) & 0x02);
}

bool AnimatedWebpHandler::findFrames() const {
  QIODevice* d = device();
  if (!d || (!d->isSequential() && d->size() - d->pos() > kMostWebpBytes)) return false;
  const QByteArray bytes = d->read(kMostWebpBytes + 1);
  if (bytes.size() > kMostWebpBytes || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WEBP") return false;
  bool header = false, broken = false;
  const auto refuse = [&broken] { return !(broken = true); };
  const bool whole = walkRiffChunks(bytes, 12, [&](const QByteArray& type, const QByteArray& data) {
    if (!header) {
      // The extended header first, saying the picture moves.
      if (type != "VP8X" || data.size() < 10 || !(data.at(0) & 0x02)) return refuse();
      canvasSize_ = QSize(int(littleEndian(data, 4, 3)) + 1, int(littleEndian(data, 7, 3)) + 1);
      if (qint64(canvasSize_.width()) * canvasSize_.height() > platform::MostMovingPixels) return refuse();
      header = true;
    } else if (type == "ANIM") {
      if (data.size() < 6) return refuse();
      plays_ = int(littleEndian(data, 4, 2));
    } else if (type == "ANMF") {
      if (data.size() < 16 || frames_.size() >= kMostWebpFrames) return refuse();
      Frame f;
      const qint64 x = 2 * qint64(littleEndian(data, 0, 3)), y = 2 * qint64(littleEndian(data, 3, 3));
      const qint64 w = littleEndian(data, 6, 3) + 1, h = littleEndian(data, 9, 3) + 1;
      // A frame lies wholly within the canvas, or the file is no animation this reads.
      if (x + w > canvasSize_.width() || y + h > canvasSize_.height()) return refuse();
      f.area = QRect(int(x), int(y), int(w), int(h));
      const int delay = int(littleEndian(data, 12, 3));
      // (A frame of no time shows as long as browsers show it.)
      f.delayMs = delay > 10 ? delay : 100;
      f.dispose = data.at(15) & 0x01 ? 1 : 0;
      f.over = !(data.at(15) & 0x02);
      // Its picture: the alpha and picture chunks, as a still WebP holds them.
      QByteArray alpha, picture;
      const bool frameWhole = walkRiffChunks(data, 16, [&](const QByteArray& part, const QByteArray& partData) {
        if (part == "ALPH" && alpha.isEmpty() && picture.isEmpty()) alpha = riffChunk(part, partData);
        else if ((part == "VP8 " || part == "VP8L") && picture.isEmpty()) picture = riffChunk(part, partData);
        return picture.isEmpty();
      });
      if (!frameWhole || picture.isEmpty()) return refuse();
      if (!alpha.isEmpty() && picture.startsWith("VP8 ")) {
        const QByteArray extended = littleEndianBytes(0x10, 4) + littleEndianBytes(quint32(w - 1), 3) + littleEndianBytes(quint32(h - 1), 3);
        picture = riffChunk("VP8X", extended) + alpha + picture;
      }
      f.data = "RIFF" + littleEndianBytes(quint32(4 + picture.size()), 4) + "WEBP" + picture;
      frames_ << f;
    }
    return true;
  });
  return whole && !broken && header && frames_.size() >= 2;
}

QImage AnimatedWebpHandler::decode(const Frame& frame, const QSize& at) const {
  return decodeStill(frame.data, "webp", frame.area.size(), at);
}
