/*
 * Checks the colour picker's settings file by its exact bytes, by what reading gives back, and by
 * what survives a failed save. The fixture supplies the program folder in which the file lives,
 * and tests write there either through the code under test or byte by byte to imitate foreign and
 * broken files. The last test needs a small disk that it can fill, and skips that part where none
 * can be mounted.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "controls/ColorpickerIni.h"
#include "support/FullDisk.h"
#include "support/ProgramFolderFixture.h"

class ColorpickerIniTest : public ProgramFolderTest {};

TEST_F(ColorpickerIniTest, ReadsWhatItWritesIncludingPaths) {
  // The byte checks below open the file by name in the program folder, so they only mean something
  // if path() leads to the same place.
  ASSERT_EQ(ColorpickerIni::path(), path("Colorpicker.ini"));
  ASSERT_TRUE(ColorpickerIni::write(ColorpickerIni::path(), 255, 1, {"/pics/a b.png", "/pics/c.jpg"}));
  // The colour stands bare while the other lines are quoted, and the mode and the path count are
  // the digits that end their lines.
  EXPECT_EQ(readBytes("Colorpicker.ini"),
            "255\r\n\"objOption1\"\r\n\"NumberOfPaths2\"\r\n\"/pics/a b.png\"\r\n\"/pics/c.jpg\"\r\n");

  const auto r = ColorpickerIni::read(ColorpickerIni::path());
  EXPECT_EQ(r.status, ColorpickerIni::ReadResult::Ok);
  EXPECT_EQ(r.settings.oldColor, 255);
  EXPECT_EQ(r.settings.mode, 1);
  EXPECT_EQ(r.settings.paths, (QStringList{"/pics/a b.png", "/pics/c.jpg"}));

  // No paths, or an empty first path, is written as a count of 0.
  ASSERT_TRUE(ColorpickerIni::write(ColorpickerIni::path(), 16777215, 0, {""}));
  EXPECT_EQ(readBytes("Colorpicker.ini"), "16777215\r\n\"objOption0\"\r\n\"NumberOfPaths0\"\r\n");
}

TEST_F(ColorpickerIniTest, ParsesHandWrittenAndDamagedFiles) {
  struct Case {
    QByteArray contents;
    ColorpickerIni::ReadResult::Status status;
    // Empty when the first line is no number, which keeps such a file apart from one that stores
    // black as 0.
    std::optional<qint64> oldColor;
    int mode;
    QStringList paths;
  };
  using R = ColorpickerIni::ReadResult;
  // A damaged file still hands over what was read before it ended: the colour, and the paths found
  // so far. The mode stays 0 there, even where the objOption line carries a 1 or a 2. With a count
  // of 12 only the 2 counts, so two paths are enough for Ok.
  const Case cases[] = {
      {"255\r\n\"objOption3\"\r\n\"NumberOfPaths0\"\r\n", R::Ok, 255, 3, {}},
      {" 4210752 \n\"objOption9\"\n\"NumberOfPaths1\"\n\"x.png\"\n", R::Ok, 4210752, 9, {"x.png"}},  // LF only
      {"red\r\n\"objOption\"\r\n\"NumberOfPaths\"\r\n", R::Ok, std::nullopt, 0, {}},  // no number, no digits
      {"255\r\n\"objOption1\"\r\n", R::Damaged, 255, 0, {}},                   // two lines only
      {"", R::Damaged, std::nullopt, 0, {}},
      {"1\r\n\"objOption2\"\r\n\"NumberOfPaths3\"\r\n\"a\"\r\n", R::Damaged, 1, 0, {"a"}},  // paths cut short
      {"1\r\n\"objOption2\"\r\n\"NumberOfPaths12\"\r\n\"a\"\r\n\"b\"\r\n", R::Ok, 1, 2, {"a", "b"}},  // last digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents.toStdString());
    writeBytes("Colorpicker.ini", c.contents);
    const auto r = ColorpickerIni::read(ColorpickerIni::path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.settings.oldColor, c.oldColor);
    EXPECT_EQ(r.settings.mode, c.mode);
    EXPECT_EQ(r.settings.paths, c.paths);
    if (c.status == R::Damaged) {
      EXPECT_EQ(r.errorNumber, 62);
      EXPECT_FALSE(r.errorText.isEmpty());
    }
  }
  // An absent file has its own status, so a caller can tell a first start from a broken file.
  EXPECT_EQ(ColorpickerIni::read(path("none/Colorpicker.ini")).status, R::Missing);
}

TEST_F(ColorpickerIniTest, UnwritableFileReportsWithoutThrowing) {
  QString error;
  // The folder is not created on the way; the save fails and the reason comes back through the
  // last argument.
  EXPECT_FALSE(ColorpickerIni::write(path("missing-folder/Colorpicker.ini"), 1, 0, {}, &error));
  EXPECT_FALSE(error.isEmpty());
}

// The picker's save is the settings' one replace: a link in the file's place is replaced and
// what it points at (outside the program folder) is never written; on a full disk the old file
// stays byte for byte and the failure names the file and the system's reason.
TEST_F(ColorpickerIniTest, ASaveNeverWritesThroughALinkNorLeavesAShortFile) {
  QTemporaryDir outside;
  const QString target = outside.path() + "/passwd";
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("root:x:0:0\n");
  }
  ASSERT_TRUE(QFile::link(target, ColorpickerIni::path()));
  ASSERT_TRUE(ColorpickerIni::write(ColorpickerIni::path(), 255, 1, {}));
  // The name must now be a plain file; comparing contents alone would also pass if the save had
  // gone through the link.
  EXPECT_FALSE(QFileInfo(ColorpickerIni::path()).isSymLink());
  EXPECT_EQ(readBytes("Colorpicker.ini"), "255\r\n\"objOption1\"\r\n\"NumberOfPaths0\"\r\n");
  EXPECT_EQ(FullDisk::readBytes(target), "root:x:0:0\n");

  FullDisk disk;
  // The skip leaves the test here, after the link checks have already run.
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString file = disk.path("Colorpicker.ini");
  ASSERT_TRUE(ColorpickerIni::write(file, 255, 1, {"/pics/a.png"}));
  const QByteArray before = FullDisk::readBytes(file);
  // With no page free nothing can be stored at all; with one free, the 6000-character path
  // outgrows a usual 4096-byte page, so the save runs out of room partway.
  for (const int pagesFree : {0, 1}) {
    SCOPED_TRACE(pagesFree);
    ASSERT_TRUE(disk.fill(pagesFree));
    QString error;
    // Colour, mode and path all differ from the stored ones, so even a partly replaced file would
    // show in the byte comparison.
    EXPECT_FALSE(ColorpickerIni::write(file, 65280, 2, {QString(6000, u'p')}, &error));
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
    EXPECT_EQ(FullDisk::readBytes(file), before);
    // Ends this round's filling so that the next one starts from the same disk.
    disk.release();
  }
}
