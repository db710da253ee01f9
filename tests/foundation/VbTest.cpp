/*
 * Pins the vb helpers for number reading, rounding, 16-bit and 32-bit ranges and text patterns
 * with tables of inputs and expected results. A conversion out of range gives 0 and sets the ok
 * flag to false, while integer addition wraps around instead of failing. The tests share no
 * fixture, so the error number kept in Err has to be cleared by the test that reads it.
 */
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <utility>

#include "foundation/vb.h"
#include "platform/Err.h"

TEST(VbTest, ValTakesTheLeadingNumber) {
  // Spaces between digits are skipped, so " 1 2 3" reads as 123, and reading stops at the first
  // character that cannot continue the number: "3,5" gives 3. D is an exponent mark like e, an
  // exponent without digits is dropped, and a value too large for a double gives 0.
  const QList<std::pair<QString, double>> cases = {
      {"5.5vh", 5.5}, {"abc", 0},      {"", 0},        {"  42", 42},     {" 1 2 3", 123},  {"\t-7px", -7},
      {"+3", 3},      {"-", 0},        {".5", 0.5},    {"1.2.3", 1.2},   {"1e3", 1000},    {"2D2", 200},
      {"1e", 1},      {"1e+", 1},      {"5-3", 5},     {"&HFF", 255},    {"&hff", 255},    {"&O17", 15},
      {"&H", 0},      {"12:30", 12},   {"0045", 45},   {"3,5", 3},       {"1e999", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(vb::Val(text), value) << text.toStdString();
}

TEST(VbTest, RoundingHalfToEvenAndRangeChecks) {
  // Only exact halves go to the even neighbour, so 1.5 and 2.5 both give 2; 2.5001 is past the
  // half and gives 3.
  const QList<std::pair<double, double>> rounding = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
  };
  for (const auto& [value, rounded] : rounding) EXPECT_EQ(vb::RoundHalfEven(value), rounded) << value;

  bool ok = false;
  EXPECT_EQ(vb::CInt(32767.4, &ok), 32767);
  EXPECT_TRUE(ok);
  EXPECT_EQ(vb::CInt(-32768.5, &ok), -32768);  // half to even stays in range
  EXPECT_TRUE(ok);
  // Cleared first, so that the 6 read below can only come from the conversion of 32767.5.
  Err::clear();
  EXPECT_EQ(vb::CInt(32767.5, &ok), 0);  // rounds to 32768
  EXPECT_FALSE(ok);
  EXPECT_EQ(Err::number(), 6);
  EXPECT_FALSE(vb::InIntegerRange(40000));
  EXPECT_TRUE(vb::InIntegerRange(-32768));
  EXPECT_EQ(vb::CLng(2147483647.0, &ok), 2147483647);
  EXPECT_EQ(vb::CLng(2147483648.0, &ok), 0);
  EXPECT_FALSE(ok);
  // The sum wraps in 16 bits: 32767 + 1 = 32768, less 65536 is -32768.
  EXPECT_EQ(vb::AddIntegers(32767, 1), -32768);
  EXPECT_EQ(vb::AddIntegers(-32768, -1), 32767);
}

TEST(VbTest, LikePatterns) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  // A pattern must cover the whole text and respects case. A hyphen at the end of a bracket list
  // stands for itself, [*] and [?] match the plain character, and an unclosed bracket does not
  // match.
  const Case cases[] = {
      {"clip.mp4", "*.mp4*", true},    {"clip.MP4", "*.mp4*", false},   {"a.mp4/b.png", "*.mp4*", true},
      {"", "*", true},                 {"", "?", false},                {"abc", "a?c", true},
      {"abc", "a?", false},            {"a5", "a#", true},              {"ax", "a#", false},
      {"b", "[abc]", true},            {"d", "[abc]", false},           {"d", "[!abc]", true},
      {"m", "[a-z]", true},            {"M", "[a-z]", false},           {"-", "[a-]", true},
      {"a", "[a", false},              {"Video clip", "*ideo*", true},  {"Internet shortcut", "*nternet*", true},
      {"aXbXc", "*X*X*", true},        {"aXb", "*X*X*", false},         {"abc", "abc", true},
      {"abcd", "abc", false},          {"x*y", "x[*]y", true},          {"x?y", "x[?]y", true},
  };
  for (const Case& c : cases) EXPECT_EQ(vb::Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
}
