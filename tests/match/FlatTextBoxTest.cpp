// The match panel's text field keeps its CRLF text between changes (the boards read it every
// tick): every way the text can change must show in the next read.
#include <QApplication>
#include <QTest>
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
