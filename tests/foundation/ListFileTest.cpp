#include <QElapsedTimer>
#include <QFileInfo>

#include "foundation/GridRowFile.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"
#include "support/CpuTime.h"
#include "support/ProgramFolderFixture.h"
#include "support/RandomBytes.h"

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

// Whatever a cell holds, the list reads back with its rows and columns, and is never taken for
// a file that holds no list: a line break never splits a row, and a character the reader refuses
// is dropped rather than written.
TEST_F(ListFileTest, WhatACellHoldsNeverSplitsOrSpoilsItsList) {
  const struct {
    const char* name;
    GridRowFile::Kind kind;
    QString cell, readBack;
  } cases[] = {
      {"plain, CRLF", GridRowFile::Plain, "Jean\r\nPierre", "Jean Pierre"},
      {"plain, LF and CR", GridRowFile::Plain, "a\nb\rc", "a b c"},
      {"plain, control character", GridRowFile::Plain, QString("A") + QChar(0x01) + "B", "AB"},
      {"plain, private use", GridRowFile::Plain, QString("A") + QChar(0xE000) + "B", "AB"},
      {"events, control character", GridRowFile::Events, QString("A") + QChar(0x02) + "\nB", "A\nB"},
      {"stats, lone surrogate", GridRowFile::Stats, QString("A") + QChar(0xDC00) + "B", "AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path("list.txt");
    QFile::remove(file);
    ASSERT_TRUE(GridRowFile::Write(file, {{"1", c.cell, "x"}, {"2", "next", "y"}}, c.kind));
    const QList<QStringList> rows = GridRowFile::Read(file, c.kind);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(GridRowFile::Cell(rows[0], 1), c.readBack);
    EXPECT_EQ(GridRowFile::Cell(rows[0], 2), "x");
    EXPECT_EQ(GridRowFile::Cell(rows[1], 1), "next");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(GridRowFile::Unreadable(file));
  }
}

// A reader with a bound on its lines keeps each line's beginning and passes over the rest as it
// reads, wherever the line and its end fall among the chunks; the lines after it are whole.
TEST_F(ListFileTest, AReaderWithABoundKeepsTheBeginningOfALongLine) {
  const int chunkChars = UnicodeReader::ChunkBytes / 2;
  const int max = 1000;
  const int before = 7;  // "first" and its line break
  const struct { const char* name; int length; } cases[] = {
      {"within the first chunk", 5000},
      {"its CR the last of the first chunk", chunkChars - before - 1},
      {"its CR the last of a later chunk, passed over", 3 * chunkChars - before - 1},
      {"its end just after a chunk edge", 2 * chunkChars - before + 1},
      {"over many chunks", 40 * chunkChars + 17},
      {"at the bound", max},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("list.txt", bom() + le("first\r\n" + QString(c.length, u'x') + "\r\nafter~1~\r\nlast"));
    UnicodeReader reader;
    reader.setMaxLineChars(max);
    reader.OpenFile(path("list.txt"), "\r\n");
    QStringList lines;
    while (!reader.AtEOF() && lines.size() < 10) lines << reader.ReadLine();
    EXPECT_EQ(reader.LinesCut(), c.length > max ? 1 : 0);
    reader.CloseFile();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], QString(qMin(c.length, max), u'x'));
    EXPECT_EQ(lines[2], "after~1~");
    EXPECT_EQ(lines[3], "last");
  }
}

// A list keeps each cell to what a list keeps (TextLimits::ListCell), when it writes and when
// it reads: a file of an earlier version with a longer text, even a line of millions of
// characters, is read with its texts cut, its other rows whole, and the operator told once.
TEST_F(ListFileTest, ACellLongerThanAListKeepsIsCutWhenWrittenAndRead) {
  const QString file = path("list.txt");
  // A character as the reader sees it at the cut goes whole or not at all.
  const QString flag = QString::fromUtf8("\U0001F1E9\U0001F1EA");
  const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  ASSERT_TRUE(GridRowFile::Write(file, {{"1", QString(10000, 'n'), "x"}, {"2", "next", "y"},
                                        {"3", QString(TextLimits::ListCell - 2, 'g') + flag, "v"}}));
  QList<QStringList> rows = GridRowFile::Read(file);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(GridRowFile::Cell(rows[0], 1), QString(TextLimits::ListCell, 'n'));
  EXPECT_EQ(GridRowFile::Cell(rows[0], 2), "x");
  EXPECT_EQ(GridRowFile::Cell(rows[2], 1), QString(TextLimits::ListCell - 2, 'g'));
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "what the program wrote it reads as it is";

  // A line of millions of characters is no row: it is set aside as it was, the other rows read.
  const QByteArray longLine = le("2~" + QString(3000000, 'b') + "~y~\r\n");
  writeBytes("list.txt", bom() + le("1~" + QString(6000, 'a') + "~x~\r\n") + longLine + le("3~last~z~\r\n4~" +
                                         QString(TextLimits::ListCell - 5, 'f') + family + "~w~\r\n"));
  Notice::clearTold();
  // (Processor time: the work it takes, which busy processes beside it do not stretch.)
  const CpuTimer took(CpuTimer::ThisThread);
  rows = GridRowFile::Read(file);
  EXPECT_LT(took.elapsedMs(), 5000);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(GridRowFile::Cell(rows[0], 1), QString(TextLimits::ListCell, 'a'));
  EXPECT_EQ(GridRowFile::Cell(rows[0], 2), "x");
  EXPECT_EQ(GridRowFile::Cell(rows[1], 1), "last");
  EXPECT_EQ(GridRowFile::Cell(rows[2], 1), QString(TextLimits::ListCell - 5, 'f'));
  EXPECT_EQ(GridRowFile::Cell(rows[2], 2), "w");
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
  ASSERT_EQ(Notice::told().size(), 2);
  EXPECT_TRUE(Notice::told()[0].contains(file + ".bad-rows")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[1].contains(file)) << Notice::told()[1].toStdString();
  EXPECT_EQ(readBytes("list.txt.bad-rows"), longLine);
  // Told once; the save writes the list as it was read.
  GridRowFile::Read(file);
  EXPECT_EQ(Notice::told().size(), 2);
  ASSERT_TRUE(GridRowFile::Write(file, rows));
  EXPECT_LT(QFileInfo(file).size(), 4 * 2 * (TextLimits::ListCell + 16));
}

// A list with one bad line among its rows keeps its rows: the bad line (a NUL byte, a NUL, a line
// an editor saved in UTF-8, a line of 1 MB, half a character) is moved as it was into a file
// beside the list and named, without a box; the list file keeps every other row byte for byte, so
// the next read finds nothing to tell.
TEST_F(ListFileTest, ABadLineCostsOnlyItselfAndIsSetAsideAsItWas) {
  QList<QByteArray> good;
  for (int i = 1; i <= 8; ++i) good << le(QString("%1~clip %1.mp4~/media/clip%1.mp4~%1~\r\n").arg(i));
  QByteArray nulByte = le("x~bad~");
  nulByte.insert(3, '\0');
  nulByte += le("~\r\n");
  const struct {
    const char* name;
    QByteArray bad;
  } cases[] = {
      {"a NUL byte", nulByte},
      {"a NUL character", le(QString("x~b") + QChar(0) + "d~\r\n")},
      {"a line saved in UTF-8", QString::fromUtf8("9~Müller clip~/media/m.mp4~\r\n").toUtf8()},
      {"a line saved in UTF-8 with a tab", QString::fromUtf8("9~Müller\tclip~/media/m.mp4~\r\n").toUtf8()},
      {"a line of 1 MB", le("9~" + QString(1024 * 1024, 'm') + "~\r\n")},
      {"half a character", le(QString("9~a") + QChar(0xD800) + "b~\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString list = path("i_playlist_0.txt");
    for (const QString& f : QDir(folder()).entryList({"i_playlist_0.txt*"})) QFile::remove(path(f));
    QByteArray rows = bom(), kept = bom();
    for (int i = 0; i < good.size(); ++i) {
      rows += good[i];
      kept += good[i];
      if (i == 3) rows += c.bad;
    }
    writeBytes("i_playlist_0.txt", rows);
    Notice::clearTold();
    const QList<QStringList> read = GridRowFile::Read(list);
    ASSERT_EQ(read.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GridRowFile::Cell(read[i], 1), QString("clip %1.mp4").arg(i + 1));
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains(list + ".bad-rows")) << Notice::told()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(list + ".not-a-list"));
    EXPECT_EQ(readBytes("i_playlist_0.txt.bad-rows"), c.bad);
    EXPECT_EQ(readBytes("i_playlist_0.txt"), kept);
    EXPECT_EQ(GridRowFile::Read(list).size(), 8);
    EXPECT_EQ(Notice::told().size(), 1);
  }
}

// A file holds a list when it reads as UTF-16 text (with its mark or without) whose lines are
// rows, every one the program writes ending in the terminator. Whatever else stands in a list's
// place, in whatever encoding, reads as no rows and is moved aside as it was, and the operator is
// told where it went; a list, also an empty or damaged one, stays where it is.
TEST_F(ListFileTest, FilesThatHoldNoListAreSetAsideWhateverTheirEncoding) {
  const QString text = QString::fromUtf8("system-file-content: Müller~12~\r\n");
  const auto be = [](const QString& s) {
    QByteArray out;
    for (const QChar c : s) out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return out;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    int rows;  // -1: no list
    GridRowFile::Kind kind = GridRowFile::Plain;
  };
  const QList<Case> cases = {
      {"0 bytes", QByteArray(), -1},
      {"ASCII", "system-file-content\n", -1},
      {"UTF-8 without a mark", text.toUtf8(), -1},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), -1},
      {"Windows-1252", UnicodeFile::toCodepage(text, "windows-1252"), -1},
      {"UTF-16BE with its mark", "\xFE\xFF" + be(text), -1},
      {"UTF-16BE without a mark", be(text), -1},
      {"UTF-16LE text without a row", bom() + le("system-file-content\r\nsecond line\r\n"), -1},
      {"random bytes", randomBytes(5, 570), -1},
      {"the mark alone", bom(), 0},
      {"empty lines", bom() + le("\r\n\r\n"), 0},
      {"a list", bom() + le(text), 1},
      {"a list without its mark", le(text), 1},
      {"a list with a damaged line", bom() + le("damaged\r\n" + text), 2},
      {"UTF-16LE of bad lines only", bom() + le(QString("x~b") + QChar(0) + "d~\r\n") + text.toUtf8(), -1},
      {"a list of another terminator", bom() + le(QString::fromUtf8("45\u00a8Goal\u00a8\r\n")), -1},
      {"a \"~\" list where events belong", bom() + le(text), -1, GridRowFile::Events},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString list = path("i_playlist_0.txt"), aside = list + ".not-a-list";
    QFile::remove(aside);
    writeBytes("i_playlist_0.txt", c.bytes);
    Notice::clearTold();
    EXPECT_EQ(GridRowFile::Read(list, c.kind).size(), qMax(c.rows, 0));
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    if (c.rows >= 0) {
      EXPECT_TRUE(Notice::told().isEmpty());
      EXPECT_EQ(readBytes("i_playlist_0.txt"), c.bytes);
      continue;
    }
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains(list + " holds no list")) << Notice::told()[0].toStdString();
    EXPECT_TRUE(Notice::told()[0].contains(aside)) << Notice::told()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(list));
    EXPECT_EQ(readBytes("i_playlist_0.txt.not-a-list"), c.bytes);
    EXPECT_FALSE(GridRowFile::Unreadable(list));
  }
}

// The check is made again before each write: a file put in the list's place while the list was
// shown is set aside too, beside the files set aside before it, never over them. Where it cannot
// be moved, the operator is told once and nothing is written over it.
TEST_F(ListFileTest, AFileThatHoldsNoListIsNeverWrittenOver) {
  const QString list = path("i_events.txt");
  const QList<QStringList> rows = {{"", "Goal", "12", "0", "", ""}};
  writeBytes("i_events.txt.not-a-list", "earlier");
  writeBytes("i_events.txt", "system-file-content");
  Notice::clearTold();
  ASSERT_TRUE(GridRowFile::Write(list, rows, GridRowFile::Events));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains(list + ".not-a-list.2")) << Notice::told()[0].toStdString();
  EXPECT_EQ(readBytes("i_events.txt.not-a-list"), "earlier");
  EXPECT_EQ(readBytes("i_events.txt.not-a-list.2"), "system-file-content");
  EXPECT_EQ(GridRowFile::Read(list, GridRowFile::Events).size(), 1);

  // Every name beside it taken: the file stays, and no save goes over it.
  for (int n = 3; n <= 99; ++n) writeBytes("i_events.txt.not-a-list." + QString::number(n), "earlier");
  writeBytes("i_events.txt", "system-file-content");
  Notice::clearTold();
  EXPECT_TRUE(GridRowFile::Read(list, GridRowFile::Events).isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("could not be moved aside")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(GridRowFile::Unreadable(list));
  EXPECT_TRUE(GridRowFile::Read(list, GridRowFile::Events).isEmpty());  // told once
  EXPECT_FALSE(GridRowFile::Write(list, rows, GridRowFile::Events));
  EXPECT_TRUE(Err::description().contains("could not be moved aside")) << Err::description().toStdString();
  EXPECT_EQ(readBytes("i_events.txt"), "system-file-content");
  EXPECT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(dialogs.asked().isEmpty());
}
