// The one picture reader: every format the programs offer reads, and a picture of any size is read
// at the size it is shown at, whatever was read before it.
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <QScreen>
#include <gtest/gtest.h>

#include "platform/ImageControl.h"
#include "platform/PictureFile.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

namespace {

bool isRed(const QColor& c) { return c.red() > 230 && c.green() < 30 && c.blue() < 30; }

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

QString apngFile(const QString& name, QSize canvas, const QList<ApngFrame>& frames) {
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
                    pngChunk("acTL", be32(frames.size()) + be32(0));
  quint32 sequence = 0;
  for (int i = 0; i < frames.size(); ++i) {
    const ApngFrame& f = frames[i];
    const QByteArray control = be32(sequence++) + be32(f.area.width()) + be32(f.area.height()) + be32(f.area.x()) +
                               be32(f.area.y()) + QByteArray("\x00\x01\x00\x0a", 4) + char(f.dispose) + char(f.blend);
    file += pngChunk("fcTL", control);
    for (const QByteArray& data : chunksOf(encoded(f.area.size(), f.colour), "IDAT"))
      file += i == 0 ? pngChunk("IDAT", data) : pngChunk("fdAT", be32(sequence++) + data);
  }
  return testclips::file(name, file + pngChunk("IEND", QByteArray()));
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
    QObject owner;
    QMovie* movie = platform::readMovingPicture(c.file, c.bound, c.stretch, &owner);
    ASSERT_NE(movie, nullptr);
    Seen seen;
    QObject::connect(movie, &QMovie::frameChanged, [&] { note(seen, movie->currentImage()); });
    movie->start();
    EXPECT_TRUE(waitUntil([&] { return seen.red && seen.blue; }, 10000));
    EXPECT_EQ(seen.sizes, QList<QSize>({c.read}));
  }
  QObject owner;
  for (const QString& still : {testclips::pictureFile("still.gif", "red", 64, 48), testclips::pictureFile("still.webp", "red", 64, 48),
                               testclips::pictureFile("still.png", "red", 64, 48), testclips::file("text.gif", "no picture"),
                               QString()})
    EXPECT_EQ(platform::readMovingPicture(still, QSize(), false, &owner), nullptr) << still.toStdString();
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
  ASSERT_TRUE(control.LoadImage(file, control.size()));
  EXPECT_TRUE(control.Moving());
  EXPECT_EQ(control.FileName(), file);
  EXPECT_TRUE(isRed(control.Picture().toImage().pixelColor(80, 45)));  // the first frame at once
  // Loaded while hidden, it rests until the control is shown.
  ASSERT_NE(control.findChild<QMovie*>(), nullptr);
  EXPECT_EQ(control.findChild<QMovie*>()->state(), QMovie::Paused);
  control.show();
  Seen seen;
  EXPECT_TRUE(waitUntil([&] {
    note(seen, control.Picture().toImage());
    return seen.red && seen.blue;
  }, 10000));
  control.hide();
  auto* movie = control.findChild<QMovie*>();
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->state(), QMovie::Paused);
  control.show();
  EXPECT_EQ(movie->state(), QMovie::Running);
  // A still picture after it stops the frames.
  ASSERT_TRUE(control.LoadImage(testclips::pictureFile("after.png", "blue", 64, 48)));
  EXPECT_FALSE(control.Moving());
}

// An animated PNG whose frames cover parts of its canvas is put together as the format says: a
// frame replaces its area or is drawn over it, and after its time its area is cleared or given
// back what stood there; round again from the start. A frame that reaches outside the canvas
// makes the file no animation: its still picture shows.
TEST(PictureFile, AnAnimatedPngPutsItsFramesTogetherAsTheFormatSays) {
  const QColor red(255, 0, 0), halfBlue(0, 0, 255, 128), green(0, 255, 0), white(255, 255, 255), none(0, 0, 0, 0);
  const QString file = apngFile("parts.png", QSize(40, 20),
                                {{QRect(0, 0, 40, 20), red},
                                 {QRect(20, 0, 20, 20), halfBlue, 1, 1},
                                 {QRect(0, 0, 10, 10), green, 2, 0},
                                 {QRect(30, 10, 10, 10), white, 0, 0}});
  // The pixels read at (5, 5), (25, 5) and (35, 15) after each frame.
  const QColor purple(128, 0, 127);
  const QList<QList<QColor>> expected = {{red, red, red}, {red, purple, purple}, {green, none, none}, {red, none, white}};
  QImageReader reader(file, "apng");
  ASSERT_TRUE(reader.supportsAnimation());
  EXPECT_EQ(reader.imageCount(), 4);
  EXPECT_EQ(reader.loopCount(), -1);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(QString("round %1, frame %2").arg(round).arg(i).toStdString());
      const QImage frame = reader.read().convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(frame.size(), QSize(40, 20));
      const QList<QColor> seen = {frame.pixelColor(5, 5), frame.pixelColor(25, 5), frame.pixelColor(35, 15)};
      for (int p = 0; p < 3; ++p) EXPECT_TRUE(near(seen[p], expected[i][p])) << p << ": " << seen[p].name(QColor::HexArgb).toStdString();
      EXPECT_EQ(reader.nextImageDelay(), 100);
    }
    EXPECT_FALSE(reader.canRead());
    ASSERT_TRUE(reader.jumpToImage(0));
  }
  QObject owner;
  EXPECT_NE(platform::readMovingPicture(file, QSize(), false, &owner), nullptr);

  const QString outside = apngFile("outside.png", QSize(40, 20), {{QRect(0, 0, 40, 20), red}, {QRect(30, 0, 20, 20), green}});
  EXPECT_EQ(platform::readMovingPicture(outside, QSize(), false, &owner), nullptr);
  EXPECT_TRUE(isRed(platform::readPicture(outside).pixelColor(35, 10)));
  // A file cut short is none either.
  QFile whole(file);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString cut = testclips::file("cut.png", whole.readAll().chopped(30));
  EXPECT_EQ(platform::readMovingPicture(cut, QSize(), false, &owner), nullptr);
}
