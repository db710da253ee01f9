#pragma once
#include <QLineEdit>
#include <QTest>

#include "platform/FlexGrid.h"

// The operator in the middle of typing into a cell of a panel's grid.
namespace gridEditing {

// Opens the editor on the first cell of the grid that takes an edit (the panel's own rules
// decide) and types text into it, the edit left open. The editor, or nullptr when no cell took one.
inline QLineEdit* typeIntoFirstEditableCell(FlexGrid* grid, const QString& text) {
  for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
      if (grid->isColumnHidden(c) || grid->isRowHidden(r)) continue;
      grid->setCurrentCell(r, c);
      grid->EditCell();
      if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(r, c)))) {
        QTest::keyClicks(editor, text);
        return editor;
      }
    }
  return nullptr;
}

// Esc goes down in the widget, as the operator's key does (the key's release goes to whatever
// has the keyboard then, so it is not sent to a widget that may be gone).
inline void pressEsc(QWidget* widget) { QTest::keyPress(widget, Qt::Key_Escape); }

}  // namespace gridEditing
