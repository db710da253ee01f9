// The one picture reader: every format the programs offer reads, and a picture of any size is read
// at the size it is shown at, whatever was read before it.
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <gtest/gtest.h>

#include "platform/ImageControl.h"
#include "platform/PictureFile.h"
#include "support/TestClips.h"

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
