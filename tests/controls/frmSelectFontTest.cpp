/*
 * Runs the font picker on the fonts installed on the test machine, so the expected rows are
 * computed from the font database and not written out. A test loads the form with get(), hands it
 * a grid cell with ShowColor4FlexGrid, queues an action with whileModal and then calls ShowModal,
 * which runs that action while the form is open. The result is read back from the grid cell. Tests
 * that never show the form unload it themselves, so the next get() starts afresh.
 */
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTest>

#include "controls/frmSelectFont.h"
#include "controls/zCommand.h"
#include <QLabel>
#include "DialogFixture.h"
#include "platform/FlatLabel.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"

// Gives each test its own grid with cell (2, 1) current and filled with "before", a text that
// tells an untouched cell from a written one. Every AfterEdit signal is recorded in edits, so a
// test can also see how often the grid reported a change.
class frmSelectFontTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    grid.setRows(3);
    grid.setCols(2);
    grid.setCurrentCell(2, 1);
    grid.setTextMatrix(2, 1, "before");
    QObject::connect(&grid, &FlexGrid::AfterEdit, [this](int r, int c) { edits << qMakePair(r, c); });
  }
  FlexGrid grid;
  QList<QPair<int, int>> edits;
  // The families of the machine by the names the pages know them by, each once, in the font
  // database's order.
  static QStringList listedFamilies() {
    QStringList out;
    // Two reported names can shorten to the same one: "C059 [urw]" and "C059 [UKWN]" both give
    // "C059", and only the first is kept, which holds its place in the order.
    for (const QString& reported : QFontDatabase::families())
      if (!out.contains(modFontLoad::FamilyName(reported))) out << modFontLoad::FamilyName(reported);
    return out;
  }
};

TEST_F(frmSelectFontTest, ListsEveryFamilyInItsOwnFace) {
  modMain::FontName = "DejaVu Serif";
  modMain::FontSize = 10;
  frmSelectFont* f = frmSelectFont::get();
  // Put back before the first ASSERT, which would leave the test at once and let these values leak
  // into later ones.
  modMain::FontName.clear();
  modMain::FontSize = 0;
  // The configured font reaches the buttons; the fixed title keeps its own.
  EXPECT_EQ(f->Cmd1->Font().family(), "DejaVu Serif");
  EXPECT_EQ(f->Cmd1->Label()->font().family(), "DejaVu Serif");
  EXPECT_EQ(f->NO0->font().family(), "Tahoma");
  const QStringList families = listedFamilies();
  // Fatal on a mismatch, because the loop below uses the same index for both the grid rows and the
  // families.
  ASSERT_EQ(f->fgf->Rows(), families.size());
  for (int r = 0; r < families.size(); ++r) {
    EXPECT_EQ(f->fgf->TextMatrix(r, 0), families[r]);
    // A face that draws letters shows its name in itself; a font of symbols in the list's font.
    const bool letters = modFontLoad::NameReadableInOwnFace(families[r]);
    EXPECT_EQ(f->fgf->CellFontName(r, 0) == families[r], letters) << families[r].toStdString();
  }
  // The fonts of symbols the machine has (Debian's PostScript symbols and dingbats, the weather
  // symbols of the display fonts, the emoji) are told apart from those of letters.
  for (const char* symbols : {"Standard Symbols PS", "D050000L", "DSEG Weather", "Noto Color Emoji"})
    if (families.contains(symbols)) EXPECT_FALSE(modFontLoad::NameReadableInOwnFace(symbols)) << symbols;
  for (const char* letters : {"DejaVu Sans", "Liberation Serif"})
    if (families.contains(letters)) EXPECT_TRUE(modFontLoad::NameReadableInOwnFace(letters)) << letters;
  EXPECT_EQ(f->Cmd0->Text(), "Cancel");
  EXPECT_EQ(f->Cmd1->Text(), "OK");
  EXPECT_EQ(f->lSample->font().pointSize(), 24);
  frmSelectFont::unload();
}

// A family that several foundries make is listed once, by its name alone, as the pages name it.
TEST_F(frmSelectFontTest, AFamilyOfSeveralFoundriesIsListedOnceByItsName) {
  const struct {
    const char* reported;
    const char* listed;
  } names[] = {{"C059 [urw]", "C059"}, {"C059 [UKWN]", "C059"}, {"Nimbus Sans [UKWN]", "Nimbus Sans"},
               {"DejaVu Sans", "DejaVu Sans"}, {"Font [1] Bold", "Font [1] Bold"}};
  // Only a bracketed part at the very end is dropped, so "Font [1] Bold" stays whole.
  for (const auto& n : names) EXPECT_EQ(modFontLoad::FamilyName(n.reported), n.listed) << n.reported;
  frmSelectFont* f = frmSelectFont::get();
  QStringList rows;
  for (int r = 0; r < f->fgf->Rows(); ++r) rows << f->fgf->TextMatrix(r, 0);
  // removeDuplicates returns how many entries it took out, so 0 means that no name was listed
  // twice.
  EXPECT_EQ(rows.removeDuplicates(), 0);
  for (const QString& row : rows) EXPECT_FALSE(row.endsWith(']')) << row.toStdString();
  const QStringList reported = QFontDatabase::families();
  const bool twoFoundries = reported.filter(QRegularExpression("^C059 \\[")).size() >= 2;
  if (twoFoundries) EXPECT_EQ(rows.count("C059"), 1);
  frmSelectFont::unload();
}

TEST_F(frmSelectFontTest, KnownFaceIsCurrentAndOkWritesIt) {
  const QStringList families = listedFamilies();
  // With a single family the last row would also be row 0, and finding the face could not be told
  // from staying on the first row.
  ASSERT_GE(families.size(), 2);
  const QString face = families.last();
  frmSelectFont* f = frmSelectFont::get();
  f->ShowColor4FlexGrid(&grid, 2, 1, face);
  EXPECT_EQ(f->fgf->Row(), families.size() - 1);
  EXPECT_EQ(f->lSample->font().family(), face);
  whileModal<frmSelectFont>([](frmSelectFont* f) { f->Cmd_Click(1); });
  frmSelectFont::ShowModal();
  EXPECT_FALSE(frmSelectFont::isLoaded());
  EXPECT_EQ(grid.TextMatrix(2, 1), face);
  EXPECT_EQ(edits, (QList<QPair<int, int>>{{2, 1}}));
}

TEST_F(frmSelectFontTest, UnknownOrMiscasedFaceKeepsTheFirstRowAndTheInterfaceFont) {
  const QString face = listedFamilies().first();
  // The first name differs from a listed one by case alone: a face already in lower case is asked
  // for in upper case, any other in lower case.
  for (const QString& asked : {face.toLower() == face ? face.toUpper() : face.toLower(), QString(), QString("No Such Face")}) {
    frmSelectFont* f = frmSelectFont::get();
    // Read before the cell is handed over, since a face that is found changes the sample's font.
    const QString interfaceFace = f->lSample->font().family();
    f->ShowColor4FlexGrid(&grid, 2, 1, asked);
    EXPECT_EQ(f->fgf->Row(), 0);
    EXPECT_EQ(f->lSample->font().family(), interfaceFace);
    whileModal<frmSelectFont>([](frmSelectFont* f) { f->Cmd_Click(1); });
    frmSelectFont::ShowModal();
    // OK writes the face of the sample, even though row 0 is the current row.
    EXPECT_EQ(grid.TextMatrix(2, 1), interfaceFace);
  }
}

TEST_F(frmSelectFontTest, EnterAndDoubleClickConfirmEscAndCloseCancel) {
  const QString face = listedFamilies().last();
  struct Case {
    const char* name;
    std::function<void(frmSelectFont*)> act;
    bool writes;
  };
  const Case cases[] = {
      {"Enter", [](frmSelectFont* f) { QTest::keyClick(f->fgf, Qt::Key_Return); }, true},
      {"double click", [](frmSelectFont* f) { emit f->fgf->DblClick(); }, true},
      {"Esc", [](frmSelectFont* f) { QTest::keyClick(f->fgf, Qt::Key_Escape); }, false},
      {"close button", [](frmSelectFont* f) { emit f->ai_title[2]->Click(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset in each round, because a confirming case leaves the face in the cell and a cancelling
    // one after it would seem to have written it.
    grid.setTextMatrix(2, 1, "before");
    frmSelectFont::get()->ShowColor4FlexGrid(&grid, 2, 1, face);
    // Starts as true, so the check below passes only if whileModal reports the form closed.
    bool stillOpen = true;
    whileModal<frmSelectFont>(c.act, &stillOpen);
    frmSelectFont::ShowModal();
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(grid.TextMatrix(2, 1), c.writes ? face : QString("before"));
  }
}
