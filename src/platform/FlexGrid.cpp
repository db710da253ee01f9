#include "platform/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/FittingFont.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/TextLimits.h"

namespace {

// The heads of every list in the program: white on the dark button grey, readable on the panels'
// dark grids; a panel that gives a head its own colours keeps them.
void styleFixedCell(QTableWidgetItem* it) {
  it->setFlags(Qt::ItemIsEnabled);
  if (it->background().style() == Qt::NoBrush) it->setBackground(WinColor::toQColor(Palette::ButtonGrey));
  if (it->foreground().style() == Qt::NoBrush) it->setForeground(WinColor::toQColor(Palette::White));
}

}  // namespace

// The overlay of the fixed rows: a table view that tells the options it paints a cell with.
class FlexGrid::FixedRowsView : public QTableView {
 public:
  using QTableView::QTableView;
  void cellOption(QStyleOptionViewItem* option) const { initViewItemOption(option); }
};

// Draws the fixed rows' captions (the column heads) as the grid's cells, but in a smaller font
// where the caption would not fit its column: a head shows whole in the column's designed width
// whatever the platform's fonts. Columns of texts that must show whole draw their cells so too.
class FlexGrid::FittingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty()) return;
    const QWidget* view = option->widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    // The room the style leaves the text: the cell less any picture, less the text margins.
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, option, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const bool wraps = option->features & QStyleOptionViewItem::WrapText;
    option->font = fittingFont(option->font, option->text, text.width() - 2 * margin, wraps ? text.height() : 0);
    option->fontMetrics = QFontMetrics(option->font);
  }
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setRowCount(2);
  setColumnCount(2);
  styleFixed();
  connect(this, &QTableWidget::currentCellChanged, this, [this](int newRow, int newCol, int oldRow, int oldCol) {
    emit RowColChange();
    emit AfterRowColChange(oldRow, oldCol, newRow, newCol);
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });

  m_Frozen = new FixedRowsView(this);
  m_Frozen->setModel(model());
  m_Frozen->horizontalHeader()->hide();
  m_Frozen->verticalHeader()->hide();
  m_Frozen->setFocusPolicy(Qt::NoFocus);
  m_Frozen->setSelectionMode(QAbstractItemView::NoSelection);
  m_Frozen->setFrameStyle(QFrame::NoFrame);
  m_Frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_Frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_Frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_Frozen->viewport()->installEventFilter(this);
  // The overlay draws the fixed rows: their captions fit their columns.
  m_Frozen->setItemDelegate(new FittingDelegate(m_Frozen));
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_Frozen->horizontalScrollBar(), &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    m_Frozen->setColumnWidth(col, size);
  });
  // Only a fixed row's height changes the overlay: redoing it for every row of a long list
  // filled row by row would make the fill quadratic.
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) {
    if (row < m_FixedRows) updateFrozenRows();
  });
  connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateFrozenRows(); });
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateFrozenRows(); });
  connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { updateFrozenRows(); });
  updateFrozenRows();
}

// The overlay shows only the fixed rows, in the grid's column widths, over the top of the viewport.
void FlexGrid::updateFrozenRows() {
  if (!m_Frozen) return;
  int height = 0;
  for (int r = 0; r < rowCount(); ++r) {
    const bool fixed = r < m_FixedRows;
    m_Frozen->setRowHidden(r, !fixed);
    if (fixed) {
      m_Frozen->setRowHeight(r, rowHeight(r));
      height += rowHeight(r);
    }
  }
  for (int c = 0; c < columnCount(); ++c) {
    m_Frozen->setColumnWidth(c, columnWidth(c));
    m_Frozen->setColumnHidden(c, isColumnHidden(c));
  }
  const QRect vp = viewport()->geometry();
  m_Frozen->setGeometry(vp.x(), vp.y(), vp.width(), qMin(height, vp.height()));
  m_Frozen->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  m_Frozen->setVisible(height > 0);
  // Unscrolled, the first row in view is the one under the fixed rows: that is no scroll.
  if (verticalScrollBar()->value() == 0) m_TopRow = TopRow();
}

void FlexGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  updateFrozenRows();
}

void FlexGrid::setColWidth(int col, int twips) { setColumnWidth(col, twips / 15); }

void FlexGrid::setRowHeightTwips(int row, int twips) {
  setRowHeight(row, twips / 15);
  if (row < m_FixedRows) updateFrozenRows();  // the overlay shows only the fixed rows
}

void FlexGrid::setColHidden(int col, bool hidden) {
  setColumnHidden(col, hidden);
  updateFrozenRows();
}

// Presses on the fixed rows arrive on the overlay: they raise the grid's own mouse events.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  if (m_Frozen && watched == m_Frozen->viewport()) {
    // Only the mouse events below are read as such: the viewport gets every other kind too.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        QMouseEvent* e = mouse();
        const QPoint pos = e->position().toPoint();
        m_MouseRow = m_Frozen->rowAt(pos.y());
        m_MouseCol = m_Frozen->columnAt(pos.x());
        bool cancel = false;
        emit BeforeMouseDown(int(e->button()), int(e->modifiers() >> 25), pos.x(), pos.y(), cancel);
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (mouse()->button() == Qt::LeftButton) emit Click();
        return true;
      case QEvent::MouseButtonDblClick:
        emit DblClick();
        return true;
      default: break;
    }
  }
  return QTableWidget::eventFilter(watched, event);
}

// A control the grid hosts (a panel's combo box or button over a cell) that is hidden while it
// has the focus hands the focus on through here. The item view would take that as a Tab and move
// the current cell; the grid takes the focus itself instead, and the current cell stays.
bool FlexGrid::focusNextPrevChild(bool next) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != this && isAncestorOf(focus) && !focus->isVisible() && focusPolicy() != Qt::NoFocus) {
    setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QTableWidget::focusNextPrevChild(next);
}

void FlexGrid::setRows(int rows) {
  setRowCount(qMax(0, rows));
  styleFixed();
}
void FlexGrid::setCols(int cols) {
  setColumnCount(qMax(0, cols));
  styleFixed();
}
void FlexGrid::setFixedRows(int rows) {
  m_FixedRows = qMax(0, rows);
  styleFixed();
  updateFrozenRows();
}
void FlexGrid::setFixedCols(int cols) {
  m_FixedCols = qMax(0, cols);
  styleFixed();
}

QTableWidgetItem* FlexGrid::cell(int row, int col) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
    if (isFixed(row, col)) styleFixedCell(it);
  }
  return it;
}

// Fixed cells take no selection or edit; the rest are ordinary cells. A fixed cell given its
// own colours keeps them when rows or columns are added.
void FlexGrid::styleFixed() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* it = item(r, c);
      if (!it && !isFixed(r, c)) continue;
      if (!it) it = cell(r, c);
      if (isFixed(r, c)) {
        styleFixedCell(it);
      } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      }
    }
}

QFont FlexGrid::CaptionFont(int row, int col) const {
  const QModelIndex index = model()->index(row, col);
  if (!index.isValid() || !m_Frozen) return font();
  // The overlay draws the fixed rows, the grid itself the others: the delegate for the cell tells
  // the font.
  const bool fixedRow = row < m_FixedRows;
  const auto* delegate = dynamic_cast<FittingDelegate*>(fixedRow ? m_Frozen->itemDelegateForIndex(index) : itemDelegateForIndex(index));
  const QVariant own = index.data(Qt::FontRole);
  const QFont base = fixedRow ? m_Frozen->font() : font();
  if (!delegate) return own.isValid() ? own.value<QFont>().resolve(base) : base;
  // The options the cell is painted with.
  QStyleOptionViewItem option;
  if (fixedRow) {
    m_Frozen->cellOption(&option);
    option.rect = m_Frozen->visualRect(index);
  } else {
    initViewItemOption(&option);
    option.rect = visualRect(index);
  }
  delegate->initStyleOption(&option, index);
  return option.font;
}

void FlexGrid::setColTextFitted(int col) { setItemDelegateForColumn(col, new FittingDelegate(this)); }

int FlexGrid::HeadWidth(int col) const {
  // The room the fitting leaves a head's text in its cell (FittingDelegate): the style's text
  // margins, the fitting's own and the grid line.
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 1000, qMax(1, rowHeight(0)));
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = TextMatrix(0, col);
  option.font = m_Frozen ? m_Frozen->font() : font();
  const int styleMargins = 1000 - style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this).width();
  const int ownMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return (QFontMetrics(option.font).horizontalAdvance(option.text) + styleMargins + ownMargins + 1) * 15;
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  if (QTableWidgetItem* it = cell(row, col)) it->setText(text);
}

void FlexGrid::AddItem(const QString& text) {
  const int row = rowCount();
  setRowCount(row + 1);
  const QStringList parts = text.split('\t');
  for (int c = 0; c < parts.size() && c < columnCount(); ++c) setTextMatrix(row, c, parts[c]);
  styleFixed();
}

void FlexGrid::RemoveItem(int row) {
  if (row >= 0 && row < rowCount()) removeRow(row);
}

void FlexGrid::setRow(int row) { setCurrentCell(row, qMax(currentColumn(), m_FixedCols < columnCount() ? m_FixedCols : 0)); }
void FlexGrid::setCol(int col) { setCurrentCell(qMax(currentRow(), m_FixedRows < rowCount() ? m_FixedRows : 0), col); }

// The first scrolling row in view: the one right under the fixed rows.
int FlexGrid::TopRow() const {
  const int r = rowAt(frozenHeight());
  return r < 0 ? 0 : r;
}

void FlexGrid::setTopRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  verticalScrollBar()->setValue(qMax(0, row - m_FixedRows));
}

int FlexGrid::frozenHeight() const { return m_Frozen && m_Frozen->isVisible() ? m_Frozen->height() : 0; }

// A row brought into view must not end up under the fixed rows.
void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const bool outer = !m_ScrollingToCurrent;
  m_ScrollingToCurrent = true;
  QTableWidget::scrollTo(index, hint);
  if (index.isValid() && index.row() >= m_FixedRows) {
    QScrollBar* bar = verticalScrollBar();
    while (visualRect(index).top() < frozenHeight() && bar->value() > bar->minimum()) bar->setValue(bar->value() - 1);
  }
  if (outer) m_ScrollingToCurrent = false;
}

void FlexGrid::setTopRowCurrent() {
  const int under = frozenHeight();
  int row = qMax(TopRow(), m_FixedRows);
  // A row the fixed rows half cover is not in view; the one after it is.
  while (row < rowCount() && (isRowHidden(row) || rowViewportPosition(row) < under)) ++row;
  if (row >= rowCount() || rowViewportPosition(row) >= viewport()->height()) return;
  const bool autoScrolls = hasAutoScroll();
  setAutoScroll(false);
  setRow(row);
  setAutoScroll(autoScrolls);
}

qint64 FlexGrid::CellBackColor(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it && it->background().style() != Qt::NoBrush ? WinColor::fromQColor(it->background().color()) : 0;
}
void FlexGrid::setCellBackColor(int row, int col, qint64 color) {
  if (QTableWidgetItem* it = cell(row, col)) it->setBackground(WinColor::toQColor(color));
}
qint64 FlexGrid::CellForeColor(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it && it->foreground().style() != Qt::NoBrush ? WinColor::fromQColor(it->foreground().color()) : 0;
}
void FlexGrid::setCellForeColor(int row, int col, qint64 color) {
  if (QTableWidgetItem* it = cell(row, col)) it->setForeground(WinColor::toQColor(color));
}
QString FlexGrid::CellFontName(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->font().family() : font().family();
}
void FlexGrid::setCellFontName(int row, int col, const QString& family) {
  if (QTableWidgetItem* it = cell(row, col)) {
    QFont f = font();
    f.setFamily(family);
    it->setFont(f);
  }
}
QVariant FlexGrid::CellData(int row, int col, int role) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->data(role) : QVariant();
}
void FlexGrid::setCellData(int row, int col, const QVariant& data, int role) {
  if (QTableWidgetItem* it = cell(row, col)) it->setData(role, data);
}
QPixmap FlexGrid::CellPicture(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}
void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
  if (QTableWidgetItem* it = cell(row, col)) it->setData(Qt::DecorationRole, picture);
}

void FlexGrid::setEditable(bool editable) {
  m_Editable = editable;
  setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
}

void FlexGrid::EditCell() {
  const QModelIndex index = model()->index(currentRow(), currentColumn());
  if (index.isValid()) edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void FlexGrid::CommitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FlexGrid::CancelEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void FlexGrid::CommitFocusedEdit(QWidget* clicked) {
  if (!clicked) return;
  for (QWidget* w = clicked->window()->focusWidget(); w; w = w->parentWidget())
    if (auto* grid = qobject_cast<FlexGrid*>(w)) {
      grid->CommitEdit();
      return;
    }
}

void FlexGrid::RaiseAfterEdit(int row, int col) {
  emit AfterEdit(row, col);
  viewport()->update();
}

bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Qt calls this on plain clicks too; only requests that open an editor go to BeforeEdit.
  const bool opens = trigger == QAbstractItemView::AllEditTriggers || (trigger & editTriggers());
  if (!opens || state() == QAbstractItemView::EditingState) return QTableWidget::edit(index, trigger, event);
  if (!index.isValid() || isFixed(index.row(), index.column())) return false;
  cell(index.row(), index.column());
  bool cancel = false;
  emit BeforeEdit(index.row(), index.column(), cancel);
  if (cancel) return false;
  m_EditRow = index.row();
  m_EditCol = index.column();
  if (!QTableWidget::edit(index, trigger, event)) return false;
  if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
    // A cell keeps what its column keeps; opening a longer one loses nothing of it.
    TextLimits::bound(editor, qMax(ColMaxLength(index.column()), static_cast<int>(editor->text().size())));
    const int row = index.row(), col = index.column();
    connect(editor, &QLineEdit::textEdited, this, [this, row, col] { emit ChangeEdit(row, col); });
  }
  return true;
}

int FlexGrid::ColMaxLength(int col) const { return m_ColMaxLength.value(col, TextLimits::ListCell); }

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableWidget::closeEditor(editor, hint);
  const int row = m_EditRow, col = m_EditCol;
  m_EditRow = m_EditCol = -1;
  if (row >= 0) emit AfterEdit(row, col);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const int row = rowAt(pos.y()), col = columnAt(pos.x());
  m_MouseRow = row;
  m_MouseCol = col;
  bool cancel = false;
  emit BeforeMouseDown(int(e->button()), int(e->modifiers() >> 25), pos.x(), pos.y(), cancel);
  if (cancel) return;
  // A press on the fixed column of a row starts moving that row.
  m_DragRow = (e->button() == Qt::LeftButton && col >= 0 && col < m_FixedCols && row >= m_FixedRows) ? row : -1;
  QTableWidget::mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  QTableWidget::mouseReleaseEvent(e);
  const int from = m_DragRow;
  m_DragRow = -1;
  if (from >= 0) DragRowTo(from, rowAt(e->position().toPoint().y()));
  if (e->button() == Qt::LeftButton) emit Click();
}

bool FlexGrid::DragRowTo(int from, int to) {
  if (from < m_FixedRows || from >= rowCount() || to < m_FixedRows || to == from) return false;
  emit BeforeMoveRow(from, to);
  if (to < m_FixedRows || to >= rowCount() || to == from) return false;
  QList<QTableWidgetItem*> items;
  for (int c = 0; c < columnCount(); ++c) items << takeItem(from, c);
  removeRow(from);
  insertRow(to);
  for (int c = 0; c < columnCount(); ++c) setItem(to, c, items[c]);
  setCurrentCell(to, qMax(currentColumn(), 0));
  emit AfterMoveRow(from, to);
  return true;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableWidget::mouseDoubleClickEvent(e);
  emit DblClick();
}

void FlexGrid::scrolled() {
  const int top = TopRow(), left = qMax(0, columnAt(0));
  if (top == m_TopRow && left == m_LeftCol) return;
  const int oldTop = m_TopRow, oldLeft = m_LeftCol;
  m_TopRow = top;
  m_LeftCol = left;
  emit AfterScroll(oldTop, oldLeft, top, left);
}
