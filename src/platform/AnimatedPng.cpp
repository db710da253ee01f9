#include "platform/AnimatedPng.h"

#include <QIODevice>
#include <QVariant>
#include <array>

#include "platform/PictureFile.h"

namespace {

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr qint64 kMostBytes = 64ll << 20;  // no file larger than this
constexpr int kMostFrames = 1 << 16;        // nor more frames
// The chunks a frame's picture may need besides its data (palette, transparency, colours); the
// others (texts, times, unknown ones) are left out: they would be read again with every frame.
const QList<QByteArray> kPictureChunks = {"PLTE", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT"};

quint32 be32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}
quint16 be16(const QByteArray& b, int at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint16(p[0] << 8 | p[1]);
}
void putBe32(QByteArray& b, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (24 - 8 * i));
}

quint32 crc32(const char* bytes, qsizetype size) {
  static const auto table = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  quint32 c = 0xFFFFFFFFu;
  for (qsizetype i = 0; i < size; ++i) c = table[(c ^ uchar(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// One chunk as a file holds it: length, type, data and the check of type and data.
QByteArray chunk(const QByteArray& type, const QByteArray& data) {
  QByteArray out(4, '\0');
  putBe32(out, 0, quint32(data.size()));
  out += type + data;
  QByteArray check(4, '\0');
  putBe32(check, 0, crc32(out.constData() + 4, out.size() - 4));
  return out + check;
}

// Calls each(type, data) for the chunks of a PNG file's bytes, in order, until it returns false,
// IEND, or the bytes end; false when the bytes are no PNG, a chunk runs past their end or a
// chunk's check does not match what it holds.
template <class Each>
bool walkChunks(const QByteArray& bytes, Each each) {
  if (!bytes.startsWith(kSignature)) return false;
  qsizetype at = kSignature.size();
  while (at + 8 <= bytes.size()) {
    const qint64 length = be32(bytes, at);
    if (length > bytes.size() - at - 12) return false;
    if (crc32(bytes.constData() + at + 4, length + 4) != be32(bytes, at + 8 + length)) return false;
    const QByteArray type = bytes.mid(at + 4, 4);
    if (!each(type, bytes.mid(at + 8, length))) return true;
    if (type == "IEND") return true;
    at += 12 + length;
  }
  return true;
}

}  // namespace

bool AnimatedPngHandler::isAnimated(QIODevice* device) {
  if (!device) return false;
  bool animated = false;
  // The animation's header stands before the picture data; what follows is not read.
  walkChunks(device->peek(1 << 20), [&](const QByteArray& type, const QByteArray& data) {
    if (type == "acTL" && data.size() >= 8) animated = be32(data, 0) >= 2;
    return type != "IDAT" && !animated;
  });
  return animated;
}

bool AnimatedPngHandler::findFrames() const {
  QIODevice* d = device();
  if (!d || (!d->isSequential() && d->size() - d->pos() > kMostBytes)) return false;
  // The file is read once; each frame keeps its own data, and the chunks its picture needs are
  // put together once for every frame.
  const QByteArray bytes = d->read(kMostBytes + 1);
  if (bytes.size() > kMostBytes) return false;
  bool pictureData = false, stillIsFirst = false, broken = false;
  quint32 frameCount = 0, sequence = 0;
  QList<QByteArray> kept;
  // Each chunk is checked by the rules of the format; one that breaks them ends the walk.
  const auto refuse = [&broken] { return !(broken = true); };
  const bool whole = walkChunks(bytes, [&](const QByteArray& type, const QByteArray& data) {
    if (ihdr_.isEmpty() != (type == "IHDR")) return refuse();  // the header first, and once
    if (type == "IHDR") {
      if (data.size() != 13) return refuse();
      const quint32 w = be32(data, 0), h = be32(data, 4);
      if (w == 0 || h == 0 || qint64(w) * h > platform::MostMovingPixels) return refuse();
      ihdr_ = data;
      canvasSize_ = QSize(int(w), int(h));
    } else if (type == "acTL") {
      if (data.size() != 8 || frameCount || pictureData) return refuse();
      frameCount = be32(data, 0);
      if (frameCount < 2 || frameCount > quint32(kMostFrames)) return refuse();
      plays_ = int(qMin<quint32>(be32(data, 4), 1 << 20));
    } else if (type == "fcTL") {
      if (data.size() != 26 || !frameCount || be32(data, 0) != sequence++ || frames_.size() >= qsizetype(frameCount))
        return refuse();
      Frame f;
      const quint32 w = be32(data, 4), h = be32(data, 8), x = be32(data, 12), y = be32(data, 16);
      // A frame lies wholly within the canvas, or the file is no animation this reads.
      if (w == 0 || h == 0 || qint64(x) + w > canvasSize_.width() || qint64(y) + h > canvasSize_.height())
        return refuse();
      f.area = QRect(int(x), int(y), int(w), int(h));
      const int num = be16(data, 20), den = be16(data, 22) ? be16(data, 22) : 100;
      // (A frame of no time shows as long as browsers show it.)
      f.delayMs = num * 1000 / den > 10 ? num * 1000 / den : 100;
      f.dispose = data.at(24);
      const int blend = data.at(25);
      if (f.dispose < 0 || f.dispose > 2 || blend < 0 || blend > 1) return refuse();
      f.over = blend == 1;
      frames_ << f;
    } else if (type == "IDAT") {
      // The still picture is the first frame when a frame header stands before it.
      if (!pictureData) stillIsFirst = frames_.size() == 1;
      else if (stillIsFirst && frames_.size() > 1) return refuse();  // its data is one run
      if (stillIsFirst) frames_[0].data += data;
      pictureData = true;
    } else if (type == "fdAT") {
      if (data.size() < 4 || frames_.isEmpty() || be32(data, 0) != sequence++ || !pictureData) return refuse();
      if (stillIsFirst && frames_.size() == 1) return refuse();  // the first frame's data is the still's
      frames_.last().data += data.mid(4);
    } else if (!pictureData && kPictureChunks.contains(type)) {
      for (const QByteArray& k : std::as_const(kept))
        if (k.mid(4, 4) == type) return refuse();  // each once
      kept << chunk(type, data);
    }
    return true;
  });
  if (!whole || broken || ihdr_.isEmpty() || frames_.size() < 2 || frames_.size() != qsizetype(frameCount)) return false;
  for (const Frame& f : std::as_const(frames_))
    if (f.data.isEmpty()) return false;
  for (const QByteArray& k : std::as_const(kept)) pictureChunks_ += k;
  return true;
}

QImage AnimatedPngHandler::decode(const Frame& frame, const QSize& at) const {
  QByteArray header = ihdr_;
  putBe32(header, 0, quint32(frame.area.width()));
  putBe32(header, 4, quint32(frame.area.height()));
  const QByteArray png = kSignature + chunk("IHDR", header) + pictureChunks_ + chunk("IDAT", frame.data) +
                         chunk("IEND", QByteArray());
  return decodeStill(png, "PNG", frame.area.size(), at);
}
