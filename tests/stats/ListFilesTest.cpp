// The list files of the statistics panel: what a write puts in the file and what a read gives.
#include "StatsFixture.h"
#include "stats/StatsLists.h"

namespace {
using StatsMarks::S;
// Built from the code point, so the value does not depend on the encoding the compiler assumes for
// this source.
const QString H = QString(QChar(0x00BD));  // "½"

// Ends each field with S, the last one too, so n fields give n marks before the line end:
// line({"", "A"}) is S + "A" + S + "\r\n". A file that only put S between fields would not match.
QString line(const QStringList& fields) {
  QString out;
  for (const QString& f : fields) out += f + S;
  return out + "\r\n";
}
}  // namespace

// Adds nothing to StatsTest; the name only groups these tests.
class ListFilesTest : public StatsTest {};

// Each case overwrites the same file with a single row, checks the text on disk, then reads it
// back. A write that appended would fail from the second case on.
TEST_F(ListFilesTest, EventsRoundTrip) {
  struct Case {
    const char* what;
    QStringList row;      // grid cells 0..5 (cell 3 the icon code text)
    QStringList fields;   // the file's ten fields
    // Cells 1 to 5 decide: an icon code without text keeps the row, while text in cell 0 alone
    // does not.
    bool kept;            // read back as a row
  };
  const Case cases[] = {
      {"home goal with marker", {"", "[@] Smith", "23", "0", "", ""}, {"", "[@] Smith", "23", "0", "", "", "", "", "", ""}, true},
      {"guest card", {"", "", "", "5", "52", " Jones"}, {"", "", "", "5", "52", " Jones", "", "", "", ""}, true},
      {"two lines", {"", "In\nOut", "60", "4", "", ""}, {"", "In" + H + "Out", "60", "4", "", "", "", "", "", ""}, true},
      {"no icon", {"", "Kick-off", "1", "", "", ""}, {"", "Kick-off", "1", "", "", "", "", "", "", ""}, true},
      {"icon alone", {"", "", "", "7", "", ""}, {"", "", "", "7", "", "", "", "", "", ""}, true},
      {"nothing", {"", "", "", "", "", ""}, {"", "", "", "", "", "", "", "", "", ""}, false},
      {"column 0 alone", {"x", "", "", "", "", ""}, {"x", "", "", "", "", "", "", "", "", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StatsLists::WriteEvents(StatsLists::EventsPath(), {c.row}));
    // Rows the read will drop are still written in full: six cells, then four empty fields.
    EXPECT_EQ(readList("i_events.txt"), line(c.fields));
    const QList<QStringList> back = StatsLists::ReadEvents(StatsLists::EventsPath());
    if (c.kept)
      EXPECT_EQ(back, QList<QStringList>{c.row});
    else
      EXPECT_TRUE(back.isEmpty());
  }
  // An empty list still leaves a file: just the UTF-16LE byte order mark, with no line after it.
  ASSERT_TRUE(StatsLists::WriteEvents(StatsLists::EventsPath(), {}));
  EXPECT_EQ(readBytes("i_events.txt"), QByteArray("\xFF\xFE", 2));
}

TEST_F(ListFilesTest, EventsFileAsTypedByHand) {
  // Codes must be exactly one digit 0..7; "½" typed into a cell comes back as a line feed;
  // empty lines take no row; short lines leave the missing cells empty.
  writeList("i_events.txt", line({"", "A", "1", "07", "", ""}) + line({"", "B", "2", " 3", "", ""}) + "\r\n" +
                                line({"", "C", "3", "8", "", ""}) + line({"", "Half" + H + "Time", "45"}) + "D" + S + "\r\n");
  const QList<QStringList> rows = StatsLists::ReadEvents(StatsLists::EventsPath());
  // Six lines give four rows: the empty line is skipped, and "D" fills only cell 0, which does not
  // make a row.
  ASSERT_EQ(rows.size(), 4);
  // A code that is not accepted empties the icon cell but keeps the row and its other cells.
  EXPECT_EQ(rows[0], (QStringList{"", "A", "1", "", "", ""}));
  EXPECT_EQ(rows[1], (QStringList{"", "B", "2", "", "", ""}));
  EXPECT_EQ(rows[2], (QStringList{"", "C", "3", "", "", ""}));
  EXPECT_EQ(rows[3], (QStringList{"", "Half\nTime", "45", "", "", ""}));
  EXPECT_EQ(StatsLists::IconCodeOfField("0"), 0);
  EXPECT_EQ(StatsLists::IconCodeOfField("7"), 7);
  // -1 means no icon, for an empty field as well as for a wrong one; 0 is a real code, so callers
  // must not test for zero.
  for (const char* f : {"8", "07", " 3", "", "a", "-1"}) EXPECT_EQ(StatsLists::IconCodeOfField(f), -1) << f;
}

TEST_F(ListFilesTest, StatsRoundTrip) {
  const QList<QStringList> rows = {{"", "55%", "Possession", "45%"},
                                   {"", "7", "Shots\r\non goal", "3"},
                                   {"", "", "", ""},
                                   {"", "", "Corners", ""}};
  // Unlike the events list, a line break here is taken out with nothing put in its place, so
  // "Shots\r\non goal" becomes "Shotson goal" for good. Four cells are padded to eight fields.
  ASSERT_TRUE(StatsLists::WriteStats(StatsLists::StatsPath(), rows));
  EXPECT_EQ(readList("i_stats.txt"), line({"", "55%", "Possession", "45%", "", "", "", ""}) +
                                         line({"", "7", "Shotson goal", "3", "", "", "", ""}) +
                                         line({"", "", "", "", "", "", "", ""}) + line({"", "", "Corners", "", "", "", "", ""}));
  // The third row is written as eight empty fields but does not come back; one filled cell, as in
  // "Corners", is enough to keep a row.
  EXPECT_EQ(StatsLists::ReadStats(StatsLists::StatsPath()),
            (QList<QStringList>{{"", "55%", "Possession", "45%"}, {"", "7", "Shotson goal", "3"}, {"", "", "Corners", ""}}));
}

TEST_F(ListFilesTest, LogoStripFileSkipsTheTemplateField) {
  ASSERT_TRUE(StatsLists::WriteLogos(StatsLists::LogosPath(), {"/a/x.png", "/a/y.png", "/a/x.png"}));
  // The empty field before the first path belongs to the template, entry 0 of the strip. Order and
  // duplicates are kept.
  EXPECT_EQ(readList("i_matches_logos.txt"), "~/a/x.png~/a/y.png~/a/x.png~\r\n");
  EXPECT_EQ(StatsLists::ReadLogos(StatsLists::LogosPath()), (QStringList{"/a/x.png", "/a/y.png", "/a/x.png"}));
  // The empty first line is passed over. "~~" holds two empty fields: the first is skipped as the
  // template's, the second comes back as one empty path.
  writeList("i_matches_logos.txt", "\r\n~~\r\n");
  EXPECT_EQ(StatsLists::ReadLogos(StatsLists::LogosPath()), QStringList{""});
}

TEST_F(ListFilesTest, RowKinds) {
  // Marks are matched by whole spellings, not by ignoring case: "dt" and "Dt" pass, "dT" does not,
  // and a leading space is not trimmed.
  for (const char* t : {"D", "d", "DT", "Dt", "dt", "DATE", "date", "Date"}) EXPECT_TRUE(StatsLists::IsDateMark(t)) << t;
  for (const char* t : {"dT", "DaTe", " D", "", "E"}) EXPECT_FALSE(StatsLists::IsDateMark(t)) << t;
  for (const char* t : {"E", "e", "END", "End", "end", "."}) EXPECT_TRUE(StatsLists::IsEndMark(t)) << t;
  // An empty cell is neither a date nor an end mark, so an unfilled row is of neither kind.
  for (const char* t : {"eND", "..", "D", ""}) EXPECT_FALSE(StatsLists::IsEndMark(t)) << t;
}
