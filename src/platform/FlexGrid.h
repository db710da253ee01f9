#pragma once
#include <QHash>
#include <QPixmap>
#include <QTableWidget>
#include <QVariant>

class QTableView;

// The grid of every panel list. Rows and columns count from 0 and include the fixed (grey,
// not editable) rows at the top and columns at the left, as the panels address them.
// Events, in the order the panels rely on:
//   RowColChange / AfterRowColChange  whenever the current cell changes, by the operator or by code
//   BeforeEdit (cancel)               before an editor opens; AfterEdit once it has closed
//   ChangeEdit                        each change the operator makes in an open editor
//   BeforeMouseDown (cancel)          before a press is handled
//   AfterScroll                       when the first visible row or column changes
//   BeforeMoveRow (position)          before a dragged row is dropped; the owner may change the
//                                     position, and a position below the fixed rows refuses the move
//   AfterMoveRow                      after a row was dragged by its fixed column to a new place
// The fixed rows stay in view while the other rows scroll.
class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  int Rows() const { return rowCount(); }
  void setRows(int rows);
  int Cols() const { return columnCount(); }
  void setCols(int cols);
  int FixedRows() const { return m_FixedRows; }
  void setFixedRows(int rows);
  int FixedCols() const { return m_FixedCols; }
  void setFixedCols(int cols);

  QString TextMatrix(int row, int col) const;
  // The font a fixed row's caption is drawn with: the grid's, or smaller where the caption would
  // not fit its column at the grid's font (down to a floor, as the flat buttons' captions). For a
  // cell of a column whose texts are fitted (setColTextFitted), the font its text is drawn with.
  QFont CaptionFont(int row, int col) const;
  // The texts of column col are drawn as the fixed rows' captions are: whole, in a smaller font
  // where they would not fit the cell.
  void setColTextFitted(int col);
  void setTextMatrix(int row, int col, const QString& text);
  // Appends a row whose cells are the tab-separated parts of text; RemoveItem deletes one.
  void AddItem(const QString& text);
  void RemoveItem(int row);

  // The current cell; setting it raises the change events like the operator's click.
  int Row() const { return currentRow(); }
  void setRow(int row);
  int Col() const { return currentColumn(); }
  void setCol(int col);
  int TopRow() const;
  void setTopRow(int row);
  // True while the grid scrolls to bring a cell into view (a click on a row half in view, the
  // arrow keys, a row made current): such a scroll follows the current cell, the operator's own
  // (the wheel, the scroll bar) does not.
  bool ScrollingToCurrent() const { return m_ScrollingToCurrent; }
  // Makes the first row wholly in view below the fixed rows the current one, where the grid stands:
  // the grid does not scroll for it. Nothing when no such row is in view.
  void setTopRowCurrent();

  qint64 CellBackColor(int row, int col) const;
  void setCellBackColor(int row, int col, qint64 color);
  qint64 CellForeColor(int row, int col) const;
  void setCellForeColor(int row, int col, qint64 color);
  QString CellFontName(int row, int col) const;
  void setCellFontName(int row, int col, const QString& family);
  // What code keeps with a cell (the operator never sees it); roles apart from Qt::UserRole keep
  // other things beside it (the key of a caption).
  QVariant CellData(int row, int col, int role = Qt::UserRole) const;
  void setCellData(int row, int col, const QVariant& data, int role = Qt::UserRole);
  QPixmap CellPicture(int row, int col) const;
  void setCellPicture(int row, int col, const QPixmap& picture);

  // Widths and heights in twips (15 per pixel), as the layouts store them.
  int ColWidth(int col) const { return columnWidth(col) * 15; }
  // The width (twips) column col needs for its first row's caption whole at the grid's font: a
  // layout gives a column no less, where it can, so the caption is not drawn smaller.
  int HeadWidth(int col) const;
  void setColWidth(int col, int twips);
  int RowHeight(int row) const { return rowHeight(row) * 15; }
  void setRowHeightTwips(int row, int twips);
  bool ColHidden(int col) const { return isColumnHidden(col); }
  void setColHidden(int col, bool hidden);
  // The cell under the mouse at its last press (fixed rows included); -1 outside the cells.
  int MouseRow() const { return m_MouseRow; }
  int MouseCol() const { return m_MouseCol; }

  // Drops row from at position to as the operator's drag by the fixed column does (BeforeMoveRow
  // first, then AfterMoveRow). False when the move was refused.
  bool DragRowTo(int from, int to);

  // Whether the operator may edit the (non-fixed) cells.
  bool Editable() const { return m_Editable; }
  void setEditable(bool editable);
  // Opens the editor on the current cell (BeforeEdit may cancel it).
  void EditCell();
  // The most characters the operator may put into a cell of col (TextLimits::ListCell unless
  // set). A cell that holds more already (a list or database of an earlier version) is not cut
  // when its editor opens; it only grows no further.
  void setColMaxLength(int col, int max) { m_ColMaxLength.insert(col, max); }
  int ColMaxLength(int col) const;
  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // Ends an open edit keeping what was typed (a button that takes no focus is pressed while
  // the editor is open). Nothing when no cell is being edited.
  void CommitEdit();
  // Ends an open edit dropping what was typed, as Esc in the editor does (AfterEdit runs for the
  // cell as it was). Nothing when no cell is being edited.
  void CancelEdit();
  // Ends the open edit of the grid that holds the focus in the window of clicked, keeping what
  // was typed. A control that takes no focus (a flat button, an image button) calls it before its
  // click acts, as a click on a control that takes the focus ends the edit first: the grid's
  // after-edit handling then runs before the click, which would otherwise act on the stored value
  // and leave the typed one in an editor that its panel may drop.
  static void CommitFocusedEdit(QWidget* clicked);
  // Reports a finished edit of a cell that code has just written, so that the owner's
  // after-edit handling runs for it, and repaints.
  void RaiseAfterEdit(int row, int col);

  QString Tag;

 signals:
  void RowColChange();
  void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
  void BeforeEdit(int row, int col, bool& cancel);
  void AfterEdit(int row, int col);
  // The text of the open editor was changed by the operator (each key), before it is stored.
  void ChangeEdit(int row, int col);
  void BeforeMouseDown(int button, int shift, int x, int y, bool& cancel);
  void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
  void BeforeMoveRow(int row, int& position);
  void AfterMoveRow(int row, int position);
  void Click();
  void DblClick();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void updateGeometries() override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QTableWidgetItem* cell(int row, int col);
  void styleFixed();
  bool isFixed(int row, int col) const { return row < m_FixedRows || col < m_FixedCols; }
  void scrolled();
  void updateFrozenRows();
  int frozenHeight() const;

  int m_FixedRows = 1, m_FixedCols = 1;
  bool m_Editable = false;
  int m_EditRow = -1, m_EditCol = -1;
  QHash<int, int> m_ColMaxLength;
  int m_DragRow = -1;
  int m_MouseRow = -1, m_MouseCol = -1;
  class FittingDelegate;
  class FixedRowsView;
  FixedRowsView* m_Frozen = nullptr;  // shows the fixed rows over the top while the rest scrolls
  int m_TopRow = 0, m_LeftCol = 0;
  bool m_ScrollingToCurrent = false;
};
