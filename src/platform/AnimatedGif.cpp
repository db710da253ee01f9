#include "platform/AnimatedGif.h"

#include <QIODevice>

#include "platform/PictureFile.h"

namespace {

constexpr qint64 kMostGifBytes = 64ll << 20;  // no file larger than this
constexpr int kMostGifFrames = 1 << 16;        // nor more frames

int gifWord(const QByteArray& b, qsizetype at) { return uchar(b[at]) | uchar(b[at + 1]) << 8; }

QByteArray gifWordBytes(int v) { return QByteArray() + char(v & 0xFF) + char(v >> 8 & 0xFF); }

// The sub-blocks from `at` on up to their end (a block of size 0), that end included; `at` is
// moved past it. Empty when they run past the bytes' end.
QByteArray gifSubBlocks(const QByteArray& bytes, qsizetype& at) {
  const qsizetype start = at;
  while (at < bytes.size()) {
    const int size = uchar(bytes[at]);
    at += 1 + size;
    if (size == 0) return at <= bytes.size() ? bytes.mid(start, at - start) : QByteArray();
  }
  return QByteArray();
}

}  // namespace

bool AnimatedGifHandler::findFrames() const {
  QIODevice* d = device();
  if (!d || (!d->isSequential() && d->size() - d->pos() > kMostGifBytes)) return false;
  const QByteArray bytes = d->read(kMostGifBytes + 1);
  if (bytes.size() > kMostGifBytes || bytes.size() < 13 || !bytes.startsWith("GIF8")) return false;
  canvasSize_ = QSize(gifWord(bytes, 6), gifWord(bytes, 8));
  if (canvasSize_.isEmpty() || qint64(canvasSize_.width()) * canvasSize_.height() > platform::MostMovingPixels) return false;
  plays_ = 1;  // once, unless it says how often
  qsizetype at = 13;
  QByteArray globalPalette;
  if (uchar(bytes[10]) & 0x80) {
    const int size = 3 << ((uchar(bytes[10]) & 7) + 1);
    if (at + size > bytes.size()) return false;
    globalPalette = bytes.mid(at, size);
    at += size;
  }
  // The graphic control before a frame: its time, what is left of it after, its transparent index.
  int delayCs = 0, disposal = 0, transparent = -1;
  while (at < bytes.size()) {
    const uchar block = uchar(bytes[at++]);
    if (block == 0x3B) break;  // the end
    if (block == 0x21) {
      if (at >= bytes.size()) return false;
      const uchar label = uchar(bytes[at++]);
      const qsizetype dataAt = at;
      if (gifSubBlocks(bytes, at).isEmpty()) return false;
      if (label == 0xF9 && uchar(bytes[dataAt]) >= 4) {
        const uchar packed = uchar(bytes[dataAt + 1]);
        disposal = packed >> 2 & 7;
        delayCs = gifWord(bytes, dataAt + 2);
        transparent = packed & 1 ? uchar(bytes[dataAt + 4]) : -1;
      } else if (label == 0xFF && uchar(bytes[dataAt]) == 11 && bytes.mid(dataAt + 1, 11) == "NETSCAPE2.0" &&
                 dataAt + 16 < bytes.size() && uchar(bytes[dataAt + 12]) >= 3 && bytes[dataAt + 13] == 1) {
        const int loops = gifWord(bytes, dataAt + 14);
        // (Its count is of the rounds after the first; 0: for ever.)
        plays_ = loops == 0 ? 0 : loops + 1;
      }
      continue;
    }
    if (block != 0x2C || at + 9 > bytes.size() || frames_.size() >= kMostGifFrames) return false;
    const int x = gifWord(bytes, at), y = gifWord(bytes, at + 2), w = gifWord(bytes, at + 4), h = gifWord(bytes, at + 6);
    const uchar packed = uchar(bytes[at + 8]);
    at += 9;
    QByteArray palette = globalPalette;
    if (packed & 0x80) {
      const int size = 3 << ((packed & 7) + 1);
      if (at + size > bytes.size()) return false;
      palette = bytes.mid(at, size);
      at += size;
    }
    if (at >= bytes.size()) return false;
    const char minimumCodeSize = bytes[at++];
    const QByteArray data = gifSubBlocks(bytes, at);
    // A frame lies wholly within the canvas and has its colours, or Qt's reader reads the file.
    if (data.isEmpty() || palette.isEmpty() || w == 0 || h == 0 || x + w > canvasSize_.width() || y + h > canvasSize_.height())
      return false;
    Frame f;
    f.area = QRect(x, y, w, h);
    // (A frame of no time shows as long as browsers show it.)
    f.delayMs = delayCs * 10 > 10 ? delayCs * 10 : 100;
    f.dispose = disposal == 2 ? 1 : disposal == 3 ? 2 : 0;
    f.over = true;  // its transparent pixels leave what stands under them
    // The frame as a GIF of its own: its size, its colours, its transparency, its picture data.
    const int paletteBits = [&] {
      int bits = 0;
      while ((3 << (bits + 1)) < palette.size()) ++bits;
      return bits;
    }();
    f.data = "GIF89a" + gifWordBytes(w) + gifWordBytes(h) + char(0x80 | paletteBits) + QByteArray(2, '\0') + palette +
             QByteArray("\x21\xF9\x04", 3) + char(transparent >= 0 ? 1 : 0) + QByteArray(2, '\0') + char(transparent >= 0 ? transparent : 0) +
             QByteArray(1, '\0') + char(0x2C) + QByteArray(4, '\0') + gifWordBytes(w) + gifWordBytes(h) + char(packed & 0x40) +
             minimumCodeSize + data + char(0x3B);
    frames_ << f;
    delayCs = disposal = 0;
    transparent = -1;
  }
  return frames_.size() >= 2;
}

QImage AnimatedGifHandler::decode(const Frame& frame, const QSize& at) const {
  return decodeStill(frame.data, "gif", frame.area.size(), at);
}
