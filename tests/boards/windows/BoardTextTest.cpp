#include <gtest/gtest.h>

#include "boards/windows/BoardText.h"

// A text of two lines on a board of one: its lines joined by a blank, but a word that was broken
// after its hyphen or dash is joined whole.
TEST(BoardTextTest, LinesOfOneLineBoardsJoinWithABlankButABrokenWordWhole) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Borussia\r\nDortmund", "Borussia Dortmund"},
      {"M\xC3\xB6nchengladbach-\r\nRheydt", "M\xC3\xB6nchengladbach-Rheydt"},
      {"Saint\xE2\x80\x93\r\nEtienne", "Saint\xE2\x80\x93" "Etienne"},  // an en dash
      {"Jean - \r\nPierre", "Jean -  Pierre"},                            // a dash that stands alone keeps its blanks
      {"A-\r\nB\r\nC", "A-B C"},
      {"<b>-\r\nx", "&lt;b&gt;-x"},
  };
  for (const auto& c : cases) EXPECT_EQ(BoardText::blankLines(QString::fromUtf8(c.typed)).toStdString(), c.shown) << c.typed;
}
