#pragma once
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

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

// The first data row wholly in view below the grid's head; -1 when none is.
inline int firstRowWhollyInView(FlexGrid* grid) {
  const int head = grid->rowHeight(0);
  for (int r = 1; r < grid->Rows(); ++r)
    if (grid->rowViewportPosition(r) >= head) return r;
  return -1;
}

// A click of the left button at height y of the grid's viewport, inside column col.
inline void clickRowAt(FlexGrid* grid, int col, int y) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->columnViewportPosition(col) + 20, y));
}

// One notch of the mouse wheel down over the grid.
inline void wheelOneNotchDown(FlexGrid* grid) {
  QWheelEvent notch(QPointF(50, 100), grid->viewport()->mapToGlobal(QPointF(50, 100)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(grid->viewport(), &notch);
}

}  // namespace gridEditing
