// The one picture reader: every format the programs offer reads, and a picture of any size is read
// at the size it is shown at, whatever was read before it.
#include <cstring>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QScopeGuard>
#include <QImageWriter>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <iostream>

#include "platform/ImageControl.h"
#include "platform/MovingPicture.h"
#include "platform/PictureFile.h"
#include "support/Bounded.h"
#include "support/PictureBudget.h"
#include "support/PicturesNotThere.h"
#include "support/StallWatch.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

namespace {

bool isRed(const QColor& c) { return c.red() > 230 && c.green() < 30 && c.blue() < 30; }

// A GIF of two frames of one pixel on a logical screen (its canvas) of the size given.
QByteArray twoPixelGif(QSize canvas) {
  const auto le16 = [](int v) { return QByteArray() + char(v & 0xFF) + char(v >> 8); };
  QByteArray gif = "GIF89a" + le16(canvas.width()) + le16(canvas.height()) + QByteArray("\x80\x00\x00", 3) +
                   QByteArray("\x00\x00\x00\xff\x00\x00", 6) +                      // black, red
                   QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // for ever
  for (int i = 0; i < 2; ++i) {
    gif += QByteArray("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);                     // a tenth of a second
    gif += QByteArray("\x2c", 1) + le16(i) + le16(0) + le16(1) + le16(1) + QByteArray(1, '\0');
    gif += QByteArray("\x02\x02\x4c\x01\x00", 5);  // clear, red, end
  }
  return gif + ';';
}

using notthere::jpegSaying;


// An animated PNG written here, frame by frame, as the format lays it out (a frame header, then
// the frame's picture data; the first frame's data is the file's still picture).
struct ApngFrame {
  QRect area;
  QColor colour;
  int dispose = 0;  // 0 none, 1 clear, 2 back to what stood before
  int blend = 0;    // 0 replaces, 1 over
};

QByteArray be32(quint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
  return b;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
  quint32 c = 0xFFFFFFFFu;
  for (const char ch : type + data) {
    c ^= uchar(ch);
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return be32(quint32(data.size())) + type + data + be32(c ^ 0xFFFFFFFFu);
}

// The chunks of a PNG's bytes by type.
QList<QByteArray> chunksOf(const QByteArray& png, const QByteArray& type) {
  QList<QByteArray> out;
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const quint32 length = quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 | quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]);
    if (png.mid(at + 4, 4) == type) out << png.mid(at + 8, length);
    at += 12 + length;
  }
  return out;
}

// (plays: how often it plays, 0 for ever; each frame shown delayMs.)
QString apngFile(const QString& name, QSize canvas, const QList<ApngFrame>& frames, int plays = 0, int delayMs = 100) {
  const auto encoded = [](QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
  };
  QByteArray header = chunksOf(encoded(canvas, Qt::red), "IHDR").value(0);
  header.replace(0, 8, be32(canvas.width()) + be32(canvas.height()));
  QByteArray file = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                    pngChunk("acTL", be32(frames.size()) + be32(plays));
  quint32 sequence = 0;
  for (int i = 0; i < frames.size(); ++i) {
    const ApngFrame& f = frames[i];
    const QByteArray control = be32(sequence++) + be32(f.area.width()) + be32(f.area.height()) + be32(f.area.x()) +
                               be32(f.area.y()) + char(delayMs >> 8) + char(delayMs & 0xFF) + QByteArray("\x03\xe8", 2) + char(f.dispose) + char(f.blend);
    file += pngChunk("fcTL", control);
    for (const QByteArray& data : chunksOf(encoded(f.area.size(), f.colour), "IDAT"))
      file += i == 0 ? pngChunk("IDAT", data) : pngChunk("fdAT", be32(sequence++) + data);
  }
  return testclips::file(name, file + pngChunk("IEND", QByteArray()));
}

// An animated WebP of the frames given (on even places, as the format keeps them; a frame given
// back what stood before is none of its), each shown `delayMs`, played `plays` times (0: for ever):
// the pictures Qt's writer writes of each frame, put in frames as the format lays them out.
QByteArray webpBytes(QSize canvas, const QList<ApngFrame>& frames, int delayMs = 100, int plays = 0) {
  const auto le = [](quint32 v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i));
    return b;
  };
  const auto chunk = [&le](const QByteArray& type, const QByteArray& data) {
    return type + le(quint32(data.size()), 4) + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
  };
  QHash<QString, QByteArray> pictures;  // (thousands of frames of one picture are written once)
  QByteArray body = "WEBP" + chunk("VP8X", QByteArray(1, char(0x12)) + QByteArray(3, '\0') + le(canvas.width() - 1, 3) + le(canvas.height() - 1, 3)) +
                    chunk("ANIM", le(0, 4) + le(plays, 2));
  for (const ApngFrame& f : frames) {
    const QString key = QStringLiteral("%1x%2 %3").arg(f.area.width()).arg(f.area.height()).arg(f.colour.name(QColor::HexArgb));
    if (!pictures.contains(key)) {
      QImage image(f.area.size(), QImage::Format_ARGB32);
      image.fill(f.colour);
      QByteArray still;
      QBuffer buffer(&still);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, "webp");
      writer.setQuality(100);  // lossless: one chunk, its transparency in it
      if (!writer.write(image) || still.mid(12, 4) != "VP8L") return QByteArray();
      pictures.insert(key, still.mid(12));
    }
    const char flags = char((f.dispose == 1 ? 0x01 : 0) | (f.blend == 0 ? 0x02 : 0));
    body += chunk("ANMF", le(f.area.x() / 2, 3) + le(f.area.y() / 2, 3) + le(f.area.width() - 1, 3) + le(f.area.height() - 1, 3) +
                              le(delayMs, 3) + QByteArray(1, flags) + pictures.value(key));
  }
  return "RIFF" + le(quint32(body.size()), 4) + body;
}

// A GIF of the frames given, each shown delayCs hundredths of a second, rounds after the first
// as its loop block says (0: for ever; -1: no loop block, played once): a frame of no opacity is
// of the transparent colour; its picture data a clear code before each pixel (so that every code
// is nine bits and nothing need be compressed).
QByteArray gifBytes(QSize canvas, const QList<ApngFrame>& frames, int rounds = 0, int delayCs = 10) {
  const auto le16 = [](int v) { return QByteArray() + char(v & 0xFF) + char(v >> 8); };
  QList<QRgb> colours = {0};  // 0: transparent
  for (const ApngFrame& f : frames)
    if (f.colour.alpha() != 0 && !colours.contains(f.colour.rgb())) colours << f.colour.rgb();
  QByteArray palette;
  for (int i = 0; i < 8; ++i) {
    const QRgb c = colours.value(i);
    palette += QByteArray() + char(qRed(c)) + char(qGreen(c)) + char(qBlue(c));
  }
  QByteArray gif = "GIF89a" + le16(canvas.width()) + le16(canvas.height()) + QByteArray("\x82\x00\x00", 3) + palette;
  if (rounds >= 0) gif += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16) + le16(rounds) + QByteArray(1, '\0');
  for (const ApngFrame& f : frames) {
    const int index = f.colour.alpha() == 0 ? 0 : int(colours.indexOf(f.colour.rgb()));
    const int disposal = f.dispose == 1 ? 2 : f.dispose == 2 ? 3 : 1;
    gif += QByteArray("\x21\xf9\x04", 3) + char(disposal << 2 | (index == 0 ? 1 : 0)) + le16(delayCs) + QByteArray(2, '\0');
    gif += '\x2c' + le16(f.area.x()) + le16(f.area.y()) + le16(f.area.width()) + le16(f.area.height()) + QByteArray(1, '\0');
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
      bits |= quint32(code) << count;
      for (count += 9; count >= 8; count -= 8, bits >>= 8) codes += char(bits & 0xFF);
    };
    for (int i = 0; i < f.area.width() * f.area.height(); ++i) {
      put(256);
      put(index);
    }
    put(257);
    if (count > 0) codes += char(bits & 0xFF);
    gif += char(8);
    for (qsizetype at = 0; at < codes.size(); at += 255) gif += char(qMin<qsizetype>(255, codes.size() - at)) + codes.mid(at, 255);
    gif += '\0';
  }
  return gif + ';';
}

// Whether the file's frames are read as frames that move (not as its still picture).
bool moves(const QString& file) {
  platform::FrameReader reader(file, QSize(), false);
  return !reader.next().last;
}

bool near(const QColor& a, const QColor& b) {
  return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8 && qAbs(a.alpha() - b.alpha()) < 8;
}

}  // namespace

TEST(PictureFile, EveryOfferedFormatReads) {
  // Made by ffmpeg, so that the reader is not asked to read what it wrote itself.
  for (const char* type : {"png", "jpg", "jpeg", "gif", "bmp", "webp"}) {
    SCOPED_TRACE(type);
    const QString file = testclips::pictureFile(QStringLiteral("red.%1").arg(type), "red", 64, 48);
    ASSERT_FALSE(file.isEmpty()) << "ffmpeg could not write it";
    EXPECT_TRUE(platform::isPicture(file));
    const QImage image = platform::readPicture(file);
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_TRUE(isRed(image.pixelColor(32, 24))) << image.pixelColor(32, 24).name().toStdString();
    ImageControl control;
    EXPECT_TRUE(control.LoadImage(file));
    EXPECT_EQ(control.Picture().size(), QSize(64, 48));
  }
  // What is no picture, whatever its name says, is refused.
  for (const QString& file : {testclips::file("text.webp", "no picture"), testclips::file("empty.png", ""), QString()}) {
    EXPECT_FALSE(platform::isPicture(file)) << file.toStdString();
    EXPECT_TRUE(platform::readPicture(file).isNull()) << file.toStdString();
  }
}

TEST(PictureFile, ALargePictureIsReadAtTheSizeItIsShownAt) {
  // 10000 x 6000 pixels: decoded whole it needs 240 MB, beyond the 128 MB that Qt allows a
  // picture at the program's start; nothing raised that limit before (a fresh start).
  // (Qt's limit is the whole process's: the cases after this one read with the program's own.)
  const auto programsLimit = qScopeGuard([limit = QImageReader::allocationLimit()] { QImageReader::setAllocationLimit(limit); });
  QImageReader::setAllocationLimit(128);
  const QString big = testclips::largePicture("large.png", "red", 10000, 6000);
  ASSERT_FALSE(big.isEmpty());
  struct Case {
    const char* what;
    QSize bound;
    bool stretch;
    QSize read;
  };
  const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
  for (const Case& c : {Case{"no size: the desktop's at most", QSize(), false, QSize(10000, 6000).scaled(desktop, Qt::KeepAspectRatio)},
                        Case{"fitted", QSize(400, 400), false, QSize(400, 240)},
                        Case{"stretched", QSize(400, 400), true, QSize(400, 400)}}) {
    SCOPED_TRACE(c.what);
    const QImage image = platform::readPicture(big, c.bound, c.stretch);
    EXPECT_EQ(image.size(), c.read);
    EXPECT_TRUE(isRed(image.pixelColor(image.width() / 2, image.height() / 2)));
  }
  // A picture larger than its room on one side only is fitted too: a banner, a tall strip.
  const struct {
    const char* what;
    QSize picture, read;
  } strips[] = {{"a banner", {10000, 200}, {400, 8}}, {"a tall strip", {200, 10000}, {8, 400}}};
  for (const auto& c : strips) {
    SCOPED_TRACE(c.what);
    const QString file = testclips::pictureFile(QStringLiteral("%1x%2.png").arg(c.picture.width()).arg(c.picture.height()),
                                                "red", c.picture.width(), c.picture.height());
    ASSERT_FALSE(file.isEmpty());
    const QImage image = platform::readPicture(file, QSize(400, 400));
    EXPECT_EQ(image.size(), c.read);
    EXPECT_TRUE(isRed(image.pixelColor(image.width() / 2, image.height() / 2)));
  }
  // A GIF whose canvas Qt's reader under-tells (it tells the first frame's size) is fitted too.
  const QImage gif = platform::readPicture(testclips::file(QStringLiteral("canvas.gif"), twoPixelGif(QSize(7681, 4320))), QSize(400, 400));
  EXPECT_EQ(gif.size(), QSize(7681, 4320).scaled(400, 400, Qt::KeepAspectRatio));
  // A JPEG is decoded smaller by its reader: one of 20000 x 20000 in one scan is read at the size
  // it is shown at, not refused; so is a progressive one within the budget.
  const QString oneScan = testclips::file(QStringLiteral("one_scan.jpg"), jpegSaying(QSize(20000, 20000), false));
  EXPECT_TRUE(platform::isPicture(oneScan));
  EXPECT_EQ(platform::readPicture(oneScan, QSize(400, 400)).size(), QSize(400, 400));
  QImage photo(4000, 3000, QImage::Format_RGB32);
  photo.fill(Qt::red);
  QImageWriter progressive(testclips::file(QStringLiteral("progressive.jpg"), QByteArray()), "jpeg");
  progressive.setProgressiveScanWrite(true);
  ASSERT_TRUE(progressive.write(photo));
  const QImage read = platform::readPicture(progressive.fileName(), QSize(400, 400));
  EXPECT_EQ(read.size(), QSize(400, 300));
  EXPECT_TRUE(isRed(read.pixelColor(200, 150)));
  // A picture smaller than its room keeps its own pixels.
  EXPECT_EQ(platform::readPicture(testclips::pictureFile("small.png", "red", 40, 30), QSize(400, 400)).size(), QSize(40, 30));
}

namespace {

// The colours a playing movie shows, gathered until it has shown every one of them (or the
// deadline passed); its frames' sizes beside them.
struct Seen {
  bool red = false, blue = false;
  QList<QSize> sizes;  // each size once
};

bool isBlue(const QColor& c) { return c.blue() > 230 && c.red() < 30 && c.green() < 30; }

void note(Seen& seen, const QImage& frame) {
  if (frame.isNull()) return;
  const QColor c = frame.pixelColor(frame.width() / 2, frame.height() / 2);
  seen.red = seen.red || isRed(c);
  seen.blue = seen.blue || isBlue(c);
  if (!seen.sizes.contains(frame.size())) seen.sizes.append(frame.size());
}

}  // namespace

// A picture of several frames plays frame by frame, round and round, each frame read at the size
// a picture is read at where it is shown; a picture of one frame is no movie (the still reader
// reads it).
TEST(PictureFile, APictureThatMovesPlaysItsFramesAtTheSizeItIsShownAt) {
  struct Case {
    const char* what;
    QString file;
    QSize bound;
    bool stretch;
    QSize read;
  };
  const QStringList colours = {"red", "blue"};
  const QList<Case> cases = {
      {"GIF", testclips::movingPicture("moving.gif", colours), QSize(), false, QSize(160, 90)},
      {"WebP", testclips::movingPicture("moving.webp", colours), QSize(), false, QSize(160, 90)},
      {"GIF fitted", testclips::movingPicture("moving.gif", colours), QSize(80, 80), false, QSize(80, 45)},
      {"WebP stretched", testclips::movingPicture("moving.webp", colours), QSize(80, 80), true, QSize(80, 80)},
      {"PNG", testclips::movingPicture("moving.png", colours), QSize(), false, QSize(160, 90)},
      {"PNG fitted", testclips::movingPicture("moving.png", colours), QSize(80, 80), false, QSize(80, 45)},
      // 6000 x 4000 frames: 96 MB each decoded; read at the size they are shown at.
      {"large GIF", testclips::movingPicture("moving_large.gif", colours, 6000, 4000), QSize(300, 300), false, QSize(300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.file.isEmpty()) << "ffmpeg could not write it";
    EXPECT_TRUE(platform::mayMove(c.file));
    platform::MovingPicture movie(c.file, c.bound, c.stretch);
    Seen seen;
    QObject::connect(&movie, &platform::MovingPicture::frameShown, [&](const QImage& frame) { note(seen, frame); });
    // (A bound for a busy machine only: the large GIF's frames of 96 MB each took over 10 s to come
    // round beside the rest of the suite.)
    EXPECT_TRUE(waitUntil([&] { return seen.red && seen.blue; }, 60000));
    EXPECT_TRUE(movie.moves());
    EXPECT_EQ(seen.sizes, QList<QSize>({c.read}));
  }
  // A picture of one frame comes as its still picture, once.
  for (const QString& still : {testclips::pictureFile("still.gif", "red", 64, 48), testclips::pictureFile("still.webp", "red", 64, 48),
                               testclips::pictureFile("still.png", "red", 64, 48)}) {
    SCOPED_TRACE(still.toStdString());
    platform::MovingPicture movie(still, QSize(), false);
    Seen seen;
    int frames = 0;
    QObject::connect(&movie, &platform::MovingPicture::frameShown, [&](const QImage& frame) {
      note(seen, frame);
      ++frames;
    });
    EXPECT_TRUE(waitUntil([&] { return frames > 0; }, 10000));
    EXPECT_FALSE(movie.moves());
    EXPECT_TRUE(seen.red);
    EXPECT_EQ(seen.sizes, QList<QSize>({QSize(64, 48)}));
  }
  // What holds no picture is told.
  for (const QString& none : {testclips::file("text.gif", "no picture"), QString()}) {
    platform::MovingPicture movie(none, QSize(), false);
    bool failed = false;
    QObject::connect(&movie, &platform::MovingPicture::failed, [&] { failed = true; });
    EXPECT_TRUE(waitUntil([&] { return failed; }, 10000)) << none.toStdString();
  }
}

// The pictures the stadium sees move; a thumbnail shows the first frame. A moving picture rests
// while its control is hidden.
TEST(PictureFile, AnAnimatedImageControlPlaysThePictureWhileItIsShown) {
  const QString file = testclips::movingPicture("moving.gif", {"red", "blue"});
  ASSERT_FALSE(file.isEmpty());
  ImageControl still;
  ASSERT_TRUE(still.LoadImage(file));
  EXPECT_FALSE(still.Moving());
  EXPECT_TRUE(isRed(still.Picture().toImage().pixelColor(80, 45)));

  ImageControl control;
  control.setAnimated(true);
  control.resize(160, 90);
  // The first frame is read on another thread: until it is there the picture before stays.
  control.setPicture(QPixmap::fromImage(QImage(160, 90, QImage::Format_RGB32)));
  bool loaded = false;
  QObject::connect(&control, &ImageControl::Loaded, [&](bool ok) { loaded = ok; });
  ASSERT_TRUE(control.LoadImage(file, control.size()));
  EXPECT_TRUE(control.Loading());
  EXPECT_EQ(control.Picture().size(), QSize(160, 90));
  ASSERT_TRUE(waitUntil([&] { return loaded; }, 10000));
  EXPECT_TRUE(control.Moving());
  EXPECT_EQ(control.FileName(), file);
  EXPECT_TRUE(isRed(control.Picture().toImage().pixelColor(80, 45)));
  // Loaded while hidden, it rests until the control is shown: the time another of the same file
  // takes to move through four frames.
  const auto whileAnotherMoves = [&file] {
    platform::MovingPicture witness(file, QSize(160, 90), false);
    int frames = 0;
    QObject::connect(&witness, &platform::MovingPicture::frameShown, [&frames] { ++frames; });
    EXPECT_TRUE(waitUntil([&frames] { return frames >= 4; }, 10000));
  };
  auto* movie = control.findChild<platform::MovingPicture*>();
  ASSERT_NE(movie, nullptr);
  Seen hidden;
  QObject::connect(movie, &platform::MovingPicture::frameShown, [&](const QImage& frame) { note(hidden, frame); });
  whileAnotherMoves();
  EXPECT_TRUE(hidden.sizes.isEmpty()) << "a hidden control's picture moved";
  control.show();
  Seen seen;
  EXPECT_TRUE(waitUntil([&] {
    note(seen, control.Picture().toImage());
    return seen.red && seen.blue;
  }, 10000));
  control.hide();
  Seen afterHidden;
  QObject::connect(movie, &platform::MovingPicture::frameShown, [&](const QImage& frame) { note(afterHidden, frame); });
  whileAnotherMoves();
  EXPECT_TRUE(afterHidden.sizes.isEmpty()) << "a hidden control's picture moved";
  control.show();
  EXPECT_TRUE(waitUntil([&] { return !afterHidden.sizes.isEmpty(); }, 10000));
  // A still picture after it stops the frames.
  ASSERT_TRUE(control.LoadImage(testclips::pictureFile("after.png", "blue", 64, 48)));
  EXPECT_FALSE(control.Moving());
}

// An animated PNG or WebP whose frames cover parts of its canvas is put together as the format
// says, at its own size and read smaller: a frame replaces its area or is drawn over it, and after
// its time its area is cleared or (PNG) given back what stood there; round again from the start.
// A frame that reaches outside the canvas makes the file no animation: its still picture shows.
TEST(PictureFile, AMovingPictureOfPartsPutsItsFramesTogetherAsTheFormatSays) {
  const QColor red(255, 0, 0), halfBlue(0, 0, 255, 128), green(0, 255, 0), white(255, 255, 255), none(0, 0, 0, 0);
  const QColor purple(128, 0, 127);
  // The pixels read at (5, 5), (25, 5) and (35, 15) of the canvas after each frame.
  using Seen = QList<QList<QColor>>;
  const struct {
    const char* what;
    QString file;
    Seen expected;
  } formats[] = {
      {"PNG",
       apngFile("parts.png", QSize(40, 20),
                {{QRect(0, 0, 40, 20), red}, {QRect(20, 0, 20, 20), halfBlue, 1, 1}, {QRect(0, 0, 10, 10), green, 2, 0}, {QRect(30, 10, 10, 10), white, 0, 0}}),
       Seen{{red, red, red}, {red, purple, purple}, {green, none, none}, {red, none, white}}},
      {"WebP",
       testclips::file("parts.webp", webpBytes(QSize(40, 20), {{QRect(0, 0, 40, 20), red},
                                                                 {QRect(20, 0, 20, 20), halfBlue, 1, 1},
                                                                 {QRect(0, 0, 10, 10), green, 0, 0},
                                                                 {QRect(30, 10, 10, 10), white, 0, 0}})),
       Seen{{red, red, red}, {red, purple, purple}, {green, none, none}, {green, none, white}}},
      // (A GIF's frame is drawn over what stands there: its transparent pixels leave it.)
      {"GIF",
       testclips::file("parts.gif", gifBytes(QSize(40, 20), {{QRect(0, 0, 40, 20), red},
                                                               {QRect(20, 0, 20, 20), none, 1},
                                                               {QRect(0, 0, 10, 10), green, 2},
                                                               {QRect(30, 10, 10, 10), white}})),
       Seen{{red, red, red}, {red, red, red}, {green, none, none}, {red, none, white}}},
  };
  for (const auto& f : formats) {
    const Seen& expected = f.expected;
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(QStringLiteral("%1, read at 1/%2").arg(f.what).arg(scale).toStdString());
      QFile device(f.file);
      ASSERT_TRUE(device.open(QIODevice::ReadOnly));
      const std::unique_ptr<platform::Frames> frames = platform::readFrames(&device, QSize(40, 20) / scale, false);
      ASSERT_TRUE(frames);
      EXPECT_EQ(frames->loopCount(), -1);
      for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < expected.size(); ++i) {
          SCOPED_TRACE(QString("round %1, frame %2").arg(round).arg(i).toStdString());
          const QImage frame = frames->read().convertToFormat(QImage::Format_ARGB32);
          ASSERT_EQ(frame.size(), QSize(40, 20) / scale);
          const QList<QColor> seen = {frame.pixelColor(5 / scale, 5 / scale), frame.pixelColor(25 / scale, 5 / scale),
                                      frame.pixelColor(35 / scale, 15 / scale)};
          for (int p = 0; p < 3; ++p) EXPECT_TRUE(near(seen[p], expected[i][p])) << p << ": " << seen[p].name(QColor::HexArgb).toStdString();
          // Just right of and just below the small frame's area, what the first frame put there
          // stays: no frame reaches a pixel past its area.
          for (const QPoint at : {QPoint(10 / scale, 5 / scale), QPoint(5 / scale, 10 / scale)})
            EXPECT_TRUE(near(frame.pixelColor(at), red)) << at.x() << "," << at.y() << ": " << frame.pixelColor(at).name(QColor::HexArgb).toStdString();
          EXPECT_EQ(frames->nextImageDelay(), 100);
        }
        EXPECT_FALSE(frames->canRead());
        // (Only our readers go back to the first frame: Qt's are read again from the file.)
        ASSERT_TRUE(frames->restart());
      }
    }
    EXPECT_TRUE(moves(f.file));
    // A PNG or WebP cut short is none (Qt's reader plays a GIF's whole frames, as browsers do).
    if (QByteArray(f.what) == "GIF") continue;
    QFile whole(f.file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = testclips::file(QStringLiteral("cut.") + f.file.section('.', -1), whole.readAll().chopped(30));
    EXPECT_FALSE(moves(cut)) << f.what;
  }
  for (const QRect& beyond : {QRect(30, 0, 20, 20), QRect(0, 10, 20, 20)}) {
    SCOPED_TRACE(QStringLiteral("a frame at %1,%2").arg(beyond.x()).arg(beyond.y()).toStdString());
    const QList<ApngFrame> frames = {{QRect(0, 0, 40, 20), red}, {beyond, green}};
    const QString outside = apngFile("outside.png", QSize(40, 20), frames);
    EXPECT_FALSE(moves(outside));
    EXPECT_TRUE(isRed(platform::readPicture(outside).pixelColor(35, 10)));
    EXPECT_FALSE(moves(testclips::file("outside.webp", webpBytes(QSize(40, 20), frames))));
  }
}

// A picture that moves plays as often as its file says (once, a number of times, for ever), each
// frame for the time its file gives it; then it ends.
TEST(PictureFile, AMovingPicturePlaysAsOftenAsItsFileSaysEachFrameForItsTime) {
  const QList<ApngFrame> two = {{QRect(0, 0, 8, 8), Qt::red}, {QRect(0, 0, 8, 8), Qt::blue}};
  const struct {
    const char* what;
    QString file;
    int plays;  // 0: for ever
    int delayMs;
  } cases[] = {
      {"PNG once", apngFile("once.png", QSize(8, 8), two, 1, 250), 1, 250},
      {"PNG three times", apngFile("three.png", QSize(8, 8), two, 3, 40), 3, 40},
      {"PNG for ever", apngFile("ever.png", QSize(8, 8), two, 0, 70), 0, 70},
      {"WebP twice", testclips::file("twice.webp", webpBytes(QSize(8, 8), two, 250, 2)), 2, 250},
      {"WebP for ever", testclips::file("ever.webp", webpBytes(QSize(8, 8), two, 60, 0)), 0, 60},
      {"GIF without a loop block", testclips::file("once.gif", gifBytes(QSize(8, 8), two, -1, 25)), 1, 250},
      {"GIF of two rounds after the first", testclips::file("three.gif", gifBytes(QSize(8, 8), two, 2, 4)), 3, 40},
      {"GIF for ever", testclips::file("ever.gif", gifBytes(QSize(8, 8), two, 0, 7)), 0, 70},
  };
  constexpr int kMostRead = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::FrameReader reader(c.file, QSize(), false);
    int shown = 0;
    for (; shown < kMostRead; ++shown) {
      const platform::FrameReader::Frame frame = reader.next();
      if (frame.image.isNull()) break;
      EXPECT_EQ(frame.delayMs, c.delayMs) << "frame " << shown;
    }
    EXPECT_EQ(shown, c.plays ? 2 * c.plays : kMostRead);
  }
}

namespace {

// A PNG of the kind given, written byte by byte here (Qt writes only some kinds): its left half
// one colour, its right half another, at full opacity.
struct PngKind {
  const char* what;
  int colourType;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int depth;       // 8 or 16 bits a channel
  bool interlaced;
};

QByteArray pngOfKind(const PngKind& kind, QSize size, const QColor& left, const QColor& right) {
  const auto channels = [&](const QColor& c) -> QList<int> {
    switch (kind.colourType) {
      case 0: return {c.red()};
      case 2: return {c.red(), c.green(), c.blue()};
      case 3: return {c == left ? 0 : 1};
      case 4: return {c.red(), 255};
      default: return {c.red(), c.green(), c.blue(), 255};
    }
  };
  const auto pixel = [&](int x) {
    QByteArray bytes;
    // A 16-bit channel of value v x 257 reads back as v at 8 bits.
    for (const int v : channels(x < size.width() / 2 ? left : right)) bytes += kind.depth == 16 ? QByteArray(2, char(v)) : QByteArray(1, char(v));
    return bytes;
  };
  // The scanlines of each pass (one pass when not interlaced), each line behind its filter byte 0.
  struct Pass { int x0, y0, dx, dy; };
  const QList<Pass> passes = kind.interlaced
      ? QList<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
      : QList<Pass>{{0, 0, 1, 1}};
  QByteArray raw;
  for (const Pass& p : passes) {
    for (int y = p.y0; y < size.height(); y += p.dy) {
      if (p.x0 >= size.width()) break;
      raw += '\0';
      for (int x = p.x0; x < size.width(); x += p.dx) raw += pixel(x);
    }
  }
  QByteArray header = be32(size.width()) + be32(size.height());
  header += char(kind.depth);
  header += char(kind.colourType);
  header += QByteArray(2, '\0');
  header += char(kind.interlaced ? 1 : 0);
  QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
  if (kind.colourType == 3) {
    png += pngChunk("PLTE", QByteArray() + char(left.red()) + char(left.green()) + char(left.blue()) + char(right.red()) +
                                char(right.green()) + char(right.blue()));
  }
  return png + pngChunk("IDAT", qCompress(raw).mid(4)) + pngChunk("IEND", QByteArray());
}

}  // namespace

// A logo of any kind of PNG is drawn in its own colours by the image control of the panels
// (a 16-bit RGB one drew as stripes in wrong colours).
TEST(PictureFile, ALogoOfEveryKindOfPngIsDrawnInItsOwnColours) {
  const QSize size(64, 32);
  const QColor greyLeft(40, 40, 40), greyRight(200, 200, 200), left(200, 30, 60), right(20, 120, 230);
  const PngKind kinds[] = {
      {"grey 8", 0, 8, false},          {"grey 16", 0, 16, false},      {"grey and alpha 8", 4, 8, false},
      {"grey and alpha 16", 4, 16, false}, {"palette", 3, 8, false},     {"RGB 8", 2, 8, false},
      {"RGB 16", 2, 16, false},         {"RGBA 8", 6, 8, false},        {"RGBA 16", 6, 16, false},
      {"RGB 16 interlaced", 2, 16, true}, {"palette interlaced", 3, 8, true}, {"grey 16 interlaced", 0, 16, true},
  };
  // Drawn at its own size, and smaller and larger as a panel's logo box draws it.
  const QList<QSize> drawnAt = {size, size / 2, size * 3 / 2};
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const bool grey = kind.colourType == 0 || kind.colourType == 4;
    const QColor l = grey ? greyLeft : left, r = grey ? greyRight : right;
    const QString file = testclips::file(QStringLiteral("logo_%1.png").arg(QString(kind.what).replace(' ', '_')), pngOfKind(kind, size, l, r));
    for (const QSize& at : drawnAt) {
      SCOPED_TRACE(at.width());
      ImageControl control;
      control.setStretch(true);
      control.resize(at);
      ASSERT_TRUE(control.LoadImage(file));
      const QImage drawn = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(drawn.size(), at);
      // Every pixel of each half but the two columns where they meet: stripes leave some right.
      for (int y = 0; y < at.height(); ++y) {
        for (int x = 0; x < at.width(); ++x) {
          if (qAbs(2 * x + 1 - at.width()) <= 2) continue;
          const QColor want = x < at.width() / 2 ? l : r, seen = drawn.pixelColor(x, y);
          ASSERT_TRUE(near(seen, want)) << x << "," << y << ": " << seen.name().toStdString() << " for " << want.name().toStdString();
        }
      }
    }
  }
}

// A picture read on another thread than the GUI's (the media window's large pictures, the frames
// of a moving one) is taken there as a pixmap without its pixels being gone over again: whatever
// kind of PNG, the pixmap holds the very pixels read. (Kinds without transparency: Qt gives an
// opaque picture in a format with an alpha channel a plain copy first.)
TEST(PictureFile, APictureOfEveryKindIsTakenAsAPixmapWithoutAConversion) {
  const PngKind kinds[] = {{"grey 8", 0, 8, false}, {"grey 16", 0, 16, false}, {"palette", 3, 8, false},
                           {"RGB 8", 2, 8, false},  {"RGB 16", 2, 16, false},  {"RGB 16 interlaced", 2, 16, true}};
  ASSERT_GE(QGuiApplication::primaryScreen()->depth(), 24) << "a screen of 16 bits holds pixmaps of 16";
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const QString file = testclips::file(QStringLiteral("kind_%1.png").arg(QString(kind.what).replace(' ', '_')),
                                         pngOfKind(kind, QSize(64, 32), QColor(40, 40, 40), QColor(200, 200, 200)));
    const QImage read = platform::readPicture(file);
    ASSERT_FALSE(read.isNull());
    const QImage held = QPixmap::fromImage(read).toImage();
    EXPECT_EQ(held.constBits(), read.constBits()) << "format " << read.format() << " converted to " << held.format();
  }
}

// Reading a 16-bit picture takes what its decode takes, and no second picture beside it: the
// conversion to what a pixmap holds is made in the decoded picture's memory (a copy held a
// 4000 x 3000 picture twice at once, 139 MB instead of 94).
TEST(PictureFile, ASixteenBitPictureIsReadWithinWhatItsDecodeTakes) {
  QImage sixteen(4000, 3000, QImage::Format_RGBX64);
  sixteen.fill(QColor(200, 30, 60));
  const QString file = testclips::folder().path() + "/sixteen.png";
  ASSERT_TRUE(QImageWriter(file).write(sixteen));
  ASSERT_EQ(QImageReader(file).imageFormat(), QImage::Format_RGBX64);
  sixteen = QImage();
  const qint64 decodeMb = qint64(4000) * 3000 * 8 >> 20;
  // (The child has this thread only: the pool's idle threads, which Qt's conversion of a large
  // picture hands its parts to, would be waited on there for ever. The pool lets them go first.)
  QThreadPool::globalInstance()->waitForDone();
  const QString result = runBounded(
      [&] {
        resetPeakResident();
        const qint64 before = residentMb(::getpid());
        const QImage read = platform::readPicture(file, QSize(4000, 3000));
        const qint64 grew = peakResidentMb() - before;
        if (read.size() != QSize(4000, 3000)) return QStringLiteral("read at %1 x %2").arg(read.width()).arg(read.height());
        if (grew > decodeMb * 6 / 5) return QStringLiteral("peaked %1 MB above the start, its decode %2 MB").arg(grew).arg(decodeMb);
        return QString();
      },
      60000, 1024);
  EXPECT_EQ(result.toStdString(), "");
}

namespace {

QByteArray frameControl(quint32 sequence, QRect area, int delayCs = 10) {
  return be32(sequence) + be32(area.width()) + be32(area.height()) + be32(area.x()) + be32(area.y()) +
         QByteArray("\x00", 1) + char(delayCs) + QByteArray("\x00\x64\x00\x00", 4);
}

QByteArray rgbaHeader(QSize canvas) { return be32(canvas.width()) + be32(canvas.height()) + QByteArray("\x08\x06\x00\x00\x00", 5); }

// The compressed data of a picture of RGBA pixels of one colour.
QByteArray rgbaData(QSize size, QColor colour) {
  const QByteArray pixel = QByteArray() + char(colour.red()) + char(colour.green()) + char(colour.blue()) + char(colour.alpha());
  return qCompress((QByteArray(1, '\0') + pixel.repeated(size.width())).repeated(size.height()), 1).mid(4);
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// An animated PNG of `frames` frames of 8 x 8 pixels on the canvas given, each with its data
// (the first's is the still picture), and whatever `extra` puts before the still picture.
QByteArray smallFramesOn(QSize canvas, int frames, const QByteArray& extra = QByteArray()) {
  QByteArray png = kPngSignature + pngChunk("IHDR", rgbaHeader(canvas)) + pngChunk("acTL", be32(frames) + be32(0)) + extra;
  quint32 sequence = 0;
  for (int i = 0; i < frames; ++i) {
    png += pngChunk("fcTL", frameControl(sequence++, QRect(0, 0, 8, 8), 2));
    const QByteArray data = rgbaData(QSize(8, 8), i % 2 ? Qt::blue : Qt::red);
    png += i == 0 ? pngChunk("IDAT", data) : pngChunk("fdAT", be32(sequence++) + data);
  }
  return png + pngChunk("IEND", QByteArray());
}

// An animated PNG of two frames as large as its canvas, played once.
QByteArray wholeFramesOn(QSize canvas) {
  QByteArray png = kPngSignature + pngChunk("IHDR", rgbaHeader(canvas)) + pngChunk("acTL", be32(2) + be32(1));
  png += pngChunk("fcTL", frameControl(0, QRect(QPoint(), canvas))) + pngChunk("IDAT", rgbaData(canvas, Qt::red));
  png += pngChunk("fcTL", frameControl(1, QRect(QPoint(), canvas))) + pngChunk("fdAT", be32(2) + rgbaData(canvas, Qt::blue));
  return png + pngChunk("IEND", QByteArray());
}

// A WebP without loss of a picture of the size given, as Qt's writer writes it.
QByteArray losslessWebp(QSize size) {
  QByteArray webp;
  {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer(&webp);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(101);  // above 100: without loss
    if (!writer.write(image)) return QByteArray();
  }
  return webp.mid(12, 4) == "VP8L" ? webp : QByteArray();
}

// A TGA of 32 bits a pixel of the size given, uncompressed or run-length encoded (a few bytes for
// each run of 128 pixels), with the footer of the version Qt's reader reads.
QByteArray tgaOf(QSize size, bool runs = false) {
  QByteArray tga(18, '\0');
  tga[2] = runs ? 10 : 2;  // true colour
  tga[12] = char(size.width() & 0xFF), tga[13] = char(size.width() >> 8);
  tga[14] = char(size.height() & 0xFF), tga[15] = char(size.height() >> 8);
  tga[16] = 32, tga[17] = 8;
  const QByteArray pixel("\x20\x80\xc0\xff", 4);
  const qint64 pixels = qint64(size.width()) * size.height();
  const QByteArray unit = runs ? QByteArray(1, char(0x80 | 127)) + pixel : pixel;
  const qint64 units = runs ? pixels / 128 : pixels;
  const QByteArray footer = QByteArray(8, '\0') + "TRUEVISION-XFILE." + QByteArray(1, '\0');
  // (Written in place, once: the copies of a picture of 144 MB took seconds on a busy machine.)
  const qint64 header = tga.size();
  tga.resize(header + units * unit.size() + footer.size());
  char* at = tga.data() + header;
  for (qint64 i = 0; i < units; ++i, at += unit.size()) std::memcpy(at, unit.constData(), size_t(unit.size()));
  std::memcpy(at, footer.constData(), size_t(footer.size()));
  return tga;
}

// The bytes with the n-th chunk of the type given (from 0) replaced by `chunk`.
QByteArray withChunk(const QByteArray& png, const QByteArray& type, int n, const std::function<QByteArray(const QByteArray&)>& chunk) {
  QByteArray out = png.left(8);
  int seen = 0;
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const quint32 length = quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 | quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]);
    const QByteArray whole = png.mid(at, 12 + length);
    out += whole.mid(4, 4) == type && seen++ == n ? chunk(whole) : whole;
    at += 12 + length;
  }
  return out;
}

// An animated WebP of `frames` frames of one pixel on the canvas given, each shown `delayMs`.
QByteArray webpOfPixelFrames(QSize canvas, int frames, int delayMs) {
  return webpBytes(canvas, QList<ApngFrame>(frames, ApngFrame{QRect(0, 0, 1, 1), Qt::red}), delayMs);
}

// An animated PNG of a canvas of 32 x 8 whose second frame is 32 x 900,000 at its top left: a
// frame that runs past the canvas's bottom, under libpng's limit of rows, its rows all alike.
QByteArray frameBelowTheCanvas() {
  QByteArray png = kPngSignature + pngChunk("IHDR", rgbaHeader(QSize(32, 8))) + pngChunk("acTL", be32(2) + be32(0));
  png += pngChunk("fcTL", frameControl(0, QRect(0, 0, 32, 8))) + pngChunk("IDAT", rgbaData(QSize(32, 8), Qt::red));
  png += pngChunk("fcTL", frameControl(1, QRect(0, 0, 32, 900000)));
  QByteArray rows(1, '\0');
  rows += QByteArray("\x00\x00\xff\xff", 4).repeated(32);
  const QByteArray data = qCompress(rows.repeated(900000), 1).mid(4);
  return png + pngChunk("fdAT", be32(2) + data) + pngChunk("IEND", QByteArray());
}

}  // namespace

// A file made to hold the program (a canvas of 16384 x 16384 in a file of a few hundred bytes,
// frames that drag a megabyte of other chunks along, a second header that changes the canvas
// after the frames) is read within a bound of time and memory, whatever it says: refused, or
// shown as its still picture. Checks and sequence numbers that do not match make the file no
// animation. Each is read in a process of its own, frame after frame as a playing picture is.
// The canvas budget holds for the formats Qt reads too (a GIF).
TEST(PictureFile, APictureMadeToHoldTheProgramIsReadWithinItsBounds) {
  QByteArray chunksBefore;
  for (int i = 0; i < 20000; ++i) chunksBefore += pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(90, 'x'));
  for (int i = 0; i < 100000; ++i) chunksBefore += pngChunk("prVt", QByteArray());
  const QByteArray moving = smallFramesOn(QSize(8, 8), 2);
  // The size of the first frame's still picture as the only picture data (no frame has any).
  QByteArray noData = kPngSignature + pngChunk("IHDR", rgbaHeader(QSize(16384, 16384))) + pngChunk("acTL", be32(3) + be32(0));
  for (quint32 i = 0; i < 3; ++i) noData += pngChunk("fcTL", frameControl(i, QRect(0, 0, 8, 8)));
  noData += pngChunk("IEND", QByteArray());
  struct Case {
    const char* what;
    QByteArray png;
    bool moves;  // read as frames that move; else as its still picture, or refused
    qint64 mostMb = 100, mostMs = 2000;
    int shownFrames = 0;  // also shown as the media window shows it, so many frames at most
    bool still = false;   // a picture of one frame whatever its reader
  };
  // Pictures past the one budget of what a read takes at once (MostDecodeBytes), counted with
  // what each reader holds beside the picture: each is shown as the media window shows it, the
  // whole process's peak within the budget. (Shown so, an 8192 x 8192 WebP without loss took 289
  // MB of the program, a TGA of 8000 x 8000 about 500 MB, an animated PNG of 7680 x 4320 262 MB.)
  constexpr qint64 kBudgetMb = platform::MostDecodeBytes >> 20;
  const Case cases[] = {
      {"a huge canvas, frames without data", noData, false},
      {"a huge canvas, small frames", smallFramesOn(QSize(16384, 16384), 3), false},
      {"a canvas of 8K and one pixel", smallFramesOn(QSize(7681, 4320), 3), false},
      {"a GIF that moves", twoPixelGif(QSize(64, 64)), true},
      // (Its still picture is decoded on its whole canvas: 127 MB, about a second.)
      {"a GIF's canvas of 8K and one pixel", twoPixelGif(QSize(7681, 4320)), false, 200, 5000},
      {"a megabyte of other chunks before the frames", smallFramesOn(QSize(8, 8), 40, chunksBefore), true},
      {"a frame's check wrong", withChunk(moving, "fdAT", 0, [](QByteArray c) { c[c.size() - 1] = char(c[c.size() - 1] ^ 1); return c; }), false},
      {"a frame's sequence number wrong", withChunk(moving, "fdAT", 0, [](const QByteArray& c) {
         return pngChunk("fdAT", be32(7) + c.mid(12, c.size() - 16));
       }), false},
      {"a second header after the frames", withChunk(moving, "IEND", 0, [](const QByteArray& c) {
         return pngChunk("IHDR", rgbaHeader(QSize(7000, 4000))) + c;
       }), false},
      // What a reader holds beside the picture it puts out: libjpeg keeps every coefficient of a
      // progressive picture whole, whatever size it is read at.
      {"a progressive JPEG saying 20000 x 20000", jpegSaying(QSize(20000, 20000), true), false, 100, 2000, 1},
      {"a progressive JPEG saying 60000 x 60000", jpegSaying(QSize(60000, 60000), true), false, 100, 2000, 1},
      {"a progressive JPEG with bytes before its frame header", jpegSaying(QSize(20000, 20000), true, QByteArray(300, 'x')), false, 100, 2000, 1},
      {"a frame that runs past the canvas's bottom", frameBelowTheCanvas(), false, 100, 2000, 4},
      // Frames read as they come, at the size they are shown at: not a canvas of 8K for each.
      {"thousands of one-pixel frames on a WebP canvas of 8K", webpOfPixelFrames(QSize(7680, 4320), 3000, 20), true, 100, 2000, 40},
      // (A GIF whose frames reach beyond its canvas is Qt's to read: ours decodes each frame
      // whole to draw it on the canvas, and held 44 MB where Qt's reader holds 22.)
      {"a GIF whose frames reach far past its canvas's right", gifBytes(QSize(8, 2000), {{QRect(0, 0, 8, 8), Qt::red}, {QRect(0, 0, 2000, 2000), Qt::green}}),
       false, 32, 12000, 6},
      {"a GIF whose frames reach far below its canvas", gifBytes(QSize(2000, 8), {{QRect(0, 0, 8, 8), Qt::red}, {QRect(0, 0, 2000, 2000), Qt::green}}),
       true, 32, 12000, 6},
      {"thousands of one-pixel frames on a GIF canvas of 8K", gifBytes(QSize(7680, 4320), QList<ApngFrame>(3000, ApngFrame{QRect(0, 0, 1, 1), Qt::red})),
       true, 100, 2000, 20},
      {"a JPEG of 633 bytes in one scan saying 60000 x 60000", jpegSaying(QSize(60000, 60000), false), false, kBudgetMb, 4000, 1},
      {"a WebP of 8192 x 8192 without loss", losslessWebp(QSize(8192, 8192)), false, kBudgetMb, 8000, 1, true},
      {"an animated PNG of 7680 x 4320, each frame as large", wholeFramesOn(QSize(7680, 4320)), true, kBudgetMb, 20000, 2},
      {"a TGA of 6000 x 6000", tgaOf(QSize(6000, 6000)), false, kBudgetMb, 8000, 1, true},
      {"a TGA of 8000 x 8000 in runs of 128 pixels", tgaOf(QSize(8000, 8000), true), false, kBudgetMb, 8000, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.png.isEmpty()) << "Qt could not write its part";
    const bool jpeg = c.png.startsWith("\xff\xd8");
    const QString file = testclips::file(jpeg                       ? QStringLiteral("bomb.jpg")
                                         : c.png.startsWith("GIF")  ? QStringLiteral("bomb.gif")
                                         : c.png.startsWith("RIFF") ? QStringLiteral("bomb.webp")
                                         : c.png.endsWith(QByteArray("XFILE.\0", 7)) ? QStringLiteral("bomb.tga")
                                                                    : QStringLiteral("bomb.png"),
                                         c.png);
    EXPECT_EQ(platform::mayMove(file), !jpeg && !c.still);
    // Frames as a playing picture asks for them: twice round a file of forty frames.
    const QString result = readFramesWithinBudget(file, 80, c.mostMb, c.mostMs, c.moves);
    EXPECT_EQ(result.toStdString(), "");
    if (c.shownFrames == 0) continue;
    // The whole process's peak and the GUI thread while the media window would show it.
    PictureCost cost;
    EXPECT_EQ(showWithinBudget(file, c.shownFrames, c.mostMb, 300, &cost).toStdString(), "");
    std::cout << c.what << ": shown with a peak " << cost.mb << " MB above the start, the GUI thread still at most " << cost.ms << " ms" << std::endl;
  }
}

// While a picture that moves is read for the media window, the GUI thread goes on: its longest
// gap stays well below the time the first frame takes to read (four frames of 3840 x 2160, each
// decoded whole), and a canvas made to hold the program takes no memory to speak of. So it does
// while a panel's thumbnail that plays nothing reads a still that takes long to read (a team logo
// of 8000 x 8000, which held the program's start for seconds).
TEST(PictureFile, TheGuiThreadGoesOnWhileAPictureIsRead) {
  QByteArray heavy = kPngSignature + pngChunk("IHDR", rgbaHeader(QSize(3840, 2160))) + pngChunk("acTL", be32(4) + be32(0));
  const QByteArray red = rgbaData(QSize(3840, 2160), Qt::red), blue = rgbaData(QSize(3840, 2160), Qt::blue);
  for (quint32 i = 0, sequence = 0; i < 4; ++i) {
    heavy += pngChunk("fcTL", frameControl(sequence++, QRect(0, 0, 3840, 2160)));
    const QByteArray& data = i % 2 ? blue : red;
    heavy += i == 0 ? pngChunk("IDAT", data) : pngChunk("fdAT", be32(sequence++) + data);
  }
  heavy += pngChunk("IEND", QByteArray());
  QImage logo(8000, 8000, QImage::Format_Mono);
  logo.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  logo.fill(0);
  const QString logoFile = testclips::file(QStringLiteral("logo.png"), QByteArray());
  ASSERT_TRUE(logo.save(logoFile, "PNG"));
  const struct {
    const char* what;
    QString file;
    bool dearDecode;  // its first frame costs a decode of some CPU on any machine
    bool animated = true;
  } cases[] = {{"four 4K frames", testclips::file(QStringLiteral("heavy.png"), heavy), true},
               {"a huge canvas", testclips::file(QStringLiteral("huge_canvas.png"), smallFramesOn(QSize(16384, 16384), 3)), false},
               {"a still of 8000 x 8000", logoFile, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StallWatch watch;
    ImageControl control;
    control.setAnimated(c.animated);
    control.resize(320, 180);
    control.show();
    bool told = false, read = false;
    QObject::connect(&control, &ImageControl::Loaded, [&](bool loaded) { told = true; read = loaded; });
    resetPeakResident();
    const qint64 before = residentMb(::getpid());
    QElapsedTimer took;
    took.start();
    watch.start();
    // The CPU this thread (the GUI thread) and the whole process spend until the first frame.
    const auto cpuMs = [](clockid_t clock) {
      timespec t{};
      ::clock_gettime(clock, &t);
      return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    };
    const double guiBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID), allBefore = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    // (From the event loop, as a playlist's row starts.)
    QTimer::singleShot(0, &control, [&] { control.LoadImage(c.file, control.size()); });
    ASSERT_TRUE(waitUntil([&] { return told; }, 30000));
    // (A picture refused at once costs nobody anything: a dear one is read, and shows.)
    if (c.dearDecode) EXPECT_TRUE(read) << "the picture was not read";
    const double guiCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - guiBefore, allCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - allBefore;
    const qint64 firstFrame = took.elapsed();
    watch.stop();
    const qint64 longestGap = watch.longestMs();
    // Where the picture is decoded, on any machine however fast: a decode of a 4K frame costs
    // the GUI thread next to nothing of the CPU it takes (a stall of the GUI thread is told by
    // its time only on a machine that decodes slowly).
    RecordProperty(QStringLiteral("%1_gui_cpu_ms").arg(c.what).replace(' ', '_').toStdString(), int(guiCpu));
    if (c.dearDecode)
      EXPECT_LT(guiCpu, (allCpu - guiCpu) / 2) << "the GUI thread spent " << guiCpu << " ms of the " << allCpu
                                               << " ms of CPU the first frame took";
    const qint64 grew = peakResidentMb() - before;
    RecordProperty(QStringLiteral("%1_gap_ms").arg(c.what).replace(' ', '_').toStdString(), int(longestGap));
    EXPECT_LE(longestGap, qMax<qint64>(100, firstFrame / 2)) << "the GUI thread stood still; the first frame took " << firstFrame << " ms";
    if (QByteArray(c.what) == "a huge canvas") EXPECT_LT(grew, 100) << "MB";
  }
}
