#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/clsIniFile.h"
#include "foundation/modINI.h"
#include "support/ProgramFolderFixture.h"

using namespace UnicodeFile;

class UnicodeFileTest : public ProgramFolderTest {};

TEST_F(UnicodeFileTest, FileAndFolderExistence) {
  writeBytes("f.txt", "x");
  QDir().mkpath(path("sub dir"));
  EXPECT_TRUE(modINI::SharedIniFile().FileExists(path("f.txt")));
  EXPECT_TRUE(clsIniFile::FileExists(path("f.txt")));
  for (const QString& p : {QString(), QString("/"), QString("f.t"), path("sub dir"), path("missing")})
    EXPECT_FALSE(FileExists(p)) << p.toStdString();
  EXPECT_TRUE(FolderExists("  " + path("sub dir") + " "));
  EXPECT_FALSE(FolderExists(path("f.txt")));
  EXPECT_FALSE(FolderExists("   "));
}

TEST_F(UnicodeFileTest, WriteDataToFileBytesOnDisk) {
  struct Case {
    QString contents;
    bool unicode;
    QByteArray bytes;
  };
  const QList<Case> cases = {
      {"", true, QByteArray("\xFF\xFE", 2)},
      {"", false, QByteArray()},
      {QString::fromUtf8("Aé€\U0001F600"), true, QByteArray("\xFF\xFE" "A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 12)},
      {QString::fromUtf8("Aé€"), false, QByteArray("A\xE9\x80")},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteDataToFile(path("out.txt"), c.contents, c.unicode, false));
    EXPECT_EQ(readBytes("out.txt"), c.bytes) << c.contents.toStdString();
  }
}

TEST_F(UnicodeFileTest, FailedWriteLeavesOldFileAndWarnsOnlyWhenAsked) {
  EXPECT_FALSE(modINI::WriteTextFile(path("missing/page.html"), "x"));
  EXPECT_FALSE(QFile::exists(path("missing/page.html")));

  // A folder standing where the file should go cannot be replaced: the old content stays.
  QDir().mkpath(path("taken.ini/keep"));
  EXPECT_FALSE(WriteDataToFile(path("taken.ini"), "new", true, true));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "The value 'new' could not be written to the settings file '" +
                                           path("taken.ini") +
                                           "'. Please verify that write access is allowed to that file.");
  EXPECT_EQ(Notice::toldLooks()[0], Notice::Look::Error);
  EXPECT_TRUE(QDir(path("taken.ini/keep")).exists());
  // No temporary file is left behind.
  EXPECT_EQ(QDir(folder()).entryList({"taken.ini*"}, QDir::Files), QStringList());
}

TEST_F(UnicodeFileTest, ReplacedFilesKeepPermissionsExceptPages) {
  const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  writeBytes("kx_open.ini", "old");
  writeBytes("kx_common/html/board.html", "old");
  QFile::setPermissions(path("kx_open.ini"), readOnly);
  QFile::setPermissions(path("kx_common/html/board.html"), readOnly);

  ASSERT_TRUE(WriteDataToFile(path("kx_open.ini"), "new", true, false));
  EXPECT_FALSE(QFile::permissions(path("kx_open.ini")) & QFile::WriteOwner);
  EXPECT_EQ(ReadFileContents(path("kx_open.ini"), true), "new");
  ASSERT_TRUE(modINI::WriteTextFile(path("kx_common/html/board.html"), "new"));
  EXPECT_TRUE(QFile::permissions(path("kx_common/html/board.html")) & QFile::WriteOwner);
  EXPECT_EQ(ReadFileContents(path("kx_common/html/board.html"), true), "new");
}

TEST_F(UnicodeFileTest, ReadFileContentsAndLines) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool unicode;
    QString text;
  };
  const QList<Case> cases = {
      {"empty", QByteArray(), true, ""},
      {"mark only", QByteArray("\xFF\xFE", 2), true, ""},
      {"no mark keeps first character", QByteArray("A\0B\0", 4), true, "AB"},
      {"odd trailing byte ignored", QByteArray("\xFF\xFE" "A\0B", 5), true, "A"},
      {"8-bit with UTF-8 mark", QByteArray("\xEF\xBB\xBF\xC4\xE0"), false, QString::fromUtf8("Да")},
  };
  for (const Case& c : cases) {
    writeBytes("in.txt", c.bytes);
    EXPECT_EQ(ReadFileContents(path("in.txt"), c.unicode), c.text) << c.name;
  }
  EXPECT_EQ(ReadFileContents(path("none.txt"), true), "");

  writeBytes("lf.txt", QByteArray("\xFF\xFE", 2) + toUtf16LE("a\nb\n"));
  writeBytes("crlf.txt", QByteArray("\xFF\xFE", 2) + toUtf16LE("a\r\nb\r\n"));
  EXPECT_EQ(ReadFileToArray(path("lf.txt"), true), QStringList({"a", "b", ""}));
  EXPECT_EQ(ReadFileToArray(path("crlf.txt"), true), QStringList({"a", "b", ""}));
  EXPECT_TRUE(ReadFileToArray(path("none.txt"), true).isEmpty());
}

TEST_F(UnicodeFileTest, SizeLimitOfReads) {
  QFile f(path("big.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(MaxReadBytes));  // sparse: quick to make
  f.close();
  EXPECT_EQ(ReadFileContents(path("big.txt"), true).size(), MaxReadBytes / 2);
  ASSERT_TRUE(QFile::resize(path("big.txt"), MaxReadBytes + 1));
  EXPECT_EQ(ReadFileContents(path("big.txt"), true), "");
  QFile::remove(path("big.txt"));
}

TEST_F(UnicodeFileTest, FolderPaths) {
  EXPECT_EQ(GetParentFolder("/a/b/c.ini"), "/a/b");
  EXPECT_EQ(GetParentFolder("c.ini"), "");
  EXPECT_TRUE(CreateFolderPath(path("x/y/z.ini"), true));
  EXPECT_TRUE(FolderExists(path("x/y")));
  EXPECT_FALSE(FolderExists(path("x/y/z.ini")));
  EXPECT_TRUE(CreateFolderPath(path("p/q"), false));
  EXPECT_TRUE(FolderExists(path("p/q")));
}

// A save never goes through a link in the file's place, wherever it points (a file outside the
// program folder, a path where no file is yet): the link is replaced by the file, and what it
// pointed at keeps every byte. The settings file and the lists take the same road.
TEST_F(UnicodeFileTest, ALinkInTheFilesPlaceIsReplacedNeverWrittenThrough) {
  QTemporaryDir outside;
  const QString system = outside.path() + "/system-file", nowhere = outside.path() + "/not-yet";
  {
    QFile f(system);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("system-file-content\n") > 0);
  }
  const auto write = [](const QString& file) { return WriteDataToFile(file, "new", true, false); };
  const auto writeIni = [](const QString& file) { return modINI::WriteINI(file, "BOARD", "Home", "new"); };
  const struct {
    const char* name;
    QString target;
    std::function<bool(const QString&)> save;
    QString expected;  // what the saved file holds
  } cases[] = {
      {"file outside", system, write, "new"},
      {"no file yet", nowhere, write, "new"},
      {"settings file", system, writeIni, "Home=new"},
      {"settings file not there yet", nowhere, writeIni, "Home=new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path("kx_open.ini"));
    ASSERT_TRUE(QFile::link(c.target, path("kx_open.ini")));
    ASSERT_TRUE(c.save(path("kx_open.ini")));
    EXPECT_FALSE(QFileInfo(path("kx_open.ini")).isSymLink());
    EXPECT_TRUE(ReadFileContents(path("kx_open.ini"), true).contains(c.expected));
    QFile f(system);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "system-file-content\n");
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(QDir(folder()).entryList({".kx-save*"}, QDir::Files | QDir::Hidden), QStringList());
  }
}

// The one rule for text typed or sent into the program: what a settings file holds, without a
// control character but tab and the line breaks (the lists' U+001A included).
TEST(FieldText, ControlCharactersButTabAndLineBreaksAreNoFieldText) {
  const struct {
    QString text, kept;
  } cases[] = {
      {"Aa\nBb\rCc\r\nDd\tEe", "Aa\nBb\rCc\r\nDd\tEe"},
      {QString("Gate\x1A" "A"), "GateA"},
      {QString("\x01\x1B[2J\x7F"), "[2J"},
      {QString::fromUtf8("x\xc2\x85y\xc2\x9f"), "xy"},
      {QString("A") + QChar(0xE000) + QChar(0xD800) + "B", "AB"},
      {QString::fromUtf8("\xc3\x87\xc2\xa8\xe2\x9a\xbd\xf0\x9f\x8f\x86\xc2\xa0"), QString::fromUtf8("\xc3\x87\xc2\xa8\xe2\x9a\xbd\xf0\x9f\x8f\x86\xc2\xa0")},
      {"", ""},
      // Format characters that reorder or hide the text around them...
      {QString::fromUtf16(u"Home\u202E0-3\u202C"), "Home0-3"},
      {QString::fromUtf16(u"\u202A\u202B\u202DA\u2066B\u2067C\u2068D\u2069\u206A\u206F"), "ABCD"},
      {QString::fromUtf16(u"\uFEFFAnn\uFFF9hidden\uFFFA\uFFFB"), "Annhidden"},
      // ...but not the joiners that emoji and Persian or Indic names need, nor the marks of a
      // direction, which stand as a letter of theirs.
      {QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467 \u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \u0915\u094D\u200D"),
       QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467 \u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \u0915\u094D\u200D")},
      {QString::fromUtf16(u"\u05D0 (2)\u200F \u200E\u061C"), QString::fromUtf16(u"\u05D0 (2)\u200F \u200E\u061C")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(UnicodeFile::FieldText(c.text), c.kept);
    EXPECT_EQ(UnicodeFile::IsFieldText(c.text), c.text == c.kept);
  }
  // A list's file may hold U+001A (its rows end in it); a field may not.
  EXPECT_TRUE(UnicodeFile::LooksLikeText(QString("a\x1A")));
  EXPECT_FALSE(UnicodeFile::IsFieldText(QString("a\x1A")));
  // A file may hold a format character; read into a field, it is dropped there.
  EXPECT_TRUE(UnicodeFile::LooksLikeText(QString::fromUtf16(u"a\u202Eb")));
}
