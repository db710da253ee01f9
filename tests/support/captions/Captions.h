#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class FlexGrid;
class QWidget;

// The captions a window shows: its visible flat buttons, labels, check and radio buttons, group
// boxes, the fixed rows of its grids and the tooltips. Each with where it stands, and for those
// that must fit on one line, the width the caption needs and the width it has (0 when it wraps
// or has no fixed width).
namespace captions {

struct Caption {
  QString text;
  QString where;  // class and object name, for the report
  int need = 0;   // pixels the caption needs with the control's own font
  int room = 0;   // pixels the control gives it
  bool fits() const { return room <= 0 || need <= room; }
};

QList<Caption> shown(QWidget* window);

// A control's class and object name, for a report.
QString where(const QWidget* w);

// The text of a grid's cell as it is drawn (with the font FlexGrid::CaptionFont tells), in its
// cell inside the item text margins; in a grid that wraps words, on as many lines as the row's
// height holds.
Caption gridCell(const FlexGrid* grid, int row, int col);

}  // namespace captions
