// The one picture reader: every format the programs offer reads, and a picture of any size is read
// at the size it is shown at, whatever was read before it.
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
