#include <QDir>
#include "foundation/Notice.h"
#include "foundation/GridRowFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/Notice.h"
#include "foundation/modINI.h"
#include "platform/Err.h"
#include "support/FullDisk.h"
#include "support/ProgramFolderFixture.h"

// Saves on a disk filled to its last pages: the old file stays byte for byte and the failure
// is reported (once, with the system's reason), never passed off as a success.
class FullDiskSaveTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  }
  FullDisk disk;
};

namespace {

// What a save would write: a little (one page) or more than a free page holds.
struct Case {
  int pagesFree;
  int newChars;
};
const Case kCases[] = {{0, 10}, {1, 3000}};

}  // namespace

TEST_F(FullDiskSaveTest, SettingsFileKeepsEveryByteAndTheOperatorIsToldOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pagesFree);
    const QString ini = disk.path("kx_open.ini");
    ASSERT_TRUE(modINI::WriteINIValues(ini, "BOARD",
                                       {{"Password", "804179"}, {"RemoteOnOff", "0"}, {"Home", "Home side"},
                                        {"Guest", "Guest side"}, {"Display Type", "0"}}));
    ASSERT_TRUE(modINI::WriteINIValues(ini, "INFO", {{"Line1", "Welcome"}}));
    const QByteArray before = FullDisk::readBytes(ini);
    ASSERT_GT(before.size(), 100);
    ASSERT_TRUE(disk.fill(c.pagesFree));

    Notice::clearTold();
    EXPECT_FALSE(modINI::WriteINIValues(ini, "BOARD", {{"Home", QString(c.newChars, u'x')}}));
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains("No space left on device")) << Notice::told()[0].toStdString();
    // The message names the file, never what it holds: the remote control's PIN is in it.
    EXPECT_FALSE(Notice::told()[0].contains("804179")) << Notice::told()[0].toStdString();
    EXPECT_EQ(FullDisk::readBytes(ini), before);
    EXPECT_EQ(modINI::ReadINI(ini, "BOARD", "Password"), "804179");

    // With room again the same save goes through.
    disk.release();
    EXPECT_TRUE(modINI::WriteINIValues(ini, "BOARD", {{"Home", "Later"}}));
    EXPECT_EQ(modINI::ReadINI(ini, "BOARD", "Home"), "Later");
    QFile::remove(ini);
  }
}

TEST_F(FullDiskSaveTest, ListFileKeepsEveryByteAndTheWriteFails) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pagesFree);
    const QString events = disk.path("i_events.txt");
    const QList<QStringList> rows = {{"1", "Scorer", "12", "0", "", "", "", "", "", ""},
                                     {"2", "", "", "5", "30", "Booked", "", "", "", ""}};
    ASSERT_TRUE(GridRowFile::Write(events, rows, GridRowFile::Events));
    const QByteArray before = FullDisk::readBytes(events);
    ASSERT_TRUE(disk.fill(c.pagesFree));

    EXPECT_FALSE(GridRowFile::Write(events, rows + QList<QStringList>{{"3", QString(c.newChars, u'y')}},
                                    GridRowFile::Events));
    EXPECT_TRUE(Err::description().contains("No space left on device")) << Err::description().toStdString();
    EXPECT_EQ(FullDisk::readBytes(events), before);
    EXPECT_EQ(GridRowFile::Read(events, GridRowFile::Events).size(), 2);
    disk.release();
    QFile::remove(events);
  }
}

// A list with a bad line on a disk too full to rewrite it: its rows are read, the list stays as
// it was, and no copy of the bad line is left beside it (each read would leave one more).
TEST_F(FullDiskSaveTest, ABadLineStaysInAListTheDiskCannotRewrite) {
  const QString list = disk.path("i_playlist_0.txt");
  QList<QStringList> rows;
  for (int i = 1; i <= 200; ++i) rows << QStringList{QString::number(i), QStringLiteral("clip %1.mp4").arg(i), QStringLiteral("/media/clip%1.mp4").arg(i)};
  ASSERT_TRUE(GridRowFile::Write(list, rows));
  QFile append(list);
  ASSERT_TRUE(append.open(QIODevice::Append));
  append.write(QByteArray("x\0~\0b\0\0\0d\0~\0\r\0\n\0", 18));  // a row with a NUL in it
  append.close();
  const QByteArray before = FullDisk::readBytes(list);
  ASSERT_GT(before.size(), 8192);
  ASSERT_TRUE(disk.fill(1));
  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read);
    EXPECT_EQ(GridRowFile::Read(list).size(), 200);
    EXPECT_EQ(FullDisk::readBytes(list), before);
    EXPECT_EQ(QDir(disk.path(".")).entryList({"i_playlist_0.txt.*"}, QDir::Files).join(", ").toStdString(), "");
  }
  disk.release();
}

// A generated page that holds its text already is not written again: on a full disk it is
// there as written, so the board it shows still comes on; a page of another text is refused and
// the old one stays.
TEST_F(FullDiskSaveTest, APageThatHoldsItsTextAlreadyIsThereOnAFullDisk) {
  const QString page = disk.path("board_st.html");
  const QString text = QStringLiteral("<html><body>") + QString("<p name=\"text_chronometer\">45:00</p>").repeated(300) +
                       QStringLiteral("</body></html>");
  ASSERT_TRUE(UnicodeFile::WriteDataToFile(page, text, true, false));
  const QByteArray before = FullDisk::readBytes(page);
  ASSERT_TRUE(disk.fill(0));
  EXPECT_TRUE(UnicodeFile::WriteDataToFile(page, text, true, false));
  EXPECT_FALSE(UnicodeFile::WriteDataToFile(page, text + "<p>46:00</p>", true, false));
  EXPECT_EQ(FullDisk::readBytes(page), before);
  disk.release();
}
