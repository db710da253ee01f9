/*
 * Edits the referee names in a grid that stands apart from the stored list. GetData copies the
 * list into the grid, AddRow, DeleteRow and fg_KeyDown change the grid alone, and SaveGrid writes
 * its names back; DeleteAll is the exception and empties the store at once. Row 0 is the head, so
 * data loops start at row 1. Questions to the operator let other events run, and the methods that
 * ask check afterwards that the panel, and where needed the cell, is still what it was.
 */
#include "info/frmCP_I_Referee.h"

#include <QPointer>
#include <QLabel>
#include <QScrollBar>

#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "info/RefereeList.h"
#include "match/MDIMain.h"
#include "platform/Palette.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace {

using Twips::kTwips;  // twips per pixel
constexpr qint64 kFixed = 3157293;
constexpr int kRowHeightTwips = 420;

}  // namespace

frmCP_I_Referee::frmCP_I_Referee() : ListPanel(MDIMain::get()->ClientArea(), colCount) {
  setObjectName(QStringLiteral("frmCP_I_Referee"));
  struct Face {
    int index;
    qint64 back, text;
    bool bold;
  };
  // The first number is the slot in zCmd and the Index of zCmd_Click; the order of the entries is
  // the order in which the buttons are created.
  const Face faces[] = {{3, 0, 65280, false}, {0, 0, 255, false}, {1, 0, 255, true}, {2, 65280, 16711680, false}};
  for (const Face& f : faces) {
    zCommand* b = AddButton(f.index, f.back, f.text, f.bold);
    const int index = f.index;
    connect(b, &zCommand::Click, this, [this, index] { zCmd_Click(index); });
    zCmd[f.index] = b;
  }
  // The head and one empty row, the same least size that GetData keeps.
  fg->setRows(2);
  fg->setColWidth(colHead, 420);
  fg->setColWidth(colName, 2940);
  fg->setColWidth(colId, 900);
  fg->setColWidth(colEdit, 960);
  fg->setColHidden(colId, true);
  fg->setColHidden(colEdit, true);
  connect(fg, &FlexGrid::AfterRowColChange, this,
          [this](int oldRow, int oldCol, int newRow, int newCol) { HighlightAndFrame(oldRow, oldCol, newRow, newCol); });
  // The operator's scroll makes the first row in view the current one, where the list stands; a
  // scroll that brings a clicked row into view leaves that row current.
  connect(fg, &FlexGrid::AfterScroll, this, [this] {
    // The four pieces frame the current cell at its old place; they are hidden first, so that
    // without focus or data rows no frame is left standing over another cell.
    for (QWidget* piece : {pFrTop, pFrBtm, pFrLeft, pFrRight}) piece->hide();
    if (fg->Rows() <= 1) return;
    if (!fg->ScrollingToCurrent()) fg->setTopRowCurrent();
    // The frame stands around the current cell where it is now.
    if (fg->hasFocus()) HighlightAndFrame(fg->Row(), fg->Col(), fg->Row(), fg->Col());
  });
}

void frmCP_I_Referee::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  lTitle->resize(width(), 375 / kTwips);
  fg->setCol(colId);
  fg->setCol(colName);
  LoadFormDefaults();
}

void frmCP_I_Referee::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  const char* keys[4] = {"Delete Row", "Delete All", "SAVE CHANGES", "Add Row"};
  for (int i = 0; i < 4; ++i) LangCaption::setText(zCmd[i], {QString::fromLatin1(keys[i])});
  LangCaption::setCell(fg, 0, colName, {"Referee Name"});
  QFont gridFont = fg->font();
  const qreal size = zCmd[0]->Font().pointSizeF();
  // The grid text is two points smaller than the buttons', unless that would bring it near zero.
  if (size > 3) gridFont.setPointSizeF(size - 2);
  fg->setFont(gridFont);
  LayOutButtons({zCmd[3], zCmd[0], zCmd[1], zCmd[2]});
}

void frmCP_I_Referee::ResizeColumns() {
  // The scroll bar's width is taken off even while the bar is hidden, so the name column does not
  // slide under it when the list grows. Widths here are in twips.
  const int W = (fg->width() - 2 * fg->frameWidth() - fg->verticalScrollBar()->sizeHint().width()) * kTwips;
  // 420 is the head column's width from the constructor. A W of 5000 gives 4580; a W of 3000 would
  // give 2580 and is held at 2940.
  fg->setColWidth(colName, qMax(2940, W - 420));
  for (int r = 0; r < fg->Rows(); ++r) fg->setRowHeightTwips(r, kRowHeightTwips);
  // The cells have moved and changed size, so the frame is drawn again around the current one.
  HighlightAndFrame(0, 0, fg->Row(), fg->Col());
}

void frmCP_I_Referee::StartForm(const QString&, const LangCaption::Text& title, int) {
  LangCaption::setText(lTitle, title);
  show();
  raise();
  // Reads the list again, so names typed earlier but not saved are dropped.
  GetData();
}

bool frmCP_I_Referee::RowCheck(int iRow) const {
  if (iRow < 0 || iRow >= fg->Rows()) return false;
  return !fg->TextMatrix(iRow, colName).isEmpty();
}

void frmCP_I_Referee::GetData() {
  QList<RefereeList::Row> rows;
  Err::clear();
  const bool ok = RefereeList::Read(rows);
  // One row more than there are names, for the head: 11 names give 12 rows, and none gives 2, the
  // head and an empty row to type into.
  fg->setRows(qMax(2, int(rows.size()) + 1));
  for (int r = 1; r < fg->Rows(); ++r) {
    for (int c = 0; c < colCount; ++c) {
      // Rows that were there before keep their contents when the count changes, so cells are
      // emptied before the names go in.
      fg->setTextMatrix(r, c, QString());
      fg->setCellBackColor(r, c, c == colHead ? kFixed : Palette::PanelGrey);
      fg->setCellForeColor(r, c, Palette::White);
    }
    fg->setRowHeightTwips(r, kRowHeightTwips);
  }
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(0, c, kFixed);
    fg->setCellForeColor(0, c, Palette::White);
  }
  for (int n = 0; n < rows.size(); ++n) {
    fg->setTextMatrix(n + 1, colName, rows[n].name);
    fg->setTextMatrix(n + 1, colId, rows[n].id);
  }
  fg->setRow(1);
  // Told last, when the grid is already filled and coloured; after a failed read it still has a
  // row to type into.
  if (!ok) ShowError(Err::number(), Err::description());
}

QStringList frmCP_I_Referee::GridNames() const {
  QStringList names;
  for (int r = 1; r < fg->Rows(); ++r) {
    const QString name = fg->TextMatrix(r, colName);
    // The trimmed text decides only whether the row counts; the name itself is passed on with its
    // spaces. Row order is kept, as the first name is the referee.
    if (!name.trimmed().isEmpty()) names << name;
  }
  return names;
}

bool frmCP_I_Referee::SaveGrid() {
  // An edit still open belongs to the list the operator saves.
  fg->CommitEdit();
  Err::clear();
  // Just the names are handed over; the hidden ids play no part in the save.
  if (!RefereeList::Write(GridNames())) {
    ShowError(Err::number(), Err::description());
    RefusedSave();
    return false;
  }
  Notice::tell(modDatabase::LangMessage("Msg_Referee_List_Saved", "Referee List Saved !"),
               modDatabase::LangMessage("Title_Success", "/* Succes */"));
  return true;
}

void frmCP_I_Referee::AddRow() {
  // A second empty row is not added while the last one has no name.
  const int last = fg->Rows() - 1;
  // A grid cut down to its head row counts as filled: the head holds its caption.
  if (!RowCheck(last)) return;
  // last is an index: with 4 rows it is 3, the count becomes 5 and the new row is number 4.
  fg->setRows(last + 2);
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(last + 1, c, c == colHead ? kFixed : Palette::PanelGrey);
    fg->setCellForeColor(last + 1, c, Palette::White);
  }
  fg->setRowHeightTwips(last + 1, kRowHeightTwips);
}

void frmCP_I_Referee::DeleteRow() {
  const int r = fg->Row();
  if (r < 1 || r >= fg->Rows()) return;  // the head row stays
  const QString name = fg->TextMatrix(r, colName);
  QPointer<frmCP_I_Referee> self(this);
  // A row without a name goes without a question. The default button is No, so a hasty Enter
  // deletes nothing.
  if (!name.isEmpty() &&
      Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Row", "@ [Please Confirm Delete] ?", name),
                      Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                      modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */")) == Dialogs::vbNo) {
    if (self) fg->setFocus();
    return;
  }
  // The question let the event loop run: only a panel still open, with the row it named, goes on.
  if (!self || r >= fg->Rows() || fg->TextMatrix(r, colName) != name) return;
  // Leaves the grid only; the stored list changes at the next SaveGrid.
  fg->RemoveItem(r);
  fg->setFocus();
}

void frmCP_I_Referee::DeleteAll() {
  QPointer<frmCP_I_Referee> self(this);
  frmGuard::ShowForm(modDatabase::LangMessage("Msg_Referee_List_Delete_All", "All Referee List Will Be Deleted !") +
                         QStringLiteral("\r\n") + modDatabase::LangMessage("Msg_Write_Yes", "Write @ to confirm.", modDatabase::LangText("YES")),
                     210, 0xFFFFFF, 1, true);
  // The panel is tested first, as it may have been closed while the confirmation stood open.
  if (!self || !modMain::GuardAnswer) return;
  Err::clear();
  if (!RefereeList::DeleteAll()) {
    ShowError(Err::number(), Err::description());
    return;
  }
  // Drops the old rows before GetData builds the grid from the emptied list. After a failed delete
  // the method has already returned and the names stay in view.
  fg->setRows(1);
  GetData();
}

void frmCP_I_Referee::zCmd_Click(int Index) {
  switch (Index) {
    case 3: AddRow(); break;
    case 0: DeleteRow(); break;
    case 1: DeleteAll(); break;
    case 2: SaveGrid(); break;
    default: break;
  }
}

void frmCP_I_Referee::fg_KeyDown(int KeyCode) {
  if (KeyCode != 46) return;
  // The cell is noted before the question, because the current cell may be another one when the
  // answer comes.
  const int row = fg->Row(), col = fg->Col();
  if (row < 1 || row >= fg->Rows()) return;
  const QString text = fg->TextMatrix(row, col);
  if (text.isEmpty()) return;
  QPointer<frmCP_I_Referee> self(this);
  const int answer = Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Value", "@ [Please Confirm Delete] !", text),
                                     Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                                     modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */"));
  if (!self) return;
  // Clears the cell only if it still exists and holds the text that was named. The row stays,
  // empty, and GridNames passes over it.
  if (answer != Dialogs::vbNo && row < fg->Rows() && col < fg->Cols() && fg->TextMatrix(row, col) == text)
    fg->setTextMatrix(row, col, QString());
  fg->setFocus();
}

void frmCP_I_Referee::ClosePanel() { unload(); }
