#pragma once
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

// The operator at a style grid of the design editors and the VAR panel (a declaration grid with
// the property combo laid over the current row's name cell), with the real mouse and keyboard.
namespace styleGridKeys {

// The grid's window in front with the keyboard, as the operator has it.
inline bool activate(QWidget* grid) {
  QWidget* window = grid->window();
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// "+" clicked, the new last row's value cell clicked (the combo comes over its name cell), the
// name typed into the combo and Enter pressed. Returns the new row.
inline int nameNewRow(QWidget* plus, QTableWidget* grid, QComboBox* combo, const QString& name) {
  const int row = grid->rowCount();
  QTest::mouseClick(plus, Qt::LeftButton);
  if (grid->rowCount() != row + 1) return -1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
  QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), name);
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  return row;
}

// The cell (row, col) of grid made current, its editor opened with F2 and text typed over what it
// held; the edit is left open. The editor, or nullptr when none opened.
inline QLineEdit* typeIntoCell(QTableWidget* grid, int row, int col, const QString& text) {
  grid->setCurrentCell(row, col);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, col)));
  if (!editor) return nullptr;
  editor->selectAll();
  QTest::keyClicks(editor, text);
  return editor;
}

// Enter pressed once more, wherever the keyboard is now.
inline void pressEnterAgain() {
  if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Return);
}

}  // namespace styleGridKeys
