#include <gtest/gtest.h>

#include "boards/windows/BoardText.h"
#include "platform/TextLimits.h"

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

// A team name goes to the page with its short name beside it only where there is a short name
// that differs from the name; the short name is page text held in an attribute, escaped once
// more, so the page's script puts the typed text back and never markup.
TEST(BoardTextTest, ATeamNameCarriesItsShortNameOnlyWhenItDiffers) {
  const struct {
    const char* name;
    const char* shortName;
    const char* shown;
  } cases[] = {
      {"Borussia Dortmund", "BVB", "<span class=\"kx_team\" data-kx-short=\"BVB\">Borussia Dortmund</span>"},
      {"Borussia Dortmund", "", "Borussia Dortmund"},
      {"Borussia Dortmund", "  ", "Borussia Dortmund"},
      {"Borussia Dortmund", "Borussia Dortmund", "Borussia Dortmund"},
      {"Borussia\r\nDortmund", "Borussia Dortmund", "Borussia Dortmund"},  // the same on one line
      {"", "BVB", ""},
      {" ", "BVB", " "},
      {"A & B", "A<B", "<span class=\"kx_team\" data-kx-short=\"A&amp;lt;B\">A &amp; B</span>"},
      {"Saint-\r\nEtienne", "AS\r\nSE", "<span class=\"kx_team\" data-kx-short=\"AS SE\">Saint-Etienne</span>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BoardText::teamName(QString::fromUtf8(c.name), QString::fromUtf8(c.shortName)).toStdString(), c.shown)
        << c.name << " / " << c.shortName;
}

// No text goes into a page longer than any box shows, whichever way it came (a database of an
// earlier version): each helper keeps the first part, escaped.
TEST(BoardTextTest, NoTextGoesIntoAPageLongerThanAnyBoxShows) {
  const QString huge = QString("<b>") + QString(560000, 'x');
  const QString kept = "&lt;b&gt;" + QString(TextLimits::ListCell - 3, 'x');
  EXPECT_EQ(BoardText::text(huge), kept);
  EXPECT_EQ(BoardText::brLines(huge), kept);
  EXPECT_EQ(BoardText::blankLines(huge), kept);
  EXPECT_EQ(BoardText::teamName(huge, "Short"),
            "<span class=\"kx_team\" data-kx-short=\"Short\">" + kept + "</span>");
}
