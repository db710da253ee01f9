/*
 * Lets the operator edit the stored teams in a grid and hand one of them to the match as home or
 * visitor side. StartForm loads the teams, edits only mark their rows, and SaveGrid later writes
 * the marked rows through TeamDatabase one by one. Deleting a team and taking it for the match act
 * at once, on the current row, after a question. Those actions and the player list need an id, so
 * a new row must be saved first. m_loading keeps the grid's own refilling from being taken for
 * edits by the operator.
 */
#include "teams/frmCP_I_Teams.h"

#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "match/MDIMain.h"
#include "platform/Palette.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/TextLimits.h"
#include "teams/TeamDatabase.h"
#include "teams/frmCP_I_TeamsDB.h"
#include "platform/Twips.h"

namespace {
using Twips::kTwips;  // twips per pixel
constexpr qint64 kFixedCells = 2960685;
}  // namespace

frmCP_I_Teams::frmCP_I_Teams() : ListPanel(MDIMain::get()->ClientArea(), colCount) {
  setObjectName(QStringLiteral("frmCP_I_Teams"));
  m_bottomTwips = 990;
  FillColour(pBack, Palette::Blue);
  struct Face {
    int index;
    qint64 back, text;
  };
  // The first number is the button's index, which is also its place in l_tab_com and the case it
  // reaches in l_tab_com_Click.
  const Face faces[] = {{3, Palette::Blue, Palette::Yellow}, {4, Palette::Blue, Palette::Yellow}, {1, Palette::TabGreen, Palette::White},
                        {5, 0, Palette::Green},        {0, 0, Palette::Red},          {2, Palette::Green, Palette::Blue}};
  for (const Face& f : faces) {
    zCommand* b = AddButton(f.index, f.back, f.text);
    b->setObjectName(QStringLiteral("l_tab_com%1").arg(f.index));
    // Copied so that the lambda holds its own value; f is a reference that ends with the loop.
    const int index = f.index;
    connect(b, &zCommand::Click, this, [this, index] { l_tab_com_Click(index); });
    l_tab_com[f.index] = b;
  }
  for (int i : {3, 4, 1}) l_tab_com[i]->move(l_tab_com[i]->x(), 120 / kTwips);
  for (int i : {5, 0, 2}) l_tab_com[i]->move(l_tab_com[i]->x(), 600 / kTwips);

  fg->setRows(2);
  fg->setColWidth(colMark, 420);
  fg->setColWidth(colName, 3495);
  fg->setColWidth(colId, 900);
  fg->setColWidth(colEdit, 960);
  // Hidden columns still carry text: RowId reads the id from here and SaveGrid the edit mark from
  // the next column.
  fg->setColHidden(colId, true);
  fg->setColHidden(colEdit, true);
  // A stored team's name becomes the match's: it keeps what the match keeps.
  fg->setColMaxLength(colName, TextLimits::TeamName);
  fg->setTextMatrix(0, colId, QStringLiteral("id"));
  fg->setTextMatrix(0, colEdit, QStringLiteral("is edit"));
  // The row that Delete Row, Set Home Team, Set Visitor Team and Player List act on.
  ShowCurrentRow(Palette::White, Palette::Blue);
  connect(fg, &FlexGrid::AfterRowColChange, this, &frmCP_I_Teams::fg_AfterRowColChange);
  connect(fg, &FlexGrid::AfterEdit, this, &frmCP_I_Teams::fg_AfterEdit);
  // Only names in data rows can be typed. The heading, the star and the two hidden columns are
  // written by code alone.
  connect(fg, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
    if (row < 1 || col != colName) cancel = true;
  });
}

void frmCP_I_Teams::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  LoadFormDefaults();
}

void frmCP_I_Teams::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  LangCaption::setText(lTitle, {"TEAM DATABASE"});
  // The order follows the button indexes, not the places on screen: entry 3 is the home button,
  // entry 0 the delete button. Moving an entry would put a caption on a button that does something
  // else.
  const char* keys[6] = {"Delete Row", "Player List", "SAVE CHANGES", "Set Home Team", "Set Visitor Team", "Add Row"};
  for (int i = 0; i < 6; ++i) LangCaption::setText(l_tab_com[i], {keys[i]});
  LangCaption::setCell(fg, 0, colName, {"Team Name"});
  QFont gridFont = fg->font();
  const qreal size = l_tab_com[0]->Font().pointSizeF();
  // The grid is set two points smaller than the buttons, 14 giving 12. Sizes of 3 or less are left
  // alone; this also covers the -1 that Qt returns for a font sized in pixels.
  if (size > 3) gridFont.setPointSizeF(size - 2);
  fg->setFont(gridFont);
  LayOutButtons({l_tab_com[3], l_tab_com[4], l_tab_com[1]});
  LayOutButtons({l_tab_com[5], l_tab_com[0], l_tab_com[2]});
}

void frmCP_I_Teams::ResizeColumns() {
  // Room for the scroll bar is taken off even while it is not showing, so the name column need not
  // change when it appears. The pixels left are turned into twips, the unit of the column widths.
  const int W = (fg->width() - 2 * fg->frameWidth() - fg->verticalScrollBar()->sizeHint().width()) * kTwips;
  // 420 is the width of the mark column. With W = 6000 the name gets 5580; with W = 3000 it keeps
  // its minimum of 3495.
  fg->setColWidth(colName, qMax(3495, W - 420));
  // Called by hand because a new width does not move the current cell, yet the highlight has to
  // follow it. -1 stands for no previous cell.
  fg_AfterRowColChange(-1, -1, fg->Row(), fg->Col());
}

void frmCP_I_Teams::ClosePanel() { unload(); }

void frmCP_I_Teams::PaintRow(int row) {
  fg->setRowHeightTwips(row, 360);
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(row, c, c == colMark ? kFixedCells : Palette::PanelGrey);
    fg->setCellForeColor(row, c, Palette::White);
  }
}

// The new row gets colours but no edit mark and does not become current here. While it stays
// empty, fg_AfterRowColChange may take it away again.
void frmCP_I_Teams::AppendRow() {
  fg->setRows(fg->Rows() + 1);
  PaintRow(fg->Rows() - 1);
}

// Only a name without any character fails; one made of blanks passes.
bool frmCP_I_Teams::RowCheck(int iRow) const { return !fg->TextMatrix(iRow, colName).isEmpty(); }

// Gives 0 for the heading, for a row outside the grid and for a row not saved yet, so callers can
// treat 0 as "no stored team".
qint64 frmCP_I_Teams::RowId(int row) const {
  if (row < 1 || row >= fg->Rows()) return 0;
  return static_cast<qint64>(db::val(fg->TextMatrix(row, colId)));
}

void frmCP_I_Teams::StartForm() {
  // Stays set until the cells are filled, so that MarkEdited ignores whatever the filling sets
  // off.
  m_loading = true;
  QList<TeamDatabase::Team> teams;
  Err::clear();
  const bool ok = TeamDatabase::ReadTeams(teams);
  fg->setRows(1);
  // Going down to one row first drops the old data rows. At least one data row is then made: no
  // teams give 2 rows, five teams give 6.
  fg->setRows(qMax<int>(2, teams.size() + 1));
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(0, c, kFixedCells);
    fg->setCellForeColor(0, c, Palette::White);
  }
  for (int r = 1; r < fg->Rows(); ++r) PaintRow(r);
  for (int r = 1; r < fg->Rows(); ++r)
    for (int c = 0; c < colCount; ++c) fg->setTextMatrix(r, c, QString());
  for (int n = 0; n < teams.size(); ++n) {
    fg->setTextMatrix(n + 1, colName, teams[n].name);
    fg->setTextMatrix(n + 1, colId, QString::number(teams[n].id));
  }
  fg->setRow(1);
  // Stepping through another column makes the move to the name column a real change even if that
  // column was current before.
  fg->setCol(colId);
  fg->setCol(colName);
  m_loading = false;
  show();
  raise();
  // The error waits until the panel is visible. A failed read still leaves a usable grid with at
  // least one row.
  if (!ok) ShowError(Err::number(), Err::description());
}

qint64 frmCP_I_Teams::Add_Record(const QString& Name) { return TeamDatabase::AddTeam(Name); }

qint64 frmCP_I_Teams::Update_Record(qint64 id, const QString& Name) { return TeamDatabase::RenameTeam(id, Name); }

bool frmCP_I_Teams::Del_Record(qint64 id) { return TeamDatabase::DeleteTeam(id); }

// Each row is stored on its own, so one that fails does not undo or stop the others. The counts
// gathered on the way make up the closing message.
void frmCP_I_Teams::SaveGrid(int) {
  // Ends an edit still open in a cell, so that the text being typed is part of this save.
  fg->CommitEdit();
  int added = 0, updated = 0, failed = 0;
  QString firstError;
  for (int r = 1; r < fg->Rows(); ++r) {
    const qint64 id = RowId(r);
    const QString name = fg->TextMatrix(r, colName);
    const int mark = static_cast<int>(db::val(fg->TextMatrix(r, colEdit)));
    auto colour = [&](qint64 c) {
      for (int col = colName; col <= colEdit; ++col) fg->setCellForeColor(r, col, c);
    };
    // This comes before the test of the mark, so a row without a name counts as failed even when
    // it was never edited. It sets no error text, only the red colour and the count.
    if (name.isEmpty()) {
      ++failed;
      colour(Palette::Red);
      continue;
    }
    // Takes away the red of an earlier failed try, also on rows that are not stored this time.
    colour(Palette::White);
    if (mark != 1) continue;
    Err::clear();
    // Writing the id and clearing the mark below must not mark the row as edited again.
    m_loading = true;
    const qint64 result = id != 0 ? Update_Record(id, name) : Add_Record(name);
    // A rename answers with the id itself or its negative: for team 7, 7 is success and -7
    // failure. An insert answers with the new id, or 0 on failure.
    const bool good = id != 0 ? result == id : result > 0;
    if (good) {
      // Saved: the id goes back into the row and the edit mark goes.
      fg->setTextMatrix(r, colId, QString::number(result));
      fg->setTextMatrix(r, colMark, QString());
      fg->setTextMatrix(r, colEdit, QStringLiteral("0"));
      if (id != 0)
        ++updated;
      else
        ++added;
    } else {
      // Not saved: the row keeps its id, its name and its mark, so the next save tries again.
      ++failed;
      colour(Palette::Red);
      // Only the first error is kept for the message; later ones show just in the count of failed
      // rows.
      if (firstError.isEmpty())
        firstError = QString::number(Err::number()) + QStringLiteral(" ") + Err::description();
    }
    m_loading = false;
  }
  // Nothing was marked and no name was empty, so there is nothing to report.
  if (added + updated + failed == 0) return;
  QString text;
  const QString line = QStringLiteral("\r\n");
  if (added) text += modDatabase::LangMessage("Msg_Rows_Added", "@ Row Added !", QString::number(added)) + line;
  if (updated) text += modDatabase::LangMessage("Msg_Rows_Updated", "@ Row Updated !", QString::number(updated)) + line;
  if (failed) text += modDatabase::LangMessage("Msg_Rows_Failed", "@ Row Data Failed !", QString::number(failed)) + line;
  if (!firstError.isEmpty()) text += firstError + line;
  text += modDatabase::LangMessage("Msg_Save_Done", "Save !");
  Notice::tell(text, modDatabase::LangMessage("Title_Results", "/* Results */"), Notice::Look::Warning);
  // Reached only when the database turned a row down. Rows that failed for an empty name leave
  // firstError empty.
  if (!firstError.isEmpty()) RefusedSave();
}

bool frmCP_I_Teams::SetTeam(const QString& id_team, const QString& HorV) {
  const int row = fg->Row();
  // Read before the question, so the name the operator confirms is the one the match gets, even if
  // the grid changes meanwhile.
  const QString name = fg->TextMatrix(row, colName);
  QPointer<frmCP_I_Teams> self(this);
  if (Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Set_For_Match", "@ [Please Set For Match] ?", name),
                      Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                      modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */")) == Dialogs::vbNo) {
    if (self) fg->setFocus();
    return false;
  }
  // The question let the event loop run: only a panel still open goes on.
  if (!self) return false;
  // Any other letter stops here, before the match is touched.
  if (HorV != QLatin1String("H") && HorV != QLatin1String("V")) return false;
  Err::clear();
  // The players are taken over first and the name is set only after that worked, so the match
  // cannot show the new name over the old list.
  if (!TeamDatabase::TakeAsSide(static_cast<qint64>(db::val(id_team)), HorV)) {
    // The side's list is as it was, and so is its name.
    ShowError(Err::number(), Err::description());
    return false;
  }
  const MatchState::Field field = HorV == QLatin1String("H") ? MatchState::HomeName : MatchState::GuestName;
  MatchState::set(field, name);
  // A name stored longer (by an earlier version) goes in as far as the match keeps it, and says so.
  if (name.size() > MatchState::MaxLength(field))
    Notice::tell(modDatabase::LangMessage("Msg_Team_Name_Cut",
                                          "This team's name is longer than a match keeps: the match took its first @ characters.",
                                          QString::number(MatchState::MaxLength(field))),
                 modDatabase::LangMessage("Title_Transfer", "/* Transfer */"),
                 Notice::Look::Warning);
  return true;
}

void frmCP_I_Teams::l_tab_com_Click(int Index) {
  const int row = fg->Row();
  switch (Index) {
    case 5: AppendRow(); break;
    case 0: {
      const qint64 id = RowId(row);
      // A row that was never stored has id 0, and there is nothing in the database to delete for
      // it.
      if (id < 1) return;
      QPointer<frmCP_I_Teams> self(this);
      if (Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Row", "@ [Please Confirm Delete] ?",
                                                   fg->TextMatrix(row, colName)),
                          Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                          modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */")) == Dialogs::vbNo) {
        if (self) fg->setFocus();
        return;
      }
      if (!self) return;
      Err::clear();
      // The database goes first: if it refuses, the row stays in the grid as it was.
      if (!Del_Record(id)) {
        ShowError(Err::number(), Err::description());
        return;
      }
      fg->RemoveItem(row);
      // With only the heading left, an empty row is added and made current, so the operator has a
      // place to type.
      if (fg->Rows() == 1) {
        AppendRow();
        fg->setRow(1);
      }
      fg->setFocus();
      break;
    }
    case 2: SaveGrid(0); break;
    case 3:
    case 4: {
      const qint64 id = RowId(row);
      if (id <= 0) return;
      // SetTeam reports its own failures and returns false when the operator declines, so the
      // success message follows only a completed transfer.
      if (SetTeam(QString::number(id), Index == 3 ? QStringLiteral("H") : QStringLiteral("V")))
        Notice::tell(modDatabase::LangMessage("Msg_Transfer_Done", "Successfully Completed"),
                     modDatabase::LangMessage("Title_Transfer", "/* Transfer */"));
      break;
    }
    case 1: {
      const qint64 id = RowId(row);
      if (id <= 0) return;
      frmCP_I_TeamsDB* list = frmCP_I_TeamsDB::get();
      // The player list opens by the stored id; the name from the grid serves only as its title.
      list->StartForm(QString::number(id), fg->TextMatrix(row, colName), 0);
      list->setFocus();
      break;
    }
    default: break;
  }
}

// Sets two marks together: the hidden "1" that SaveGrid looks for and the star the operator sees.
// Calls made while m_loading is set, or for a row that does not exist, do nothing.
void frmCP_I_Teams::MarkEdited(int row) {
  if (m_loading || row < 1 || row >= fg->Rows()) return;
  fg->setTextMatrix(row, colEdit, QStringLiteral("1"));
  fg->setTextMatrix(row, colMark, QStringLiteral("*"));
}

void frmCP_I_Teams::fg_AfterEdit(int row, int col) {
  // Column 0 holds the star itself and is left out. The grid ends at column 3, so the upper bound
  // of 10 shuts out none of its columns.
  if (col >= 1 && col <= 10) MarkEdited(row);
}

void frmCP_I_Teams::fg_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol) {
  HighlightAndFrame(oldRow, oldCol, newRow, newCol);
  // The frame around the current cell is shown only while the grid has the focus.
  if (!fg->hasFocus())
    for (QWidget* piece : {pFrTop, pFrBtm, pFrLeft, pFrRight}) piece->hide();
  // An empty last row (from Add Row or the Down key) goes once another row is current.
  const int last = fg->Rows() - 1;
  // The last row stays if it is the only data row or the current one. With 4 rows the last is 3,
  // so moving to row 2 lets the check below run.
  if (fg->Rows() <= 2 || newRow == last || newRow < 1) return;
  // The edit column counts too: a row whose name was typed and then cleared still holds "1" there
  // and is kept.
  const QString joined = fg->TextMatrix(last, colName) + fg->TextMatrix(last, colId) + fg->TextMatrix(last, colEdit);
  if (joined.trimmed().isEmpty()) fg->setRows(last);
}

void frmCP_I_Teams::fg_KeyDown(int KeyCode) {
  const int row = fg->Row(), col = fg->Col();
  if (KeyCode == 40) {
    // Down adds a row only below a last row that has a name, so empty rows do not pile up.
    if (row == fg->Rows() - 1 && RowCheck(row)) AppendRow();
    return;
  }
  if (KeyCode == 46) {
    const QString text = fg->TextMatrix(row, col);
    if (row < 1 || col < 1 || text.isEmpty()) return;
    QPointer<frmCP_I_Teams> self(this);
    const int answer = Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Value", "@ [Please Confirm Delete] !", text),
                                       Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                                       modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */"));
    // The question let the event loop run: only a panel still open clears the value it named.
    if (!self) return;
    // The grid may have changed during the question, so the cell must still exist and still hold
    // the text that was named. Clearing a name stores nothing by itself, and SaveGrid counts a row
    // without a name as failed.
    if (answer != Dialogs::vbNo && row < fg->Rows() && col < fg->Cols() && fg->TextMatrix(row, col) == text) {
      fg->setTextMatrix(row, col, QString());
      MarkEdited(row);
    }
    fg->setFocus();
  }
  if (KeyCode == 117) fg->setFocus();
}

bool frmCP_I_Teams::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is being edited, the keys are left to the base class.
  if (watched == fg && event->type() == QEvent::KeyPress && !fg->Editing()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The key press is not swallowed: a new row is added first, then the press travels on through
    // the base class.
    if (key->key() == Qt::Key_Down) fg_KeyDown(40);
    else if (key->key() == Qt::Key_F6) fg_KeyDown(117);
    else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ShiftModifier) {
      // Shift+Delete is swallowed here and changes nothing. The comparison is exact, so with Ctrl
      // held as well the press goes on.
      fg->setFocus();
      return true;
    }
  }
  return ListPanel::eventFilter(watched, event);
}
