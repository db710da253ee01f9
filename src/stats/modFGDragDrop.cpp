/*
 * Decides whether a left press on an already selected grid cell becomes a drag or stays a click.
 * DetectDragStart records the cell and puts an event filter on the grid's viewport; eventFilter
 * then holds back the mouse events until enough movement or a left release ends the watch. The
 * filter is taken off before either result is signalled.
 */
#include "stats/modFGDragDrop.h"

#include <QMouseEvent>

#include "platform/FlexGrid.h"

namespace modFGDragDrop {

bool DragStartDetector::DetectDragStart(FlexGrid* grid, int button, int shift, int threshold) {
  if (!grid || button != int(Qt::LeftButton) || shift != 0) return false;
  const int r = grid->MouseRow(), c = grid->MouseCol();
  if (r < 0 || c < 0 || c < grid->FixedCols() || r < grid->FixedRows()) return false;
  QTableWidgetItem* current = grid->item(r, c);
  const bool selected = grid->selectionModel() && grid->selectionModel()->isSelected(grid->model()->index(r, c));
  if (!selected && !(current && current->isSelected())) return false;
  // Ends a watch still running first, so that an earlier grid's viewport does not keep this
  // filter.
  cancel();
  m_Grid = grid;
  m_Row = r;
  m_Col = c;
  m_Threshold = threshold;
  m_HaveFirst = false;
  grid->viewport()->installEventFilter(this);
  return true;
}

void DragStartDetector::cancel() {
  if (m_Grid) m_Grid->viewport()->removeEventFilter(this);
  m_Grid = nullptr;
}

void DragStartDetector::finish() { cancel(); }

bool DragStartDetector::eventFilter(QObject* watched, QEvent* event) {
  if (!m_Grid || watched != m_Grid->viewport()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (!m_HaveFirst) {
        m_HaveFirst = true;
        m_First = p;
        return true;
      }
      // With a threshold of 5, a move of 3 across and 2 down is still a click; 3 and 3 start the
      // drag.
      if (qAbs(p.x() - m_First.x()) + qAbs(p.y() - m_First.y()) > m_Threshold) {
        // Copied before finish() clears m_Grid, since the signal still names the grid.
        FlexGrid* grid = m_Grid;
        const int r = m_Row, c = m_Col;
        finish();
        emit dragStarted(grid, r, c);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
      FlexGrid* grid = m_Grid;
      const int r = m_Row, c = m_Col;
      finish();
      grid->setCurrentCell(r, c);
      emit released(grid, r, c);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace modFGDragDrop
