/*
 * Pins the exact strings and codes that the text helpers return for splitting, marker and date
 * tags, the match minute, media types and page escaping. Most tests walk a table of inputs and
 * expected results, so a new rule is usually one more row. Several helpers read globals as well as
 * their arguments: a test first sets the clock, the match fields or the modMain values, then calls
 * the helper. The fixture puts the match and modMain values back afterwards, so that no test
 * depends on the one before it.
 */
#include <QLocale>

#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "platform/Clock.h"
#include "support/ProgramFolderFixture.h"

using namespace modText;

class TextHelpersTest : public ProgramFolderTest {
 protected:
  // These values are global and outlive the test object; without the reset, a shortened period or
  // a file type list would leak into the next test.
  void TearDown() override {
    MatchState::fallback() = MatchState::Record();
    modMain::CurrentPeriod = 0;
    modMain::AddedTimeShown = false;
    // Slot CurrentPeriod + 1 holds the minute at which a period ends: period 0 ends at 45, period
    // 3 at 120, and period 4 has no slot.
    modMain::PeriodEnd = {0, 45, 90, 105, 120};
    modMain::FileTypeVideo = modMain::FileTypeImage = modMain::FileTypeHTML = QString();
    ProgramFolderTest::TearDown();
  }
};

// A trailing separator yields a last empty item, but empty input yields no items at all. The
// separator is case-sensitive. TwoDigits pads one character, cuts longer text to its first two and
// leaves empty text empty.
TEST_F(TextHelpersTest, SplitAndTwoDigits) {
  EXPECT_EQ(SplitToArray("a~b~", "~"), QStringList({"a", "b", ""}));
  EXPECT_EQ(SplitToArray("abc", "~"), QStringList({"abc"}));
  EXPECT_EQ(SplitToArray("", "~"), QStringList());
  EXPECT_EQ(SplitToArray("-1~Logo~/x/logo.png~", "~"), QStringList({"-1", "Logo", "/x/logo.png", ""}));
  EXPECT_EQ(SplitToArray("aXbxc", "x"), QStringList({"aXb", "c"}));
  const QList<std::pair<QString, QString>> two = {{"7", "07"}, {"12", "12"}, {"123", "12"}, {"", ""}};
  for (const auto& [in, out] : two) EXPECT_EQ(TwoDigits(in), out);
}

TEST_F(TextHelpersTest, MarkerTags) {
  const QString img = "<img class=\"img_event\" src=\"img/%1\"/>";
  const QList<std::pair<QString, QString>> cases = {
      {"[@*] 23", img.arg("p.png") + " 23"},
      {"[!#]", img.arg("ryc.png")},
      {"[@] 10\r\n[@] 80", img.arg("b.png") + " 10\r\n" + img.arg("b.png") + " 80"},
      {"[#][!][@!][@$]", img.arg("rc.png") + img.arg("yc.png") + img.arg("pm.png") + img.arg("rb.png")},
      {"[@x] [a]", "[@x] [a]"},
  };
  for (const auto& [in, out] : cases) {
    // The helper rewrites its argument, so each const table row is copied first.
    QString text = in;
    EXPECT_EQ(EventMarkersToHTML(text), out);
    EXPECT_EQ(text, out);  // the caller's text is rewritten too
  }

  // Both cases of the letter O and the digit zero count as scored, both cases of X as missed.
  QString name = "Lions [O][X][o][0][x]";
  const QString s = "height:1em";
  const QString ok = "<img style=\"" + s + "\" src=\"img/success.png\"/>";
  const QString miss = "<img style=\"" + s + "\" src=\"img/fail.png\"/>";
  EXPECT_EQ(PenaltyMarksToHTML(name, s), "Lions " + ok + miss + ok + ok + miss);
  EXPECT_EQ(name, "Lions " + ok + miss + ok + ok + miss);
}

TEST_F(TextHelpersTest, DateAndTimeTags) {
  Clock::setNow(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
  // The short date format depends on the machine's locale, so the expected text is computed, not
  // written out.
  const QString date = QLocale::system().toString(QDate(2026, 3, 7), QLocale::ShortFormat);
  // The number keeps that many leading characters: T5 cuts 14:05:09 to 14:05, and T20 keeps all
  // eight. Counts 0 and 25 and the lowercase tag stay as typed.
  const QList<std::pair<QString, QString>> cases = {
      {"[T]", "14:05:09"},
      {"Time [T5] now", "Time 14:05 now"},
      {"[T1][T20][T25]", "114:05:09[T25]"},
      {"[T0]", "[T0]"},
      {"[D]", date},
      {"[D2]|[t]", date.left(2) + "|[t]"},
      {"no tags", "no tags"},
  };
  for (const auto& [in, out] : cases) {
    QString text = in;
    EXPECT_EQ(ExpandDateTimeTags(text), out) << in.toStdString();
    EXPECT_EQ(text, out);
  }
}

TEST_F(TextHelpersTest, MatchMinuteAcrossPeriodsAndAddedTime) {
  struct Case {
    int period;
    QString clock;
    bool added;
    QString addedClock;
    QString minute;
  };
  // The minute is the clock's whole minutes plus one, capped at the period's end: 47:30 gives 48,
  // shown as 45. Added time appends its own minute the same way, so 02:10 makes 45+3. An unusable
  // added clock drops only the suffix.
  const QList<Case> cases = {
      {0, "00:00", false, "00:00", "1"},
      {0, "44:10", false, "00:00", "45"},
      {0, "47:30", false, "00:00", "45"},
      {0, "47:30", true, "02:10", "45+3"},
      {0, "45:00", true, "00:00", "45+1"},
      {1, "89:59", false, "00:00", "90"},
      {1, "95:00", false, "00:00", "90"},
      {2, "100:00", false, "00:00", "101"},
      {3, "130:00", true, "10:00", "120+11"},
      {4, "14:05", false, "00:00", "15"},  // the shoot-out is not capped
      {0, "", false, "", "1"},             // an emptied field counts as 00:00
      {0, "30", true, "", "31+1"},
      // Numbers no match clock can hold are no minute (not an overflow).
      {4, "-9223372036854775808:00", false, "", ""},
      {4, "99999999999999999999:00", false, "", ""},
      {0, "45:00", true, "9223372036854775807:00", "45"},
  };
  for (const Case& c : cases) {
    modMain::CurrentPeriod = c.period;
    modMain::AddedTimeShown = c.added;
    MatchState::set(MatchState::Clock, c.clock);
    MatchState::set(MatchState::AddedClock, c.addedClock);
    EXPECT_EQ(GetMatchMinute(), c.minute) << c.period << " " << c.clock.toStdString();
  }
  // The cap is read from the table: 44:10 would be minute 45, but now stops at 40.
  modMain::PeriodEnd[1] = 40;
  modMain::CurrentPeriod = 0;
  modMain::AddedTimeShown = false;
  MatchState::set(MatchState::Clock, "44:10");
  EXPECT_EQ(GetMatchMinute(), "40");
}

TEST_F(TextHelpersTest, MediaTypeByExtensionThenDescription) {
  modMain::FileTypeVideo = "mp4,avi";
  modMain::FileTypeImage = "jpg,png";
  modMain::FileTypeHTML = "html,htm";
  struct Case {
    const char* path;
    const char* description;
    int type;
  };
  // Types are 1 video, 2 image, 3 HTML and 0 unknown. Extensions match in all-lower or all-upper
  // case, not mixed, and the video list wins over the image list. The description decides only
  // when no extension matches, and there Internet outranks video.
  const Case cases[] = {
      {"/m/clip.mp4", "", 1},
      {"/m/CLIP.MP4", "", 1},
      {"/m/clip.Mp4", "", 0},
      {"/m/clips.mp4/photo.png", "", 1},  // matches anywhere in the path
      {"/m/photo.PNG", "", 2},
      {"/m/page.html", "", 3},
      {"/m/link.url", "Internet shortcut", 3},
      {"/m/film.mkv", "Matroska video", 1},
      {"/m/x.bin", "Internet video", 3},
      {"/m/x.bin", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetMediaType(c.path, c.description), c.type) << c.path;

  // An empty list must match nothing, although an empty string is found in any path.
  modMain::FileTypeVideo.clear();
  EXPECT_EQ(GetMediaType("/m/clip.mp4", ""), 0);
}

TEST_F(TextHelpersTest, TypeDescriptionsKeepTheWordsTheFallbackLooksFor) {
  // With no extensions listed, only the description can decide the type.
  modMain::FileTypeVideo = modMain::FileTypeImage = modMain::FileTypeHTML = QString();
  EXPECT_EQ(GetMediaType("/m/film.mkv", FileTypeDescription("/m/film.mkv")), 1);
  EXPECT_EQ(GetMediaType("/m/a.txt", FileTypeDescription("/m/a.txt")), 0);
}

// Uses a different suite name because GoogleTest does not allow TEST and TEST_F in one suite. A
// lone surrogate is dropped, while a valid pair, such as the stadium emoji, survives.
TEST(TextHelpers, PageTextIsEscaped) {
  struct Case {
    QString text, html;
  } cases[] = {
      {"A & <b>B</b> \"C\" 'D'", "A &amp; &lt;b&gt;B&lt;/b&gt; &quot;C&quot; 'D'"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {QString::fromUtf8("M\xC3\xBCller \xE2\x9A\xBD"), QString::fromUtf8("M\xC3\xBCller \xE2\x9A\xBD")},
      // Nothing a field would refuse reaches a page: control characters, private and unpaired codes.
      {QString("Gate") + QChar(0x1A) + "A" + QChar(0x01) + QChar(0x7F) + QChar(0xE000) + QChar(0xD800) + "\tB",
       "GateA\tB"},
      {QString::fromUtf8("\xF0\x9F\x8F\x9F \xC3\x9F\xD8\xA7"), QString::fromUtf8("\xF0\x9F\x8F\x9F \xC3\x9F\xD8\xA7")},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlText(c.text), c.html) << c.text.toStdString();
  // Each line's own text is escaped, but the break tags that replace the CRLF pairs must stay real
  // markup.
  EXPECT_EQ(HtmlLines("one\r\n<two>\r\nthree"), "one<br>&lt;two&gt;<br>three");
}
