// The match panel's text field keeps its CRLF text between changes (the boards read it every
// tick): every way the text can change must show in the next read.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "match/FlatTextBox.h"
#include "platform/TextLimits.h"
#include "support/CpuTime.h"

TEST(FlatTextBox, TheKeptTextFollowsEveryKindOfChange) {
  FlatTextBox box;
  box.show();
  box.setFocus();
  box.setText("Home\r\nFC");
  EXPECT_EQ(box.Text(), "Home\r\nFC");
  EXPECT_EQ(box.Text(), "Home\r\nFC");

  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&box, " 2");
  EXPECT_EQ(box.Text(), "Home\r\nFC 2") << "typed";
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, "x");
  EXPECT_EQ(box.Text(), "Home\r\nFC 2\r\nx") << "a new line";

  box.undo();
  EXPECT_NE(box.Text(), "Home\r\nFC 2\r\nx") << "undone";
  EXPECT_EQ(box.Text(), box.toPlainText().replace("\n", "\r\n"));

  box.selectAll();
  box.cut();
  EXPECT_EQ(box.Text(), "") << "cut";
  box.paste();
  EXPECT_EQ(box.Text(), box.toPlainText().replace("\n", "\r\n"));

  box.setPlainText("a\nb");
  EXPECT_EQ(box.Text(), "a\r\nb") << "the widget's own setter";
  box.document()->setPlainText("c");
  EXPECT_EQ(box.Text(), "c") << "the document itself";
  box.setText("c");
  EXPECT_EQ(box.Text(), "c");
}

// Only CRLF breaks a line; a lone LF or CR is a character of its line and comes back as written.
TEST(FlatTextBox, OnlyCrLfBreaksALineAndEveryOtherTextComesBackAsWritten) {
  FlatTextBox box;
  int changes = 0;
  QObject::connect(&box, &FlatTextBox::Change, [&] { ++changes; });
  const struct { QString text; int blocks; } cases[] = {
      {"Aa\nBb", 1},          {"Aa\rBb", 1},      {"A\r\nB\nC", 2}, {"\n", 1},
      {"a\r\n\nb\r", 2},   {"\r\r\n\n", 2}, {"x\u00A0y", 1},   {"typed \u240A", 1},
      {"", 1},
  };
  for (const auto& c : cases) {
    changes = 0;
    box.setText(c.text);
    EXPECT_EQ(box.Text(), c.text) << c.text.toStdString();
    EXPECT_EQ(box.document()->blockCount(), c.blocks) << c.text.toStdString();
    EXPECT_LE(changes, 1) << "one Change per write";
  }
  // The caret counts the text's characters: a lone LF one, a line break two.
  box.setText("ab\ncd\r\nef");
  QTextCursor caret = box.textCursor();
  caret.setPosition(6);  // before "e": a, b, LF, c, d, the break
  box.setTextCursor(caret);
  EXPECT_EQ(box.SelStart(), 7);
  EXPECT_EQ(box.Text().left(box.SelStart()), "ab\ncd\r\n");
  // Typing next to a kept LF and pressing Enter: the typed break is CRLF, the kept LF stays.
  box.show();
  box.setFocus();
  box.setText("ab\ncd");
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, "x");
  EXPECT_EQ(box.Text(), "ab\ncd\r\nx");
}

// A control character (but tab and the line breaks), or a code no text file holds, never gets
// into the field, whoever writes it: the rest of the text is kept.
TEST(FlatTextBox, WhatNoFieldHoldsIsDroppedFromWhatIsWrittenOrPasted) {
  FlatTextBox box;
  const struct { QString written, kept; } cases[] = {
      {QString("Gate\x1A" "A"), "GateA"},
      {QString("A\x01\x07\x1B[2JB\x7F"), "A[2JB"},
      {QString::fromUtf8("x\xc2\x85y"), "xy"},           // NEL
      {QString::fromUtf8("X\xee\x80\x80Y"), "XY"},        // private use
      {QString("Aa\nBb\tC\r\nD\rE"), "Aa\nBb\tC\r\nD\rE"},  // kept as written
      {QString::fromUtf8("\xf0\x9f\x98\x80 \xc2\xa8"), QString::fromUtf8("\xf0\x9f\x98\x80 \xc2\xa8")},
      {QString::fromUtf16(u"\uFEFFHome\u202E1-0\u202C \u2067Ann\u2069"), "Home1-0 Ann"},  // what reorders or hides text
  };
  for (const auto& c : cases) {
    box.setText(c.written);
    EXPECT_EQ(box.Text(), c.kept) << c.written.toStdString();
  }
  box.setText("ab");
  box.show();
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QApplication::clipboard()->setText(QString::fromUtf16(u"-\x1A-\x01-\u202E-\uFEFF"));
  box.paste();
  EXPECT_EQ(box.Text(), "ab----");
}

// A field keeps at most MaxLength characters of its CRLF text, whichever way the text comes: a
// writer's text is cut (and the writer told), of a paste or of typing what fits stays, before
// it goes in, and the field says so.
TEST(FlatTextBox, AFieldKeepsItsBoundWhicheverWayTheTextComes) {
  FlatTextBox box;
  box.setMaxLength(10);
  box.show();
  box.setFocus();
  int changes = 0;
  QObject::connect(&box, &FlatTextBox::Change, [&] { ++changes; });

  EXPECT_TRUE(box.setText(QString(560000, 'x')));
  EXPECT_EQ(box.Text(), QString(10, 'x'));
  EXPECT_FALSE(box.setText("a\r\nb"));
  EXPECT_EQ(box.Text(), "a\r\nb");

  const struct { QString before; int caret; QString pasted; QString after; } cases[] = {
      {"abcdef", 3, "0123456789", "abc0123def"},
      {"", 0, QString(560000, 'y'), QString(10, 'y')},
      {"ab\r\ncd", 6, "\n1234", "ab\r\ncd\r\n12"},  // a pasted line break counts two, as kept
      {"abcdefghij", 10, "z", "abcdefghij"},
  };
  // (Processor time: the work it takes, which busy processes beside it do not stretch.)
  const CpuTimer took(CpuTimer::ThisThread);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after.toStdString());
    box.setText(c.before);
    QTextCursor caret = box.textCursor();
    caret.setPosition(c.caret - static_cast<int>(c.before.left(c.caret).count("\r\n")));
    box.setTextCursor(caret);
    TextLimits::clearLastNote();
    changes = 0;
    QApplication::clipboard()->setText(c.pasted);
    box.paste();
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_FALSE(TextLimits::lastNote().isEmpty());
    EXPECT_LE(changes, 1);
  }
  EXPECT_LT(took.elapsedMs(), 2000) << "what does not fit is never laid out";

  // Typing at the bound: each key refused, the field says so, nothing changes.
  box.setText("abcdefghij");
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  TextLimits::clearLastNote();
  changes = 0;
  QTest::keyClicks(&box, "kl");
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.Text(), "abcdefghij");
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());
  EXPECT_EQ(changes, 0);
  // What was typed before the bound can still be undone, and no undo brings back what was cut.
  box.setText("abcdefg");
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&box, "hijkl");
  EXPECT_EQ(box.Text(), "abcdefghij");
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LE(box.Text().size(), 10);
  }
  EXPECT_EQ(box.Text(), "abcdefg");
}

// A field of one form (the clock) undoes an edit that leaves another text, caret and all, and
// says why; a writer's text is the writer's to check.
TEST(FlatTextBox, AFieldOfOneFormUndoesAnEditThatLeavesAnother) {
  FlatTextBox box;
  box.setAccepts([](const QString& t) { return QRegularExpression("^\\d*:?\\d*$").match(t).hasMatch(); }, [] { return QStringLiteral("a clock"); });
  box.show();
  box.setFocus();
  box.setText("10:33");
  QStringList seen;
  QObject::connect(&box, &FlatTextBox::Change, [&] { seen << box.Text(); });
  box.selectAll();
  TextLimits::clearLastNote();
  QTest::keyClicks(&box, "1O:33");
  EXPECT_EQ(box.Text(), "1:33");
  EXPECT_EQ(seen, (QStringList{"1", "1:", "1:3", "1:33"})) << "the field never held the letter";
  EXPECT_EQ(TextLimits::lastNote(), "a clock");
  EXPECT_EQ(box.textCursor().position(), 4);
  box.setText("");
  EXPECT_EQ(box.Text(), "");
}
