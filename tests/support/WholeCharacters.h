#pragma once
// Texts that a cut counting UTF-16 units splits as a reader sees them (a flag, a family, a letter
// with its marks, an Indic conjunct, a Hangul syllable of jamo), pasted into a line edit that
// keeps at most max characters: what is kept ends at a whole character, and what stood around the
// caret stays.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace wholeCharacters {

inline const QString kFlag = QString::fromUtf8("\U0001F1E9\U0001F1EA");  // two regional indicators
// Man, woman, girl and boy joined by zero-width joiners: eleven units.
inline const QString kFamily = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
inline const QString kMarkedE = QString::fromUtf8("e\u0301\u0302\u0303\u0304\u0305");  // e and five marks
inline const QString kKsha = QString::fromUtf8("\u0915\u094D\u0937");                    // ka, virama, ssa
inline const QString kHangul = QString::fromUtf8("\u1112\u1161\u11AB");                  // han as three jamo

// Pastes each case into edit (bounded to max) and checks what it keeps and where the caret stands.
inline void expectPastesKeepWholeCharacters(QLineEdit* edit, int max) {
  const QString a(max, QLatin1Char('A'));
  const struct {
    const char* what;
    QString before;
    int caret;
    QString put, after;
  } cases[] = {
      {"half a flag", "", 0, a.left(max - 2) + kFlag, a.left(max - 2)},
      {"a flag that fits", "", 0, a.left(max - 4) + kFlag, a.left(max - 4) + kFlag},
      {"part of a family", "", 0, a.left(max - 5) + kFamily, a.left(max - 5)},
      {"a letter without all its marks", "", 0, a.left(max - 3) + kMarkedE, a.left(max - 3)},
      {"half a conjunct", "", 0, a.left(max - 1) + kKsha, a.left(max - 1)},
      {"the first jamo of a syllable", "", 0, a.left(max - 1) + kHangul, a.left(max - 1)},
      {"pasted between two letters", "xy", 1, a.left(max - 3) + kFlag, "x" + a.left(max - 3) + "y"},
      {"over a selection", "xyz", -1, a.left(max - 2) + kFamily, a.left(max - 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    edit->setText(c.before);
    if (c.caret < 0) edit->selectAll();
    else edit->setCursorPosition(c.caret);
    QApplication::clipboard()->setText(c.put);
    edit->paste();
    EXPECT_EQ(edit->text(), c.after);
    EXPECT_EQ(edit->cursorPosition(), c.after.size() - (c.caret < 0 ? 0 : c.before.size() - c.caret));
  }
}

}  // namespace wholeCharacters
