/*
 * Builds, fills and places the widgets of an editor for CSS declarations: one grid for elements,
 * another for the declarations of a class. A combo and a "..." button float inside the second
 * grid's viewport and are put over a row when needed. That grid holds the property in column 0,
 * the value in column 1 and the record's id in hidden column 2. What must last between calls sits
 * in the cells and in the buttons' Tag, so showPicker has to set the tool before openPicker can
 * act on it.
 */
#include "controls/ElementView.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "controls/ButtonRow.h"
#include "controls/frmSelectColor.h"
#include "controls/frmSelectFont.h"
#include "controls/zCommand.h"
#include "foundation/vb.h"
#include "platform/FlatComboBox.h"
#include "platform/Mirror.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/KeyPreview.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/database/Database.h"

namespace ElementView {

namespace {
constexpr int kDeclarationButton = 25;  // the side of "+", "-" and "?"
}  // namespace

void styleGrid(FlexGrid* grid, int cols) {
  grid->setFixedRows(0);
  grid->setFixedCols(0);
  grid->setCols(cols);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setMinimumSectionSize(25);
  grid->verticalHeader()->setDefaultSectionSize(25);
  grid->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: white; gridline-color: %2; }"
                                     "QTableWidget::item:selected { background: white; color: %3; }")
                          .arg(WinColor::toQColor(Palette::PanelGrey).name(), WinColor::toQColor(Palette::ButtonGrey).name(),
                               WinColor::toQColor(12582912).name()));
}

FlexGrid* elementGrid(QWidget* parent) {
  auto* fge = new FlexGrid(parent);
  fge->setObjectName(QStringLiteral("fge"));
  styleGrid(fge, 4);
  fge->setEditable(false);
  fge->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only column 0 is visible; the other three can carry data for a row without showing it.
  for (int c = 1; c < 4; ++c) fge->setColHidden(c, true);
  fge->horizontalHeader()->setStretchLastSection(true);
  return fge;
}

FlexGrid* declarationGrid(QWidget* parent) {
  auto* fgc = new FlexGrid(parent);
  fgc->setObjectName(QStringLiteral("fgc"));
  // CSS reads left to right in every language.
  fgc->setLayoutDirection(Qt::LeftToRight);
  styleGrid(fgc, 3);
  fgc->setEditable(true);
  fgc->setColWidth(0, 1755);
  fgc->setColHidden(2, true);
  // The value takes the room the property leaves, whatever the grid's width and its scroll bar:
  // the two columns never reach past the grid, so an edit never leaves it scrolled sideways.
  fgc->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  return fgc;
}

FlatComboBox* propertyCombo(FlexGrid* fgc, QObject* keyFilter) {
  // The viewport is the parent, so the row and column positions the grid reports can be used
  // directly as the combo's coordinates.
  auto* cbCSS = new FlatComboBox(fgc->viewport());
  cbCSS->setEditable(true);
  cbCSS->setInsertPolicy(QComboBox::NoInsert);
  cbCSS->hide();
  cbCSS->installEventFilter(keyFilter);
  // In an editable combo the typing happens in its inner line edit, so the filter has to watch
  // both objects to see Enter.
  if (cbCSS->lineEdit()) cbCSS->lineEdit()->installEventFilter(keyFilter);
  return cbCSS;
}

zCommand* pickerButton(FlexGrid* fgc) {
  zCommand* zCmdSelect = zCommand::place(fgc->viewport(), QRect(0, 0, 24, 24), Palette::Blue);
  zCmdSelect->setColor(Palette::Yellow);
  zCmdSelect->setText(QStringLiteral("..."));
  zCmdSelect->hide();
  return zCmdSelect;
}

void closeOnEsc(QWidget* editor, const std::function<void()>& close) { KeyPreview::escCloses(editor, close); }

void loadPropertyNames(FlatComboBox* cbCSS, FlexGrid* fgc) {
  QFont comboFont = fgc->font();
  // pointSizeF returns -1 for a font sized in pixels, and Qt rejects sizes of zero or less, hence
  // the floor of 1.
  comboFont.setPointSizeF(std::max(1.0, comboFont.pointSizeF() - 1));
  cbCSS->setFont(comboFont);
  cbCSS->clear();
  db::Recordset rs;
  if (rs.open(QStringLiteral("SELECT * FROM TBL_PAGE_CSS ORDER BY val")))
    for (; !rs.eof(); rs.moveNext()) cbCSS->addItem(rs.text(QStringLiteral("val")));
}

// Returns the key code of Enter or Return pressed in the combo or its line edit, and 0 for any
// other event. It does not consume the event; that is left to the calling filter.
int enterKeyIn(FlatComboBox* cbCSS, QObject* watched, QEvent* event) {
  if ((watched == cbCSS || (cbCSS && watched == cbCSS->lineEdit())) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return key;
  }
  return 0;
}

void listDeclarations(FlexGrid* fgc, qint64 id_cls) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=") + db::sqlNumber(id_cls) +
               QStringLiteral(" ORDER BY row,nme")))
    return;
  // The row count is set record by record, so the first record cuts a longer old list down to one
  // row. With no records the loop does not run and the grid stays as it was.
  for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
    fgc->setRows(r + 1);
    fgc->setTextMatrix(r, 0, rs.text(QStringLiteral("nme")));
    fgc->setTextMatrix(r, 1, rs.text(QStringLiteral("data")));
    fgc->setTextMatrix(r, 2, rs.text(QStringLiteral("id")));
  }
}

void showStoredDeclaration(FlexGrid* fgc, int row) {
  // A row that has no record yet has no id in column 2, which reads as 0, and keeps what was
  // typed.
  const qint64 id = static_cast<qint64>(vb::Val(fgc->TextMatrix(row, 2)));
  if (id <= 0) return;
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT nme, data FROM TBL_KX_DOM_CLS_CSS WHERE id=") + db::sqlNumber(id)) || rs.eof()) return;
  fgc->setTextMatrix(row, 0, rs.text(QStringLiteral("nme")));
  fgc->setTextMatrix(row, 1, rs.text(QStringLiteral("data")));
}

void showPropertyCombo(FlexGrid* fgc, FlatComboBox* cbCSS, int row) {
  // Row positions are relative to the viewport and change with scrolling, so the place is taken
  // anew at each call.
  cbCSS->setGeometry(0, fgc->rowViewportPosition(row), fgc->columnWidth(0) - 1, fgc->rowHeight(row) - 1);
  cbCSS->setEditText(fgc->TextMatrix(row, 0));
  cbCSS->show();
}

void showPicker(FlexGrid* fgc, zCommand* zCmdSelect, int row) {
  const QString property = fgc->TextMatrix(row, 0);
  QString tool;
  // Any property containing "color" gets the colour tool, "background-color" for example, while
  // the font tool needs the exact name. Other properties return early, and a button already on
  // show is not hidden here.
  if (property.contains(QLatin1String("color"))) tool = QStringLiteral("color");
  if (property == QLatin1String("font-family")) tool = QStringLiteral("font");
  if (tool.isEmpty()) return;
  const int top = fgc->rowViewportPosition(row), h = fgc->rowHeight(row) - 1;
  zCmdSelect->resize(h, h);
  // The button is a square as high as the row less one pixel, set against the right end of the
  // value column.
  zCmdSelect->move(fgc->columnViewportPosition(1) + fgc->columnWidth(1) - zCmdSelect->width(), top);
  zCmdSelect->Tag = tool;
  zCmdSelect->show();
  zCmdSelect->raise();
}

void openPicker(FlexGrid* fgc, zCommand* zCmdSelect, int fontStartCol) {
  const int row = fgc->Row();
  // Row can be negative when no cell is current, so it is checked before any cell is read.
  if (row < 0 || row >= fgc->Rows()) return;
  if (zCmdSelect->Tag == QLatin1String("color")) {
    frmSelectColor::get()->ShowColor4FlexGrid(fgc, row, 1, fgc->TextMatrix(row, 1));
    frmSelectColor::ShowModal();
  } else if (zCmdSelect->Tag == QLatin1String("font")) {
    // The target cell is in column 1 as for colours, but the starting text comes from the column
    // the caller names.
    frmSelectFont::get()->ShowColor4FlexGrid(fgc, row, 1, fgc->TextMatrix(row, fontStartCol));
    frmSelectFont::ShowModal();
  }
}

void addDeclarationRow(FlexGrid* fgc, qint64 classId) {
  if (classId <= 0) return;
  const int rows = fgc->Rows();
  // A new row is added only when the last one has a property name of at least two characters after
  // trimming, so repeated presses do not pile up blank rows.
  if (rows == 0 || fgc->TextMatrix(rows - 1, 0).trimmed().size() > 1) fgc->setRows(rows + 1);
}

void disarmDelete(zCommand* minus) {
  minus->Tag = QStringLiteral("0");
  minus->setColor(Palette::Red);  // the darker red does not read on black
  minus->setBackColor(Palette::Black);
}

// Deleting takes two presses: the first finds Tag 0, marks the button and returns false, the
// second finds Tag 1 and returns true. The button stays armed until disarmDelete resets it, so
// callers need that call after a deletion or a change of row.
bool armDelete(zCommand* minus) {
  if (vb::Val(minus->Tag) != 0) return true;
  minus->Tag = QStringLiteral("1");
  minus->setColor(Palette::White);
  minus->setBackColor(Palette::TabRed);
  return false;
}

// The order matters: the declaration grid starts where the element grid ends, and the buttons take
// their places from both grids, so each step needs the geometry set before it.
void layOut(QWidget* editor, const Parts& parts, std::span<zCommand* const> zCmdCSS, int belowElements) {
  const int w = editor->width(), h = editor->height();
  parts.lTitle->setGeometry(0, 0, w, 25);
  parts.ai_back->setGeometry(0, 0, 25, 25);
  parts.ai_back->raise();
  // The element grid gets two fifths of the width: at w 800, 646 / 2.5 gives 258. The clamps keep
  // a very small editor from producing negative sizes.
  const int fgeWidth = static_cast<int>((w - 170 + 16) / 2.5);
  parts.fge->setGeometry(170, 64, std::max(0, fgeWidth), std::max(0, h - 64 - belowElements));
  const int fgcLeft = platform::logicalRight(parts.fge, 8);
  parts.fgc->setGeometry(fgcLeft, 96, std::max(0, w - fgcLeft - 8), std::max(0, h - 96));
  // The class tabs and the declaration buttons over the declarations: narrowed (their captions
  // drawn smaller) where the panel is too narrow for them, so that the last stays inside it.
  QList<QWidget*> row{parts.zCmdTab[0], parts.zCmdTab[1]};
  QList<int> widths{parts.zCmdTab[0]->AutoWidth() + 20, parts.zCmdTab[1]->AutoWidth() + 20};
  for (zCommand* b : zCmdCSS) {
    row << b;
    widths << kDeclarationButton;
  }
  // The row starts at 64 and the declarations at 96. Wrapping onto a second row would run into the
  // grid, so the buttons shrink instead.
  ButtonRow::layOut(row, widths, w - 8, {fgcLeft, 64, 8, 0}, ButtonRow::Shrink);
  parts.zCmdAct[0]->move(platform::logicalX(parts.fge), 32);
  parts.zCmdAct[1]->move(platform::logicalX(parts.fgc), 32);
}

}  // namespace ElementView
