/*
 * Checks modFiles' open dialogs, its buffer form of a selection and its text reading. The dialog
 * cases script an answer first, then call the function and compare both its result and the request
 * recorded in asked(), which is indexed in call order.
 */
#include "foundation/modFiles.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

using namespace modFiles;

class FileDialogsTest : public ProgramFolderTest {};

TEST_F(FileDialogsTest, SingleSelectionGivesThePathAndTheFilterIgnoresCase) {
  dialogs.answerOpenFile("/media/a b/clip.mp4");
  EXPECT_EQ(ShowOpenW(nullptr, "*.mp4;*.avi", "/media"), "/media/a b/clip.mp4");
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].filter, "Medias (*.mp4 *.avi)");

  dialogs.answerOpenFile("");  // cancelled
  EXPECT_EQ(ShowOpenW(nullptr, "*.*", "/media"), "");
  // The pattern *.* becomes a bare *, which also matches names without a dot.
  EXPECT_EQ(dialogs.asked()[1].filter, "Medias (*)");
}

TEST_F(FileDialogsTest, MultipleSelectionGivesThePathsAndStartsWhereTheLastDialogDid) {
  dialogs.answerOpenFile("/media/pics/x.png");
  ShowOpenW(nullptr, "*.png", "/media/pics");
  dialogs.answerOpenFiles({"/media/pics/a.png", "/media/pics/b c.png"});
  EXPECT_EQ(ShowOpenMultiW(nullptr, "*.png"), (QStringList{"/media/pics/a.png", "/media/pics/b c.png"}));
  // ShowOpenMultiW is given no folder, so this one can only come from the earlier call.
  EXPECT_EQ(dialogs.asked()[1].folder, "/media/pics");
  dialogs.answerOpenFiles({});
  EXPECT_TRUE(ShowOpenMultiW(nullptr, "*.png").isEmpty());
}

TEST_F(FileDialogsTest, TheClassicBufferFormRoundTrips) {
  const QString nul(QChar(0));
  const struct { QStringList paths; QString decoded; } cases[] = {
      {{"/media/pics/a.png", "/media/pics/b c.png"}, "/media/pics" + nul + "a.png" + nul + "b c.png"},
      {{"/media/pics/one.png"}, "/media/pics/one.png"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // The text after the buffer must not reach the decoded result: decoding has to stop at the
    // double NUL.
    QString buffer = FileBuffer(c.paths) + "caller's text";
    EXPECT_TRUE(buffer.contains(nul + nul));
    EXPECT_EQ(DecodeFileBuffer(buffer), c.decoded);
  }
}

TEST_F(FileDialogsTest, ReadTextFileIsWindows1252) {
  // Bytes 80, 93 and 94 tell Windows-1252 from Latin-1, which has control characters there.
  writeBytes("kx_common/remote/t.html", QByteArray("caf\xE9 \x80 \x93x\x94"));
  bool ok = false;
  EXPECT_EQ(ReadTextFile(path("kx_common/remote/t.html"), &ok), QString::fromUtf8("café € “x”"));
  EXPECT_TRUE(ok);
  writeBytes("bom.html", QByteArray("\xEF\xBB\xBFx"));
  EXPECT_EQ(ReadTextFile(path("bom.html")), QString::fromUtf8("ï»¿x"));  // no mark is looked at
  Err::clear();
  // ok is still true from the first read, so the failing read itself must reset it.
  EXPECT_EQ(ReadTextFile(path("missing.html"), &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(Err::number(), 53);
}
