// The match panel's text field keeps its CRLF text between changes (the boards read it every
// tick): every way the text can change must show in the next read.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "match/FlatTextBox.h"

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
  };
  for (const auto& c : cases) {
    box.setText(c.written);
    EXPECT_EQ(box.Text(), c.kept) << c.written.toStdString();
  }
  box.setText("ab");
  box.show();
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QApplication::clipboard()->setText(QString("-\x1A-\x01-"));
  box.paste();
  EXPECT_EQ(box.Text(), "ab---");
}
