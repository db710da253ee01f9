/*
 * Shows the rows of TBL_DESIGN in a grid and lets the operator open, rename or delete the selected
 * one. StartForm fills the grid, with each row's id in a hidden column, and the handlers turn the
 * current row back into that id through idOfRow. Ids below 104 are the master designs, which sets
 * what may be edited or deleted. Typing only changes the grid and sets a marker in column 0; the
 * database gets a new name when Update_Record runs. Questions to the operator run the event loop,
 * so code after them checks that the form still exists before touching it. Opening a design ends
 * in Timer1, which sends the changes to the board and closes the list.
 */
#include "design/frmCP_S_DesignRecord.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "boards/pages/DesignTemplates.h"
#include "boards/windows/BoardSwitching.h"
#include "controls/frmGuard.h"
#include "controls/PanelLook.h"
#include "controls/zCommand.h"
#include "design/DesignStore.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/TextLimits.h"
#include "platform/Palette.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/KeyPreview.h"
#include "platform/PictureBox.h"
#include "platform/WinColor.h"

frmCP_S_DesignRecord::frmCP_S_DesignRecord() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCP_S_DesignRecord"));
  PanelLook::setUpPanel(this);

  lTitle = PanelLook::titleStrip(this);
  ai_back = PanelLook::backButton(this);
  connect(ai_back, &ImageControl::Click, this, &frmCP_S_DesignRecord::ai_back_Click);

  fg = new FlexGrid(this);
  fg->setObjectName(QStringLiteral("fg"));
  // Column 0 holds the edit marker, 1 the name, 2 the date and 3 the design's id, which the
  // handlers read back through idOfRow.
  fg->setCols(4);
  fg->setFixedRows(1);
  fg->setFixedCols(1);
  fg->setEditable(true);
  fg->setColWidth(0, 420);
  fg->setColWidth(1, 4500);
  fg->setColWidth(2, 1500);
  fg->setColHidden(3, true);
  // A rename keeps what a saved design's name keeps.
  fg->setColMaxLength(1, TextLimits::DesignName);
  fg->verticalHeader()->setMinimumSectionSize(24);
  fg->verticalHeader()->setDefaultSectionSize(24);
  fg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fg->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: white; gridline-color: %2; }"
                                   "QTableWidget::item:focus { border: 2px solid %3; }")
                        .arg(WinColor::toQColor(Palette::PanelGrey).name(), WinColor::toQColor(Palette::ButtonGrey).name(),
                             WinColor::toQColor(Palette::TabRed).name()));
  // Lets eventFilter see the grid's key presses before the grid handles them.
  fg->installEventFilter(this);
  // Master designs and blank rows can't be edited.
  connect(fg, &FlexGrid::BeforeEdit, this, [this](int row, int, bool& cancel) {
    // One comparison covers both cases: idOfRow gives 0 for a blank row and an id up to 103 for a
    // master design.
    if (idOfRow(row) < 104) cancel = true;
  });
  // The edit marker: set by every change, from the first key typed into the cell's editor, so
  // a name being edited shows it until the rename button stores it.
  const auto markEdited = [this](int row, int col) {
    // Writing the marker raises cellChanged again, for column 0; the col < 1 test ends that second
    // call. ListLoading keeps a fill from marking each row it writes, and the fixed row test lets
    // the header captions change unmarked.
    if (ListLoading || row < fg->FixedRows() || col < 1 || col > 10) return;
    fg->setTextMatrix(row, 0, QStringLiteral("*"));
  };
  connect(fg, &QTableWidget::cellChanged, this, markEdited);
  connect(fg, &FlexGrid::ChangeEdit, this, markEdited);
  connect(fg, &FlexGrid::RowColChange, this, &frmCP_S_DesignRecord::fg_RowColChange);

  pBottom = new PictureBox(this);
  pBottom->setBackColor(Palette::PanelGrey);
  Line1 = new QFrame(pBottom);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setStyleSheet(QStringLiteral("color: %1;").arg(WinColor::toQColor(Palette::ButtonGrey).name()));
  // Both arrays run in button order, the same index that zCmd_Click switches on: 0 opens, 1
  // renames, 2 deletes.
  const qint64 back[] = {Palette::Blue, Palette::Orange, Palette::Red}, text[] = {Palette::Cyan, Palette::Blue, Palette::White};
  for (int i = 0; i < 3; ++i) {
    // The position and width are provisional; placeByCaptions sets the final ones once the
    // captions are known.
    zCmd[i] = zCommand::place(pBottom, QRect(8, 8, 120, 25), back[i]);
    zCmd[i]->setColor(text[i]);
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }

  // Single shot: one opened design leads to one run of Timer1_Timer, three seconds after the
  // start.
  Timer1.setSingleShot(true);
  Timer1.setInterval(3000);
  connect(&Timer1, &QTimer::timeout, this, &frmCP_S_DesignRecord::Timer1_Timer);

  KeyPreview::escCloses(this, [this] { ai_back_Click(); });
  hide();
}

// Sizes the form to its parent and sets the captions, but reads no designs; the rows come from
// StartForm.
void frmCP_S_DesignRecord::Form_Load() {
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  LoadFormDefaults();
}

void frmCP_S_DesignRecord::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  const LangCaption::Text title{"Design Records", QStringLiteral("Design Records")};
  LangCaption::setText(lTitle, title);
  // The header row must exist before its captions are written, while rows already listed are kept.
  fg->setRows(std::max(1, fg->Rows()));
  LangCaption::setCell(fg, 0, 1, title);
  LangCaption::setCell(fg, 0, 2, {"Date", QStringLiteral("Date")});
  LangCaption::setText(zCmd[0], {"Open Design", QStringLiteral("Open Design")});
  LangCaption::setText(zCmd[1], {"Rename", QStringLiteral("Rename")});
  LangCaption::setText(zCmd[2], {"Delete Design", QStringLiteral("Delete Design")});
  placeByCaptions();
}

// Works from left to right, since each button is placed by the right edge of the one before it.
// All widths are therefore set before the first move. A caption with an AutoWidth of 80 gives a
// button 100 wide.
void frmCP_S_DesignRecord::placeByCaptions() {
  for (zCommand* b : zCmd) {
    b->ReDraw();
    b->resize(b->AutoWidth() + 4 + 16, 25);
  }
  zCmd[1]->move(modFonts::RightEdge(zCmd[0], 8), 8);
  zCmd[2]->move(modFonts::RightEdge(zCmd[1], 8), 8);
}

// Returns 0 for the header, for a row outside the grid and for a blank row, whose empty id cell
// reads as 0. Callers can so reject all of these with a plain lower limit on the id.
qint32 frmCP_S_DesignRecord::idOfRow(int row) const {
  if (row < fg->FixedRows() || row >= fg->Rows()) return 0;
  return static_cast<qint32>(vb::Val(fg->TextMatrix(row, 3)));
}

bool frmCP_S_DesignRecord::RowCheck(int iRow) const {
  return iRow >= 0 && iRow < fg->Rows() && !fg->TextMatrix(iRow, 1).isEmpty();
}

namespace {

// Deletes a saved design, telling the operator why when it cannot go; true when it went.
bool deleteDesign(qint32 id_selected) {
  // Read first, because the messages below need the name and a deleted row could no longer supply
  // it.
  const QString name = modDatabase::GetDBValue(QStringLiteral("TBL_DESIGN"), QStringLiteral("nme"),
                                               QStringLiteral("id=") + db::sqlNumber(qint64(id_selected)));
  switch (DesignStore::Del2Design(id_selected)) {
    // Refused without a message here; zCmd_Click tells the operator about master designs before it
    // gets this far.
    case DesignStore::DeleteResult::MasterDesign: return false;
    case DesignStore::DeleteResult::InUse: {
      QString text = modDatabase::LangTextOr("Msg_Design_In_Use",
                            QStringLiteral("@ is the design of the scoreboard and can't be deleted. Open another design first !"));
      Notice::tell(text.replace(QLatin1Char('@'), name),
                   modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                   Notice::Look::Warning);
      return false;
    }
    case DesignStore::DeleteResult::Failed:
      Notice::tell(modDatabase::LangMessage("Msg_Design_Not_Deleted", "@ could not be deleted. Nothing was changed !", name),
                   modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                   Notice::Look::Warning);
      return false;
    case DesignStore::DeleteResult::Deleted: break;
  }
  return true;
}

}  // namespace

void frmCP_S_DesignRecord::StartForm() {
  // Stays set until the rows are in, so that filling them doesn't mark them as edited.
  ListLoading = true;
  fg->setRows(1);
  // The two conditions split the ids at 103/104, so no design is listed twice. If one query fails,
  // the other's designs are still shown.
  for (const char* sql : {"SELECT * FROM TBL_DESIGN WHERE id<104 ORDER BY id", "SELECT * FROM TBL_DESIGN WHERE id>103 ORDER BY nme"}) {
    db::Recordset rs;
    if (!rs.open(QLatin1String(sql))) continue;
    for (; !rs.eof(); rs.moveNext()) {
      const int r = fg->Rows();
      fg->setRows(r + 1);
      fg->setTextMatrix(r, 0, QString());
      fg->setTextMatrix(r, 1, rs.text(QStringLiteral("nme")));
      fg->setTextMatrix(r, 2, rs.text(QStringLiteral("dt")));
      fg->setTextMatrix(r, 3, rs.text(QStringLiteral("id")));
    }
  }
  if (fg->Rows() > 1) fg->setCurrentCell(1, 1);
  ListLoading = false;
  show();
  raise();
}

void frmCP_S_DesignRecord::zCmd_Click(int Index) {
  const int row = fg->Row();
  const qint32 id = idOfRow(row);
  // The name comes from the grid, not the database, so it includes an edit that is not stored yet;
  // renaming relies on this.
  const QString name = row >= 1 && row < fg->Rows() ? fg->TextMatrix(row, 1) : QString();
  switch (Index) {
    case 0: {
      // Leaves out blank rows (id 0) and ids up to 100; 101 to 103 can be opened although they are
      // master designs.
      if (id < 101) return;
      QString message = modDatabase::LangTextOr("Msg_Board_Reset", QStringLiteral("The design of the board will be reset to @ !"));
      // The question lets the event loop run: the list may be filled again or closed (its own
      // timer of an earlier opening) before the answer. The design applied is the one the
      // question named, and only a list still open goes on.
      QPointer<frmCP_S_DesignRecord> self(this);
      frmGuard::ShowForm(message.replace(QLatin1Char('@'), name), Palette::TabRed, Palette::White, 1, false);
      if (!modMain::GuardAnswer) return;
      if (!modHTML::LoadBoardTemplate(id)) {
        QString failed = modDatabase::LangTextOr("Msg_Reset_Failed", QStringLiteral("The factory design of @ could not be applied. Nothing was changed !"));
        Notice::tell(failed.replace(QLatin1Char('@'), name),
                     modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                     Notice::Look::Warning);
        return;
      }
      // The list stays up until the timer fires; Timer1_Timer then does the rest. If the form went
      // away during the question, the design is still applied but no timer is started.
      if (self) self->Timer1.start();
      break;
    }
    case 1:
      // A name of fewer than two characters, an emptied one included, is not stored.
      if (name.size() < 2) return;
      Update_Record(id, name, row);
      break;
    case 2:
      if (id < 104) {
        Notice::tell(modDatabase::LangMessage("Msg_Master_Design_Delete", "You Can't Delete Master Designs!"),
                     modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                     Notice::Look::Error);
        return;
      }
      {
        // As for opening: the design the question named goes, and a list still open is filled again.
        QPointer<frmCP_S_DesignRecord> self(this);
        frmGuard::ShowForm(modDatabase::LangMessage("Msg_Design_Delete", "@ Design Will Be Deleted Are You Sure?", name),
                           Palette::TabRed, Palette::White, 1, false);
        if (!modMain::GuardAnswer) return;
        // The deletion doesn't depend on the form; only the refill does, hence the order of the
        // two tests.
        if (deleteDesign(id) && self) self->StartForm();
      }
      break;
    default: break;
  }
}

void frmCP_S_DesignRecord::Timer1_Timer() {
  Timer1.stop();
  BoardSwitching::SendChangesToBoard();
  subsystem::get<ISettings>().ShowDesignEditor(1, 1);
  unload();
}

// Failure is told by the sign: for design 110 the result is 110 when stored, and -110 when the row
// is missing or can't be written.
qint32 frmCP_S_DesignRecord::Update_Record(qint32 id, const QString& Name, int iRow) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_DESIGN WHERE id=") + db::sqlNumber(qint64(id))) || rs.eof()) return -id;
  rs.setField("nme", Name);
  if (!rs.update()) return -id;
  // Reached only after the update succeeded, so a failed rename keeps its marker. A row number
  // outside the grid skips this step, and the name is stored all the same.
  if (iRow >= 1 && iRow < fg->Rows()) {
    ListLoading = true;
    fg->setTextMatrix(iRow, 0, QString());
    ListLoading = false;
  }
  return id;
}

void frmCP_S_DesignRecord::Del2Design(qint32 id_selected) {
  if (deleteDesign(id_selected)) StartForm();
}

// Takes away the blank last row, as added by the Down key, once the selection has left it. With
// rows 0 to 5 and row 5 blank, moving to row 3 removes row 5. A single row below the header is
// kept even when blank. The marker column isn't looked at, so a marker alone doesn't keep a row.
void frmCP_S_DesignRecord::fg_RowColChange() {
  const int row = fg->Row();
  const int last = fg->Rows() - 1;
  if (fg->Rows() == 2 || row == last || last < 1) return;
  if (fg->TextMatrix(last, 1).trimmed().isEmpty() && fg->TextMatrix(last, 2).trimmed().isEmpty() &&
      fg->TextMatrix(last, 3).trimmed().isEmpty())
    fg->RemoveItem(last);
}

bool frmCP_S_DesignRecord::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fg && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Adds a row only below a last row that has a name, so blank rows don't pile up. The event is
    // passed on afterwards, which lets the grid move into the new row.
    if (key->key() == Qt::Key_Down && RowCheck(fg->Row()) && fg->Row() == fg->Rows() - 1) {
      // The new row has no id, so BeforeEdit refuses to edit it.
      fg->setRows(fg->Rows() + 1);
    } else if (key->key() == Qt::Key_Delete && !fg->Editing()) {
      // Handled only while no cell editor is open, and then kept from the grid, even when
      // fg_DeleteKey decides to do nothing.
      fg_DeleteKey(key->modifiers());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmCP_S_DesignRecord::fg_DeleteKey(Qt::KeyboardModifiers modifiers) {
  // The modifiers are masked to these four, so others such as the keypad flag don't matter. Shift
  // alone stops here; Ctrl+Shift doesn't equal Shift and goes on.
  if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::ShiftModifier) return;
  const int row = fg->Row(), col = fg->Col();
  if (row < fg->FixedRows() || col < fg->FixedCols() || row >= fg->Rows()) return;
  const QString text = fg->TextMatrix(row, col);
  if (text.isEmpty()) return;
  // Only the grid's cell is cleared (its edit marker shows it); the rename button stores a name.
  QPointer<frmCP_S_DesignRecord> self(this);
  // "No" is the default button, so pressing Enter by reflex clears nothing.
  if (Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Value", "@ [Please Confirm Delete] !", text),
                      Dialogs::vbYesNo | Dialogs::vbQuestion | Dialogs::vbDefaultButton2,
                      modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */")) != Dialogs::vbYes)
    return;
  // The question let the event loop run: the list may be gone or filled again by now.
  if (self && row < fg->Rows() && col < fg->Cols() && fg->TextMatrix(row, col) == text) fg->setTextMatrix(row, col, QString());
}

void frmCP_S_DesignRecord::ai_back_Click() { unload(); }

void frmCP_S_DesignRecord::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  lTitle->setGeometry(0, 0, w, 25);
  ai_back->setGeometry(0, 0, 25, 25);
  // The arrow shares the strip's left 25 pixels and must lie above it to be seen and clicked.
  ai_back->raise();
  pBottom->setGeometry(0, h - 42, w, 42);
  Line1->setGeometry(0, 0, w, 1);
  // Leaves 8 pixels on each side. At a height of 600 the grid is 517 high and runs from 33 to 550,
  // and the bottom bar starts at 558. The limits at 0 avoid negative sizes while the form is very
  // small.
  fg->setGeometry(8, 25 + 8, std::max(0, w - 16), std::max(0, h - 42 - 25 - 16));
}

void frmCP_S_DesignRecord::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  QWidget::changeEvent(e);
}
