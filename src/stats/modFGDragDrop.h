#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstdint>

class FlexGrid;

// Telling a click on a grid's selected row from the start of a drag of that row.
namespace modFGDragDrop {

// The low and high 16-bit halves of a 32-bit value (x and y of a packed mouse position).
inline int LowWord(std::int32_t value) { return int(std::uint32_t(value) & 0xFFFFu); }
inline int HighWord(std::int32_t value) { return value / 65536; }

// Watches one grid after a press inside its selection, without holding the event loop: the
// press returns at once, and the detector follows the pointer through the grid's own mouse
// events, so the chronometer, the boards' refresh and every other timer keep running.
//   - a movement of more than threshold pixels (|dx| + |dy|, measured from the first move)
//     ends the watch with dragStarted;
//   - a release of the left button ends it with released, after selecting the pressed cell.
// Keys pressed meanwhile reach the program as usual.
class DragStartDetector : public QObject {
  Q_OBJECT
 public:
  explicit DragStartDetector(QObject* parent = nullptr) : QObject(parent) {}

  // The checks made on a press: the left button alone with no shift key (button 1, shift 0),
  // a cell under the pointer at the press (the grid's MouseRow and MouseCol) that is not fixed, inside the
  // grid's current selection. When they hold, the watch begins and true is returned: the
  // caller then keeps the grid from handling the press itself.
  bool DetectDragStart(FlexGrid* grid, int button, int shift, int threshold);

  bool watching() const { return !m_Grid.isNull(); }
  // Stops watching without a result (the grid went away, the panel unloads).
  void cancel();

 signals:
  void dragStarted(FlexGrid* grid, int row, int col);
  void released(FlexGrid* grid, int row, int col);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish();

  QPointer<FlexGrid> m_Grid;
  int m_Row = -1, m_Col = -1, m_Threshold = 5;
  bool m_HaveFirst = false;
  QPoint m_First;
};

}  // namespace modFGDragDrop
