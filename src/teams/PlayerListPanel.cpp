/*
 * Edits a player list in one grid, where each section is a caption row followed by its players.
 * iRowP, iRowS, iRowO and iRowT hold the caption rows and have to follow every insertion, move and
 * removal, because adding and painting go by them. GetData takes rows from ReadRows and makes room
 * for them through AddRow; SaveGrid closes an open edit, collects GridRows and hands them to
 * WriteRows. When the current cell changes, MarkCurrentCell repaints the picture cells and places
 * the frame, the Browse button and the thumbnail.
 */
#include "teams/PlayerListPanel.h"

#include <QPointer>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "match/MDIMain.h"
#include "platform/TextLimits.h"
#include "platform/Mirror.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/Shell.h"
#include "platform/WinColor.h"
#include "platform/Twips.h"

namespace {

using Twips::kTwips;  // twips per pixel
constexpr int kRowHeightTwips = 420;

// One section: its letter in the kind column, the key of its caption, and the caption row's colour
// as the list is loaded and once rows have been added.
struct Section {
  const char* kind;
  const char* captionKey;
  qint64 loadColour;
  qint64 editColour;
};
// The order is that of the sections in the grid. GetData puts entry i in row i + 1, and
// WriteSectionCaptions pairs entry i with the caption rows in the order P, S, O, T, so a change of
// order here has to be made there too.
constexpr Section kSections[] = {
    {"P", "PLAYERS", 12185273, Palette::TabGreen},
    {"S", "SUBSTITUTES", 14737632, 9670430},
    {"O", "OTHER PLAYERS", 16744703, 16711935},
    {"T", "TRAINER", 15320472, Palette::TabPurple},
};

}  // namespace

// The "N" of the closing row is not a section letter; code that has to spare that row tests for it
// separately.
bool PlayerListPanel::isSectionKind(const QString& kind) {
  return kind == QLatin1String("P") || kind == QLatin1String("S") || kind == QLatin1String("O") ||
         kind == QLatin1String("T");
}

PlayerListPanel::PlayerListPanel(QWidget* parent) : ListPanel(parent, colCount) {
  struct Face {
    int index;
    qint64 back, text;
    bool bold;
  };
  // Listed in the order of creation, each with its own index; LoadFormDefaults sets the order on
  // the screen.
  const Face faces[] = {{4, 0, Palette::Green, false}, {0, 0, Palette::Red, false}, {1, 0, Palette::Red, true},
                        {3, Palette::Blue, Palette::Yellow, false}, {2, Palette::Green, Palette::Blue, false}};
  for (const Face& f : faces) {
    zCommand* b = AddButton(f.index, f.back, f.text, f.bold);
    const int index = f.index;
    connect(b, &zCommand::Click, this, [this, index] { zCmd_Click(index); });
    zCmd[f.index] = b;
  }

  // The head row, four captions and the closing "N" row, the same six that GetData starts from.
  fg->setRows(6);
  fg->setColWidth(colKind, 420);
  fg->setColWidth(colId, 900);
  fg->setColWidth(colEdit, 960);
  fg->setColHidden(colId, true);
  fg->setColHidden(colEdit, true);
  // A player's name shows in a name box of the event boards and goes into the event history,
  // as a team's name does.
  fg->setColMaxLength(colName, TextLimits::TeamName);
  connect(fg, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int oldCol, int newRow, int newCol) {
    MarkCurrentCell(oldRow, oldCol, newRow, newCol);
  });
  connect(fg, &FlexGrid::BeforeEdit, this, &PlayerListPanel::fg_BeforeEdit);
  connect(fg, &FlexGrid::BeforeMouseDown, this, &PlayerListPanel::fg_BeforeMouseDown);
  connect(fg, &FlexGrid::BeforeMoveRow, this, &PlayerListPanel::fg_BeforeMoveRow);
  // A moved row can shift captions, so their rows are looked up again from the letters.
  connect(fg, &FlexGrid::AfterMoveRow, this, [this] { FindSectionRows(); });
  connect(fg, &FlexGrid::AfterScroll, this, [this] {
    fg_BeforeScroll();
    fg_AfterScroll();
  });

  // Being a child of the grid, the button is placed directly with CellRect's coordinates; pThumb
  // is a child of the panel and needs the grid's position added.
  cmdBrowse = new zCommand(fg);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  cmdBrowse->setBackColor(Palette::Blue);
  cmdBrowse->setColor(Palette::Yellow);
  cmdBrowse->resize(1095 / kTwips, 430 / kTwips);
  cmdBrowse->hide();
  connect(cmdBrowse, &zCommand::Click, this, [this] { cmdBrowse_Click(); });

  pThumb = new QWidget(this);
  pThumb->setObjectName(QStringLiteral("pThumb"));
  FillColour(pThumb, Palette::ButtonGrey);
  aiThumb = new ImageControl(pThumb);
  ShapeThumb = new QFrame(pThumb);
  ShapeThumb->setFrameStyle(QFrame::Box | QFrame::Plain);
  ShapeThumb->setStyleSheet(QStringLiteral("color:white;"));
  // The box covers the whole thumbnail and would otherwise take the clicks meant for aiThumb.
  ShapeThumb->setAttribute(Qt::WA_TransparentForMouseEvents);
  pThumb->hide();
  connect(aiThumb, &ImageControl::Click, this, [this] { aiThumb_Click(); });
}

// Takes away the Delete All and Save to Teams buttons. The null entries are what LoadFormDefaults
// and zCmd_Click test for, so they have to be set along with the deletion.
void PlayerListPanel::DropListCommands() {
  for (int i : {1, 3}) {
    delete zCmd[i];
    zCmd[i] = nullptr;
  }
}

void PlayerListPanel::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  lTitle->resize(width(), 375 / kTwips);
  fg->setCol(colName);
  fg->setCol(colNum);
  LoadFormDefaults();
}

void PlayerListPanel::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  // The positions are the button indexes: keys[2] is the caption of zCmd[2].
  const char* keys[5] = {"Delete Row", "Delete All", "SAVE CHANGES", "Save to Teams", "Add Row"};
  for (int i = 0; i < 5; ++i)
    if (zCmd[i]) LangCaption::setText(zCmd[i], {keys[i]});
  LangCaption::setText(cmdBrowse, {"Browse"});
  LangCaption::setCell(fg, 0, colNum, {"#No"});
  LangCaption::setCell(fg, 0, colName, {"Player Name"});
  LangCaption::setCell(fg, 0, colEvents, {"Image For Events"});
  LangCaption::setCell(fg, 0, colShow, {"Image For Show"});
  QFont gridFont = fg->font();
  const qreal size = zCmd[0]->Font().pointSizeF();
  // A font sized in pixels reports -1 points; the grid then keeps its own size instead of being
  // given a negative one.
  if (size > 3) gridFont.setPointSizeF(size - 2);
  fg->setFont(gridFont);
  QList<zCommand*> buttons;
  // From left to right: Add Row, Delete Row, Delete All, Save to Teams, SAVE CHANGES.
  for (int i : {4, 0, 1, 3, 2})
    if (zCmd[i]) buttons << zCmd[i];
  LayOutButtons(buttons);
}

void PlayerListPanel::ResizeColumns() {
  // The columns share the grid's width; room is kept for the vertical scroll bar.
  const int W = (fg->width() - 2 * fg->frameWidth() - fg->verticalScrollBar()->sizeHint().width()) * kTwips;
  // With W at 12000 twips the number column gets 1000, each picture column 3000, and the name what
  // is left: 12000 - 420 - 1000 - 6000 = 4580. The 420 is the kind column's width from the
  // constructor.
  const int c1 = W / 12, c34 = W / 4;
  fg->setColWidth(colNum, c1);
  fg->setColWidth(colEvents, c34);
  fg->setColWidth(colShow, c34);
  fg->setColWidth(colName, qMax(0, W - 420 - c1 - 2 * c34));
  for (int r = 0; r < fg->Rows(); ++r) fg->setRowHeightTwips(r, kRowHeightTwips);
  // The frame and the Browse button do not move with the columns, so they are placed anew on the
  // resized cell.
  MarkCurrentCell(0, 0, fg->Row(), fg->Col());
}

// ---- loading and saving ----

void PlayerListPanel::GetData() {
  QList<PlayerListRow> rows;
  // After a failed read the grid is still rebuilt, with whatever rows holds, and the error is
  // shown at the very end.
  const bool ok = ReadRows(rows);
  fg->setRows(6);
  for (int r = 1; r < 6; ++r)
    for (int c = 0; c < colCount; ++c) fg->setTextMatrix(r, c, QString());
  for (int i = 0; i < 4; ++i) {
    LangCaption::setCell(fg, i + 1, colName, {kSections[i].captionKey});
    fg->setTextMatrix(i + 1, colKind, QString::fromLatin1(kSections[i].kind));
  }
  fg->setTextMatrix(5, colKind, QStringLiteral("N"));
  // An empty list has its captions in rows 1 to 4 and the closing row at 5. These values have to
  // stand before the rows are filled in, since AddRow chooses the section by them.
  iRowP = 1;
  iRowS = 2;
  iRowO = 3;
  iRowT = 4;
  for (int r = 0; r < 6; ++r) fg->setRowHeightTwips(r, kRowHeightTwips);
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(0, c, Palette::ButtonGrey);
    fg->setCellForeColor(0, c, Palette::White);
  }
  for (int r = 1; r < 6; ++r)
    for (int c = 0; c < colCount; ++c) {
      fg->setCellBackColor(r, c, r <= 4 ? kSections[r - 1].loadColour : (c == 0 ? Palette::ButtonGrey : Palette::PanelGrey));
      fg->setCellForeColor(r, c, Palette::White);
    }
  PaintCaptionText();
  for (const PlayerListRow& row : rows) {
    int target = -1;
    if (row.section == QLatin1String("P")) {
      // AddRow extends the section of the current row, so the caption is made current first. The
      // new row goes in just before the next caption: with iRowP at 1 and iRowS at 2, the first
      // player lands in row 2, iRowS becomes 3, and iRowS - 1 is the row to fill.
      fg->setRow(iRowP);
      AddRow();
      target = iRowS - 1;
    } else if (row.section == QLatin1String("S")) {
      fg->setRow(iRowS);
      AddRow();
      target = iRowO - 1;
    } else if (row.section == QLatin1String("O")) {
      fg->setRow(iRowO);
      AddRow();
      target = iRowT - 1;
    } else if (row.section == QLatin1String("T")) {
      fg->setRow(iRowT);
      // Nothing is inserted for the trainer: he goes into the closing "N" row, which the
      // insertions above have pushed down but kept last.
      target = fg->Rows() - 1;
    }
    // A row of no known section has no place in the list: it is left where it is stored.
    if (target < 0) continue;
    fg->setTextMatrix(target, colNum, row.bnum);
    fg->setTextMatrix(target, colName, row.nme);
    fg->setTextMatrix(target, colEvents, row.imgEvents);
    fg->setTextMatrix(target, colShow, row.imgShow);
    fg->setTextMatrix(target, colId, row.id);
    fg->setTextMatrix(target, colEdit, QString());
  }
  // AddRow painted the rows while their paths were still empty, so the picture cells are marked
  // now that the paths are in.
  for (int r = 1; r < fg->Rows(); ++r)
    if (!isSectionKind(fg->TextMatrix(r, colKind))) MarkPictureCells(r);
  // Filling moved the current cell down the sections: the list opens at its top row.
  fg->setRow(1);
  fg->setTopRow(1);
  if (!ok) ShowError(Err::number(), Err::description());
}

// A row belongs to the last caption above it, so its place in the grid alone decides its section,
// also after it was moved. Rows with a blank name are left out even if they have a number or a
// picture, and the id is returned empty.
QList<PlayerListRow> PlayerListPanel::GridRows() const {
  QList<PlayerListRow> rows;
  QString section;
  for (int r = 1; r < fg->Rows(); ++r) {
    const QString kind = fg->TextMatrix(r, colKind);
    if (isSectionKind(kind)) {
      section = kind;
      continue;
    }
    if (section.isEmpty() || fg->TextMatrix(r, colName).trimmed().isEmpty()) continue;
    rows << PlayerListRow{section,
                          fg->TextMatrix(r, colNum),
                          fg->TextMatrix(r, colName),
                          fg->TextMatrix(r, colEvents),
                          fg->TextMatrix(r, colShow),
                          QString()};
  }
  return rows;
}

QString PlayerListPanel::SavedMessage() const {
  return modDatabase::LangMessage("Msg_Player_List_Saved", "Player List Saved !");
}

bool PlayerListPanel::SaveGrid(int) {
  // An edit still open belongs to the list the operator saves.
  fg->CommitEdit();
  // Cleared so that ShowError does not report an earlier failure's number.
  Err::clear();
  if (!WriteRows(GridRows())) {
    ShowError(Err::number(), Err::description());
    RefusedSave();
    return false;
  }
  Notice::tell(SavedMessage(), modDatabase::LangMessage("Title_Success", "/* Succes */"));
  return true;
}

// ---- rows and sections ----

void PlayerListPanel::InsertRowAt(int at) {
  // Adds a row at the end and copies the texts down from the bottom, so that none is overwritten
  // before it is copied. With 6 rows and at = 2, row 6 takes row 5's text, and so on until row 3
  // takes row 2's, and row 2 is blanked. Background colours stay with their row numbers and the
  // caption rows are not updated here; AddRow sees to both.
  const int last = fg->Rows();
  fg->setRows(last + 1);
  for (int r = last; r > at; --r)
    for (int c = 0; c < colCount; ++c) fg->setTextMatrix(r, c, fg->TextMatrix(r - 1, c));
  for (int c = 0; c < colCount; ++c) fg->setTextMatrix(at, c, QString());
  for (int c = 0; c < colCount; ++c) fg->setCellForeColor(last, c, Palette::White);
  fg->setRowHeightTwips(last, kRowHeightTwips);
}

// Adds a blank row at the end of the current row's section and returns its number, or -1 when the
// current row is above the first caption or in the trainer section. Each range runs from a caption
// to the row before the next, and the captions from the insertion point down move by one. With
// captions at 1, 2, 3, 4 and row 1 current, the new row is 2 and the captions become 1, 3, 4, 5.
int PlayerListPanel::AddRow() {
  const int c = fg->Row();
  const int keepRow = fg->Row(), keepCol = fg->Col();
  int added = -1;
  if (iRowP <= c && c <= iRowS - 1) {
    added = iRowS;
    InsertRowAt(iRowS);
    ++iRowS;
    ++iRowO;
    ++iRowT;
  } else if (iRowS <= c && c <= iRowO - 1) {
    added = iRowO;
    InsertRowAt(iRowO);
    ++iRowO;
    ++iRowT;
  } else if (iRowO <= c && c <= iRowT - 1) {
    added = iRowT;
    InsertRowAt(iRowT);
    ++iRowT;
  }
  WriteSectionCaptions();
  PaintEditColours();
  // The current cell keeps its row and column numbers.
  if (fg->Row() != keepRow || fg->Col() != keepCol) fg->setCurrentCell(keepRow, keepCol);
  return added;
}

void PlayerListPanel::WriteSectionCaptions() {
  const int rows[4] = {iRowP, iRowS, iRowO, iRowT};
  for (int i = 0; i < 4; ++i) {
    LangCaption::setCell(fg, rows[i], colName, {kSections[i].captionKey});
    fg->setTextMatrix(rows[i], colKind, QString::fromLatin1(kSections[i].kind));
  }
}

// Paints in layers, each over the last: grey for all rows, the caption rows in their colours, then
// the kind column grey again, captions included. PaintCaptionText has to come last, as it picks
// the captions' text colour from the background it finds.
void PlayerListPanel::PaintEditColours() {
  const int last = fg->Rows() - 1;
  for (int r = 1; r <= last; ++r)
    for (int c = 1; c < colCount; ++c) fg->setCellBackColor(r, c, Palette::PanelGrey);
  const int rows[4] = {iRowP, iRowS, iRowO, iRowT};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < colCount; ++c) fg->setCellBackColor(rows[i], c, kSections[i].editColour);
  for (int r = 1; r <= last; ++r) fg->setCellBackColor(r, colKind, Palette::ButtonGrey);
  PaintCaptionText();
}

void PlayerListPanel::PaintCaptionText() {
  // A section's caption and letter read on their face, pale as the list opens or full once rows
  // are added; a player's number and name are white on the grey.
  for (int r = 1; r < fg->Rows(); ++r) {
    const bool caption = r == iRowP || r == iRowS || r == iRowO || r == iRowT;
    for (const int c : {int(colKind), int(colNum), int(colName)})
      fg->setCellForeColor(r, c, caption ? WinColor::textOn(fg->CellBackColor(r, c)) : Palette::White);
  }
}

// Reads the caption rows back from the letters, for changes that do not count them along as AddRow
// does. A letter that is not found leaves its old row number standing.
void PlayerListPanel::FindSectionRows() {
  for (int r = 1; r < fg->Rows(); ++r) {
    const QString kind = fg->TextMatrix(r, colKind);
    if (kind == QLatin1String("P")) iRowP = r;
    else if (kind == QLatin1String("S")) iRowS = r;
    else if (kind == QLatin1String("O")) iRowO = r;
    else if (kind == QLatin1String("T")) iRowT = r;
  }
}

// ---- picture marks, frame, Browse, thumbnail ----

void PlayerListPanel::MarkPictureCells(int row) {
  // A red cell names a file that does not exist; an empty cell and one whose file is there are
  // both grey. In the show column, yellow text tells a file that is not a picture from one that
  // is.
  for (int col : {int(colEvents), int(colShow)}) {
    const QString path = fg->TextMatrix(row, col);
    if (path.isEmpty()) {
      fg->setCellBackColor(row, col, Palette::PanelGrey);
    } else if (!clsIniFile::FileExists(path, false)) {
      fg->setCellBackColor(row, col, Palette::TabRed);
    } else {
      fg->setCellBackColor(row, col, Palette::PanelGrey);
      if (col == colShow)
        fg->setCellForeColor(row, col, modText::GetMediaType(path, path) == modText::MediaPicture ? Palette::White : Palette::Yellow);
    }
  }
}

void PlayerListPanel::HideBrowseAndThumb() {
  cmdBrowse->hide();
  pThumb->hide();
}

// Puts the marks on the new cell: heads and frame, then Browse on a picture cell, then the
// thumbnail if the cell names an existing file. Browse and the thumbnail are hidden beforehand, so
// each early return leaves them off. Callers that only want the marks redone pass 0, 0 as the old
// cell.
void PlayerListPanel::MarkCurrentCell(int oldRow, int oldCol, int newRow, int newCol) {
  const int rows = fg->Rows(), cols = fg->Cols();
  auto valid = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols; };
  // The files are looked up on each call, so one that has gone missing turns red at the next move
  // of the current cell.
  for (int r = 1; r < rows; ++r)
    if (!isSectionKind(fg->TextMatrix(r, colKind))) MarkPictureCells(r);
  HighlightAndFrame(oldRow, oldCol, newRow, newCol);
  // While its row showed a thumbnail the name cell wore the head colour (set further down); it
  // goes back to the colour of the number cell beside it.
  if (valid(oldRow, colName) && valid(oldRow, colNum))
    fg->setCellBackColor(oldRow, colName, fg->CellBackColor(oldRow, colNum));
  HideBrowseAndThumb();

  if (rows < 2 || !valid(newRow, newCol) || isSectionKind(fg->TextMatrix(newRow, colKind))) return;
  const QRect cell = CellRect(newRow, newCol);
  if (newCol == colShow || newCol == colEvents) {
    cmdBrowse->move(cell.left(), cell.top() - 1);
    // Tells cmdBrowse_Click which picture column the button stands on.
    cmdBrowse->Tag = QString::number(newCol);
    cmdBrowse->show();
    cmdBrowse->raise();
  }
  const QString path = fg->TextMatrix(newRow, newCol);
  if (newCol < colEvents || !clsIniFile::FileExists(path, false)) return;

  // In whole numbers 195 * 9 / 16 gives a box 109 pixels high.
  const int boxWidth = 195, boxHeight = boxWidth * 9 / 16;
  // Worked out where the grid shows the cell: beside it towards the start of its line.
  const QPoint gridAt = fg->pos();
  const bool rightToLeft = fg->layoutDirection() == Qt::RightToLeft;
  const int left = rightToLeft ? gridAt.x() + cell.right() + 1 : gridAt.x() + cell.left() - boxWidth;
  const int Y = gridAt.y() + cell.top();
  // The box hangs below the row unless it would reach into the panel's lowest 64 pixels. In a
  // panel 600 high the limit is 536: a cell at 420 gives 529 and the box goes below, one at 430
  // gives 539 and the box goes above, starting at 321.
  const int top = (Y + boxHeight > height() - 64) ? Y - boxHeight : Y + kRowHeightTwips / kTwips;
  pThumb->setGeometry(platform::logicalFor(this, QRect(left, top, boxWidth, boxHeight)));
  // The kind cell has just been given the head highlight, so this extends the highlight to the
  // name the thumbnail belongs to.
  fg->setCellBackColor(newRow, colName, fg->CellBackColor(newRow, colKind));
  pThumb->show();
  pThumb->raise();
  aiThumb->setGeometry(2, 2, boxWidth - 4, boxHeight - 4);
  aiThumb->Tag = path;
  aiThumb->Clear();
  // A file that gives no picture (a video, a web page) has no thumbnail.
  if (!aiThumb->LoadImage(path) || aiThumb->Picture().isNull()) pThumb->hide();
  ShapeThumb->setGeometry(0, 0, boxWidth, boxHeight);
}

void PlayerListPanel::cmdBrowse_Click() {
  // Makes a file pattern from a comma list: "jpg,png" becomes "*.jpg;*.png".
  const auto pattern = [](const QString& list) { return QStringLiteral("*.") + QString(list).replace(',', QStringLiteral(";*.")); };
  const QString text = cmdBrowse->Tag == QLatin1String("3")
                           ? pattern(modMain::FileTypeImage)
                           : pattern(modMain::FileTypeVideo + ',' + modMain::FileTypeImage + ',' + modMain::FileTypeHTML);
  // Taken before the dialog opens, so the file goes to the row Browse was pressed on even if the
  // current row changes meanwhile.
  const int row = fg->Row();
  const QString kind = fg->TextMatrix(row, colKind);
  // Caption rows take no picture; the closing "N" row does, as the trainer is entered there.
  if (!kind.isEmpty() && kind != QLatin1String("N")) {
    HideBrowseAndThumb();
    return;
  }
  // Becomes null if the panel is deleted while the dialog is open, so it has to be tested before
  // any member is used.
  QPointer<PlayerListPanel> self(this);
  const QString file = modFiles::ShowOpenW(this, text, QString());
  if (!self || file.isEmpty() || row >= fg->Rows()) return;  // the dialog let the event loop run
  if (cmdBrowse->Tag == QLatin1String("3") || cmdBrowse->Tag == QLatin1String("4"))
    fg->setTextMatrix(row, cmdBrowse->Tag.toInt(), file);
}

void PlayerListPanel::aiThumb_Click() {
  // While the chronometer runs the last tab shows the clock, and the click does nothing.
  if (!MDIMain::isLoaded()) return;
  if (MDIMain::get()->LastTabShowsClock()) return;
  Shell::ShowInFolder(aiThumb->Tag);
}

// ---- grid events ----

void PlayerListPanel::fg_KeyDown(int KeyCode) {
  // 46 is the code ListPanel's event filter passes for the Delete key.
  if (KeyCode != 46) return;
  const int row = fg->Row(), col = fg->Col();
  const QString text = fg->TextMatrix(row, col);
  if (text.isEmpty()) return;
  QPointer<PlayerListPanel> self(this);
  const int answer = Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Value", "@ [Please Confirm Delete] !", text),
                                     Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                                     modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */"));
  // The question let the event loop run: only a panel still open clears the value it named.
  if (!self) return;
  // The text is compared again because rows may have moved while the question was open: another
  // value now in this cell is left alone.
  if (answer != Dialogs::vbNo && row < fg->Rows() && col < fg->Cols() && fg->TextMatrix(row, col) == text)
    fg->setTextMatrix(row, col, QString());
  fg->setFocus();
}

// A caption is the section's name, which WriteSectionCaptions writes again whenever a row is
// added, so it is not open to typing.
void PlayerListPanel::fg_BeforeEdit(int row, int, bool& cancel) {
  if (isSectionKind(fg->TextMatrix(row, colKind))) cancel = true;
}

void PlayerListPanel::fg_BeforeMouseDown(int, int, int, int, bool& cancel) {
  const int row = fg->MouseRow(), col = fg->MouseCol();
  if (row <= 0) {
    cancel = true;
    return;
  }
  const QString kind = fg->TextMatrix(row, colKind);
  // The letter cells of the captions and the closing row do not take the press; an added row has
  // an empty kind cell, which does.
  if ((isSectionKind(kind) || kind == QLatin1String("N")) && col == colKind) {
    cancel = true;
    return;
  }
  MarkCurrentCell(0, 0, fg->Row(), fg->Col());
}

// position is changed through the reference, and -1 refuses the move. With iRowT at 6, positions 2
// to 5 are accepted.
void PlayerListPanel::fg_BeforeMoveRow(int, int& position) {
  // Rows land only between the players' section row and the trainer section; anything else
  // would move a player above the list or into the trainer's place, so it is refused.
  if (!(2 <= position && position < iRowT)) position = -1;
}

// Besides the heads, the name cell may carry the thumbnail's highlight, which the base class does
// not clear; it gets the number cell's colour back.
void PlayerListPanel::UndoHighlights() {
  const int row = fg->Row();
  if (row >= 0 && row < fg->Rows()) fg->setCellBackColor(row, colName, fg->CellBackColor(row, colNum));
  ListPanel::UndoHighlights();
}

// Browse and the thumbnail do not scroll with the rows and would be left lying over another cell.
void PlayerListPanel::fg_BeforeScroll() { HideBrowseAndThumb(); }

void PlayerListPanel::fg_AfterScroll() { UndoHighlights(); }

void PlayerListPanel::fg_LostFocus() {
  HideBrowseAndThumb();
  aiThumb->Clear();
  ListPanel::fg_LostFocus();
}

// ---- commands ----

void PlayerListPanel::zCmd_Click(int Index) {
  switch (Index) {
    case 4: {
      // The operator goes on typing the new player's name: the name cell is current and the
      // grid has the focus, so the first key opens its editor.
      const int added = AddRow();
      if (added > 0) fg->setCurrentCell(added, colName);
      fg->setFocus();
      break;
    }
    case 0: {
      const int r = fg->Row();
      const QString kind = fg->TextMatrix(r, colKind);
      // Only player rows can be deleted: the captions mark the sections, and the "N" row is the
      // trainer's place.
      if (r < 1 || isSectionKind(kind) || kind == QLatin1String("N")) return;
      const QString number = fg->TextMatrix(r, colNum);
      QPointer<PlayerListPanel> self(this);
      // A row without a number is removed without asking; otherwise the question names the number.
      if (!number.isEmpty() &&
          Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Row", "@ [Please Confirm Delete] ?", number),
                          Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2,
                          modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */")) == Dialogs::vbNo) {
        if (self) fg->setFocus();
        return;
      }
      // The row may have moved or gone while the question was open, so it is removed only if it
      // still has the number that was asked about.
      if (!self || r >= fg->Rows() || fg->TextMatrix(r, colNum) != number) return;
      fg->RemoveItem(r);
      if (fg->Rows() == 1) {
        fg->setRows(2);
        fg->setRow(1);
      }
      // Captions below the removed row have moved up by one; with the old values AddRow would
      // insert in the wrong place.
      FindSectionRows();
      fg->setFocus();
      break;
    }
    case 1:
      // DropListCommands may have taken this button away, and its command goes with it; the same
      // holds for button 3.
      if (zCmd[1]) DeleteAll();
      break;
    case 2: SaveGrid(0); break;
    case 3:
      if (zCmd[3]) SaveToTeams();
      break;
    default: break;
  }
}
