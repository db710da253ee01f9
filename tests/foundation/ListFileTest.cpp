#include "foundation/GridRowFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

namespace {

QByteArray bom() { return QByteArray("\xFF\xFE", 2); }
QByteArray le(const QString& text) { return UnicodeFile::toUtf16LE(text); }

}  // namespace

class ListFileTest : public ProgramFolderTest {
 protected:
  // Every line the reading loop returns.
  QStringList readAll(const QByteArray& bytes, const QString& delimiter = "\r\n") {
    writeBytes("list.txt", bytes);
    UnicodeReader reader;
    reader.OpenFile(path("list.txt"), delimiter);
    QStringList lines;
    while (!reader.AtEOF() && lines.size() < 100000) lines.append(reader.ReadLine());
    reader.CloseFile();
    return lines;
  }
};

TEST_F(ListFileTest, ReaderLinesAndEnds) {
  const QString longLine(40000, u'x');
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  };
  const QList<Case> cases = {
      {"empty file", QByteArray(), {}},
      {"mark only", bom(), {""}},
      {"final CRLF", bom() + le("A\r\nB\r\n"), {"A", "B"}},
      {"no final CRLF", bom() + le("A\r\nB"), {"A", "B"}},
      {"two final CRLF", bom() + le("A\r\nB\r\n\r\n"), {"A", "B", ""}},
      {"no mark", le("A\r\nB"), {"A", "B"}},
      {"lone LF is not a line end", bom() + le("A\nB\r\n"), {"A\nB"}},
      {"line longer than two chunks", bom() + le(longLine + "\r\nend"), {longLine, "end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.bytes), c.lines) << c.name;
}

TEST_F(ListFileTest, ReaderAcrossChunkEdges) {
  const int chunkChars = UnicodeReader::ChunkBytes / 2;
  // CR as the last character of the first chunk, LF as the first of the second.
  const QString first(chunkChars - 1, u'a');
  EXPECT_EQ(readAll(bom() + le(first + "\r\nb\r\n")), QStringList({first, "b"}));
  // The final CRLF split over the last two chunks adds no empty line.
  EXPECT_EQ(readAll(bom() + le(first + "\r\n")), QStringList({first}));
  // A surrogate pair split by the chunk edge comes together again.
  const QString face = QString::fromUtf8("\U0001F600");
  const QString lead(chunkChars - 1, u'z');
  EXPECT_EQ(readAll(bom() + le(lead + face + "\r\nq")), QStringList({lead + face, "q"}));
  // Exactly one chunk after the mark is read as the last chunk.
  const QString exact(chunkChars - 2, u'e');
  EXPECT_EQ(readAll(bom() + le(exact + "\r\n")), QStringList({exact}));
  // Many lines over many chunks arrive in order.
  QString many;
  QStringList expected;
  for (int i = 0; i < 20000; ++i) {
    expected.append(QString::number(i));
    many += QString::number(i) + "\r\n";
  }
  EXPECT_EQ(readAll(bom() + le(many)), expected);
}

TEST_F(ListFileTest, ReaderStatesAndMisuse) {
  UnicodeReader reader;
  Err::clear();
  EXPECT_TRUE(reader.AtEOF());  // nothing open
  EXPECT_EQ(Err::number(), 52);
  Err::clear();
  reader.OpenFile(path("missing.txt"), "\r\n");
  EXPECT_TRUE(reader.IsOpen());
  EXPECT_TRUE(reader.AtEOF());
  EXPECT_EQ(reader.Length(), 0);
  EXPECT_EQ(Err::number(), 0);
  reader.CloseFile();
  EXPECT_FALSE(reader.IsOpen());

  writeBytes("a.txt", bom() + le("one\r\n"));
  writeBytes("b.txt", bom() + le("other\r\n"));
  reader.OpenFile(path("a.txt"), "\r\n");
  EXPECT_EQ(reader.Length(), 5);
  reader.OpenFile(path("b.txt"), "\r\n");  // ignored while a file is open
  EXPECT_EQ(reader.ReadLine(), "one");
  EXPECT_TRUE(reader.AtEOF());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(Err::number(), 62);
}

TEST_F(ListFileTest, GridRowFilesRoundTripWithTheirEscapes) {
  const QList<QStringList> rows = {{"-1", "Logo", "/x/logo.png"}, {"", "", ""}, {"0", QString::fromUtf8("Müller"), "a"}};
  ASSERT_TRUE(GridRowFile::Write(path("i_sponsors.txt"), rows));
  EXPECT_EQ(readBytes("i_sponsors.txt"),
            bom() + le(QString::fromUtf8("-1~Logo~/x/logo.png~\r\n~~~\r\n0~Müller~a~\r\n")));
  const QList<QStringList> read = GridRowFile::Read(path("i_sponsors.txt"));
  ASSERT_EQ(read.size(), 3);
  EXPECT_EQ(read[0], QStringList({"-1", "Logo", "/x/logo.png", ""}));
  EXPECT_EQ(GridRowFile::Cell(read[2], 1), QString::fromUtf8("Müller"));
  EXPECT_EQ(GridRowFile::Cell(read[2], 9), "");

  ASSERT_TRUE(GridRowFile::Write(path("i_events.txt"), {{"45", "Goal\r\nby 9", "0"}}, GridRowFile::Events));
  EXPECT_EQ(readBytes("i_events.txt"), bom() + le(QString::fromUtf8("45¨Goal½by 9¨0¨\r\n")));
  EXPECT_EQ(GridRowFile::Read(path("i_events.txt"), GridRowFile::Events),
            QList<QStringList>({{"45", "Goal\nby 9", "0", ""}}));

  ASSERT_TRUE(GridRowFile::Write(path("i_stats.txt"), {{"Shots\r\n", "5"}}, GridRowFile::Stats));
  EXPECT_EQ(GridRowFile::Read(path("i_stats.txt"), GridRowFile::Stats), QList<QStringList>({{"Shots", "5", ""}}));

  EXPECT_TRUE(GridRowFile::Read(path("i_table.txt")).isEmpty());  // missing file: no rows
  writeBytes("i_table.txt", bom() + le("\r\na~b~\r\n\r\n"));       // empty lines are skipped
  EXPECT_EQ(GridRowFile::Read(path("i_table.txt")), QList<QStringList>({{"a", "b", ""}}));
}
