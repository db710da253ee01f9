#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/FlexGrid.h"
#include "platform/KeyPreview.h"

// Esc anywhere in a form closes it, also from the editor a grid opens over a cell (which would
// otherwise take Esc for itself): what was being typed there is dropped. Other keys reach the
// controls, and a window over the form (a dialog) keeps its own keys.
TEST(KeyPreview, EscClosesTheFormFromAnyControlAndDropsTheCellBeingTyped) {
  QWidget form;
  auto* grid = new FlexGrid(&form);
  grid->setRows(3);
  grid->setCols(2);
  grid->resize(300, 150);
  grid->setEditable(true);
  grid->setTextMatrix(1, 1, "stored");
  auto* field = new QLineEdit(&form);
  field->move(0, 160);
  int closed = 0;
  KeyPreview::escCloses(&form, [&closed] { ++closed; });
  form.show();

  QTest::keyClicks(field, "ab");
  EXPECT_EQ(field->text(), "ab");
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(closed, 1);

  grid->setCurrentCell(1, 1);
  grid->EditCell();
  ASSERT_TRUE(grid->Editing());
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(1, 1)));
  ASSERT_NE(editor, nullptr);
  editor->setText("typed");
  QTest::keyClick(editor, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(grid->Editing());
  EXPECT_EQ(grid->TextMatrix(1, 1), "stored");

  QDialog dialog(&form);
  auto* answer = new QLineEdit(&dialog);
  dialog.show();
  QTest::keyClicks(answer, "x");
  QTest::keyClick(answer, Qt::Key_Escape);
  EXPECT_EQ(answer->text(), "x");
  EXPECT_EQ(closed, 2);
}
