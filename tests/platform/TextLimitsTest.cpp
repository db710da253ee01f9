// Every text an operator types has a length the program keeps: a field keeps what fits of what
// is typed, pasted or dropped, says so at the field, and never cuts a character in two.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/FlexGrid.h"
#include "platform/TextLimits.h"
#include "support/CpuTime.h"
#include "support/WholeCharacters.h"

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character of two UTF-16 units
const QString kFlag = QString::fromUtf8("\U0001F1E9\U0001F1EA");  // two regional indicators, four units
// Man, woman, girl and boy joined by zero-width joiners: eleven units.
const QString kFamily = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
const QString kMarkedE = QString::fromUtf8("e\u0301\u0302\u0303\u0304\u0305");  // e and five combining marks
const QString kKsha = QString::fromUtf8("\u0915\u094D\u0937");                    // ka, virama, ssa
const QString kHangul = QString::fromUtf8("\u1112\u1161\u11AB");                  // han as three jamo

TEST(TextLimits, ACutNeverSplitsACharacterOrALineBreak) {
  const struct { QString text; int max; QString kept; } cases[] = {
      {"abcdef", 3, "abc"},
      {"abc", 3, "abc"},
      {"abc", 10, "abc"},
      {"ab" + kSmile + "c", 3, "ab"},          // the pair would be split: it goes whole
      {"ab" + kSmile + "c", 4, "ab" + kSmile},
      {"ab\r\ncd", 3, "ab"},                    // the break would be split
      {"ab\r\ncd", 4, "ab\r\n"},
      {"", 0, ""},
      {"abc", 0, ""},
      // A character as the reader sees it goes whole or not at all.
      {QString(298, 'A') + kFlag, 300, QString(298, 'A')},       // no lone regional indicator
      {QString(296, 'A') + kFlag, 300, QString(296, 'A') + kFlag},
      {"A" + kFlag + kFlag, 7, "A" + kFlag},                     // the second flag's first half
      {QString(295, 'A') + kFamily, 300, QString(295, 'A')},     // no part of the family
      {"A" + kFamily + "B", 12, "A" + kFamily},
      {"A" + kMarkedE + "B", 4, "A"},                            // e with five marks
      {"A" + kMarkedE + "B", 7, "A" + kMarkedE},
      {"A" + kKsha, 3, "A"},                                     // an Indic conjunct
      {"A" + kKsha, 4, "A" + kKsha},
      {"A" + kHangul + "B", 3, "A"},                             // a syllable of three jamo
      {"A" + kHangul + "B", 4, "A" + kHangul},
      {"A" + kSmile + QChar(0x0301), 3, "A"},                    // a mark on a pair
  };
  for (const auto& c : cases) EXPECT_EQ(TextLimits::cut(c.text, c.max), c.kept) << c.text.toStdString() << " / " << c.max;
  // Only what stands before the cut decides it: a text of half a million characters costs no
  // more than a short one.
  // (Processor time: the work it takes, which busy processes beside it do not stretch.)
  const CpuTimer took(CpuTimer::ThisThread);
  const QString huge = QString(560000, 'x') + kFamily;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(TextLimits::cut(huge, 300 + i % 7).size(), 300 + i % 7);
  EXPECT_LT(took.elapsedMs(), 2000);
}

// A line edit: what is pasted is kept as far as it fits, a key at the bound is refused, and each
// says so at the field.
TEST(TextLimits, ALineEditKeepsWhatFitsAndSaysSo) {
  QLineEdit edit;
  TextLimits::bound(&edit, 10);
  edit.show();
  edit.setFocus();
  TextLimits::clearLastNote();
  QApplication::clipboard()->setText(QString(560000, QLatin1Char('x')));
  edit.paste();
  EXPECT_EQ(edit.text(), QString(10, QLatin1Char('x')));
  EXPECT_TRUE(TextLimits::lastNote().contains("10")) << TextLimits::lastNote().toStdString();
  TextLimits::clearLastNote();
  QTest::keyClick(&edit, Qt::Key_A);
  EXPECT_EQ(edit.text().size(), 10);
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());
}

// What a line edit or a grid cell keeps of a paste ends at a whole character, wherever the
// paste went in.
TEST(TextLimits, APasteIntoALineEditOrAGridCellKeepsWholeCharacters) {
  QLineEdit edit;
  TextLimits::bound(&edit, 12);
  wholeCharacters::expectPastesKeepWholeCharacters(&edit, 12);
  // Nothing of it fits: the text and the undo steps before it stay.
  edit.setText("abcdefghij");
  edit.end(false);
  QTest::keyClicks(&edit, "k");
  QApplication::clipboard()->setText(QString::fromUtf8("l\U0001F1E9\U0001F1EA"));
  edit.paste();
  EXPECT_EQ(edit.text(), "abcdefghijkl");
  TextLimits::clearLastNote();
  edit.paste();
  EXPECT_EQ(edit.text(), "abcdefghijkl");
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());

  FlexGrid g;
  g.setRows(2);
  g.setCols(2);
  g.setEditable(true);
  g.setColMaxLength(1, 300);
  g.show();
  g.setCurrentCell(1, 1);
  g.EditCell();
  auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(1, 1)));
  ASSERT_NE(editor, nullptr);
  wholeCharacters::expectPastesKeepWholeCharacters(editor, 300);
}

// A multi-line edit: of what is put in, the part beyond the bound is left out, before it goes
// in (a wrapped line of half a million characters would hold the program for seconds); what
// stood after the caret stays. A character of two units is never cut in two.
TEST(TextLimits, AMultiLineEditKeepsWhatFitsOfWhatWasPutIn) {
  BoundedTextEdit edit(nullptr, 10);
  edit.show();
  edit.setFocus();
  const struct { QString before; int caret; QString put; QString after; } cases[] = {
      {"abcdef", 3, "0123456789", "abc0123def"},   // pasted in the middle: the end stays
      {"", 0, QString(560000, 'x'), QString(10, 'x')},
      {"abcdefghij", 10, "z", "abcdefghij"},      // full: nothing more goes in
      {"abcdefgh", 8, kSmile + kSmile, "abcdefgh" + kSmile},
      {"abcdefgh", 8, "y" + kSmile, "abcdefghy"},  // the pair does not fit whole: it goes
      {"abcdef", 6, "y" + kFlag, "abcdefy"},         // nor half a flag
  };
  // (Processor time: the work it takes, which busy processes beside it do not stretch.)
  const CpuTimer took(CpuTimer::ThisThread);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after.left(20).toStdString());
    edit.setPlainText(c.before);
    QTextCursor caret = edit.textCursor();
    caret.setPosition(c.caret);
    edit.setTextCursor(caret);
    TextLimits::clearLastNote();
    QApplication::clipboard()->setText(c.put);
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), c.after);
    EXPECT_EQ(TextLimits::lastNote().isEmpty(), c.before.size() + c.put.size() <= 10);
  }
  EXPECT_LT(took.elapsedMs(), 2000) << "what does not fit is never laid out";
  // Typed keys at the bound are refused one by one.
  edit.setPlainText("abcdefghij");
  edit.moveCursor(QTextCursor::Start);
  QTest::keyClicks(&edit, "XY");
  EXPECT_EQ(edit.toPlainText(), "abcdefghij");
}

// The cell editor of every grid keeps what its column keeps (a list's cell unless the column
// keeps less), and a cell that holds more already (a list or database of an earlier version)
// loses nothing when its editor opens and closes: it only grows no further.
TEST(TextLimits, AGridCellKeepsWhatItsColumnKeepsAndLosesNothingStored) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  g.resize(300, 200);
  g.setEditable(true);
  g.setColMaxLength(2, 300);
  g.show();
  const auto editorAt = [&](int row, int col) {
    g.setCurrentCell(row, col);
    g.EditCell();
    return qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(row, col)));
  };
  for (const auto& [col, max] : {std::pair{1, TextLimits::ListCell}, std::pair{2, 300}}) {
    SCOPED_TRACE(col);
    QLineEdit* editor = editorAt(1, col);
    ASSERT_NE(editor, nullptr);
    TextLimits::clearLastNote();
    QApplication::clipboard()->setText(QString(560000, QLatin1Char('x')));
    editor->paste();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(1, col).size(), max);
    EXPECT_FALSE(TextLimits::lastNote().isEmpty());

    const QString stored = QString(max + 900, QLatin1Char('s'));
    g.setTextMatrix(2, col, stored);
    editor = editorAt(2, col);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "more");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(2, col), stored);
  }
}

}  // namespace
