#include "foundation/modFiles.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

using namespace modFiles;

class FileDialogsTest : public ProgramFolderTest {};

TEST_F(FileDialogsTest, SingleSelectionBufferAndFilter) {
  dialogs.answerOpenFile("/media/a b/clip.mp4");
  QString buffer = ShowOpenW(nullptr, "*.mp4;*.avi", "/media");
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].filter, "Medias (*.mp4 *.avi)");
  EXPECT_NE(buffer[0], QChar(0));
  EXPECT_EQ(DecodeFileBuffer(buffer), "/media/a b/clip.mp4");
  EXPECT_EQ(buffer, "/media/a b/clip.mp4");

  dialogs.answerOpenFile("");  // cancelled
  buffer = ShowOpenW(nullptr, "*.*", "/media");
  EXPECT_EQ(buffer[0], QChar(0));
  EXPECT_EQ(DecodeFileBuffer(buffer), "");
  EXPECT_EQ(dialogs.asked()[1].filter, "Medias (*)");
}

TEST_F(FileDialogsTest, MultipleSelectionBuffer) {
  dialogs.answerOpenFile("/media/pics/x.png");
  ShowOpenW(nullptr, "*.png", "/media/pics");

  dialogs.answerOpenFiles({"/media/pics/a.png", "/media/pics/b c.png"});
  QString buffer = ShowOpenMultiW(nullptr, "*.png");
  const QString nul(QChar(0));
  EXPECT_EQ(DecodeFileBuffer(buffer), "/media/pics" + nul + "a.png" + nul + "b c.png");

  dialogs.answerOpenFiles({"/media/pics/one.png"});
  buffer = ShowOpenMultiW(nullptr, "*.png");
  EXPECT_EQ(DecodeFileBuffer(buffer), "/media/pics/one.png");

  dialogs.answerOpenFiles({});
  buffer = ShowOpenMultiW(nullptr, "*.png");
  EXPECT_EQ(buffer[0], QChar(0));
}

TEST_F(FileDialogsTest, ReadTextFileIsWindows1252) {
  writeBytes("kx_common/remote/t.html", QByteArray("caf\xE9 \x80 \x93x\x94"));
  bool ok = false;
  EXPECT_EQ(ReadTextFile(path("kx_common/remote/t.html"), &ok), QString::fromUtf8("café € “x”"));
  EXPECT_TRUE(ok);
  writeBytes("bom.html", QByteArray("\xEF\xBB\xBFx"));
  EXPECT_EQ(ReadTextFile(path("bom.html")), QString::fromUtf8("ï»¿x"));  // no mark is looked at
  Err::clear();
  EXPECT_EQ(ReadTextFile(path("missing.html"), &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(Err::number(), 53);
}
