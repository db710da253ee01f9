#include <gtest/gtest.h>

#include <QRegularExpression>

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

// A side's name during a shoot-out, as every board shows it: as a title of its own (the side of a
// goal, a team list's title) without the marks; beside the score with the marks drawn as the
// scoreboards draw them, after the name, which alone gives way to its short name. No tag of a
// mark reaches a page, in a name or a short name (one the marks made, "[O", is none).
TEST(BoardTextTest, AShootOutsMarksAreDrawnBesideTheScoreAndLeftOutOfTitles) {
  const QString scored = "<img style=\"" + BoardText::kLetterSizedMark + "\" src=\"img/success.png\"/>";
  const QString missed = "<img style=\"" + BoardText::kLetterSizedMark + "\" src=\"img/fail.png\"/>";
  const auto span = [](const QString& brief, const QString& name) {
    return "<span class=\"kx_team\" data-kx-short=\"" + brief + "\">" + name + "</span>";
  };
  const struct {
    const char* name;
    const char* shortName;
    bool score;
    QString shown;
  } cases[] = {
      {"FC Porto [O] [O] [X]", "", false, "FC Porto"},
      {"FC Porto [O] [X]", "POR", false, span("POR", "FC Porto")},
      {"FC\r\nPorto [o] [x] [0]", "", false, "FC Porto"},
      {" [O] [X]", "POR", false, ""},
      {"Benfica [X]", "[X", false, "Benfica"},
      {"Benfica [X]", " [O", false, "Benfica"},
      {"Benfica", "BEN [O]", false, span("BEN", "Benfica")},
      {"FC Porto [O] [X]", "", true, "FC Porto " + scored + " " + missed},
      {"FC Porto [O] [X]", "POR", true, span("POR", "FC Porto") + " " + scored + " " + missed},
      {"FC\r\nPorto [O]", "POR", true, span("POR", "FC Porto") + " " + scored},
      {" [O] [X]", "POR", true, " " + scored + " " + missed},
      {"Benfica [X]", "[X", true, "Benfica " + missed},
      {"A & B [O]", "A<B", true, span("A&amp;lt;B", "A &amp; B") + " " + scored},
  };
  for (const auto& c : cases) {
    const BoardText::NameLook look = c.score ? BoardText::scoreLook() : BoardText::titleLook();
    const QString shown = BoardText::teamName(QString::fromUtf8(c.name), QString::fromUtf8(c.shortName), look);
    EXPECT_EQ(shown.toStdString(), c.shown.toStdString()) << c.name << " / " << c.shortName << (c.score ? " beside the score" : "");
    EXPECT_FALSE(shown.contains(QRegularExpression("\\[[OXox0]"))) << c.name;
  }
}
