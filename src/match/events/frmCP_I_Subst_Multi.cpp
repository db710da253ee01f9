/*
 * Gathers substitution pairs in a grid and sends them to the board together. zCmd_Click moves the
 * picks of the two lists into a new grid row, after checking that neither player is in the grid
 * already, and on SHOW turns each column into rows for the board. The grid is the only store of
 * the pairs. Code that changes its rows blocks its signals, because fgList_RowColChange would
 * otherwise move or show the delete marker, and therefore hides the marker itself where rows go
 * away.
 */
#include "match/events/frmCP_I_Subst_Multi.h"

#include <QApplication>
#include <QPainter>
#include <QSignalBlocker>

#include "boards/windows/frmBoardSubstMulti.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatLabel.h"
#include "platform/FlatRadioButton.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

namespace {

// The delete marker: a white cross on red.
QPixmap deletePicture() {
  // The size matches the 300 / 15 = 20 pixels that the constructor gives pDel.
  QPixmap pix(20, 20);
  pix.fill(QColor(210, 0, 0));
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(14, 14));
  p.drawLine(QPointF(14, 6), QPointF(6, 14));
  return pix;
}

}  // namespace

frmCP_I_Subst_Multi::frmCP_I_Subst_Multi()
    : EventPanel(QStringLiteral("frmCP_I_Subst_Multi"), QStringLiteral("BOARD_MULTI"), Palette::MidGrey) {
  PlacePreview(2, 3765, 540, 780);
  // This panel shows no player pictures, so the two player previews stay hidden.
  for (int i : {0, 1}) previewFrame[i]->hide();
  PlaceTwips(ai_windows[3], 3405, 540, 360, 315);
  ai_windows[3]->show();
  zCmd[2] = AddButton(QStringLiteral("zCmd2"), 5880, 960, 1950, 65280, 0);
  LangCaption::setText(zCmd[2], {"Add 2 List"});
  lbl_in = AddLabel(QStringLiteral("lbl_in"), 0, 1410, 3735, 390);
  lbl_in->setBackColor(Palette::TabGreen);
  cmbPlayer = AddList(QStringLiteral("cmbPlayer"), 960, 1410, 2925, 390);
  lbl_out = AddLabel(QStringLiteral("lbl_out"), 4320, 1410, 3495, 390);
  lbl_out->setBackColor(210);
  lbl_out->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cmbPlayer1 = AddList(QStringLiteral("cmbPlayer1"), 3960, 1410, 2925, 390);
  connect(cmbPlayer, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(0); });
  connect(cmbPlayer1, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(1); });

  fgList = new FlexGrid(pWork);
  fgList->setObjectName(QStringLiteral("fgList"));
  PlaceTwips(fgList, 825, 1860, 6060, 1695);
  fgList->setCols(6);
  // Without fixed rows, grid row 0 is the first pair, which the loops over Rows() count on.
  fgList->setFixedRows(0);
  fgList->setFixedCols(0);
  fgList->setRows(0);
  // The first two columns take 3120 + 3000 = 6120 of a grid 6060 wide, so columns 2 to 5 lie out
  // of sight, and the horizontal scroll bar is switched off below. Only columns 0 and 1 are ever
  // written.
  fgList->setColWidth(0, 3120);
  fgList->setColWidth(1, 3000);
  for (int c = 2; c < 6; ++c) fgList->setColWidth(c, 960);
  fgList->setSelectionBehavior(QAbstractItemView::SelectRows);
  fgList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fgList->setStyleSheet(QStringLiteral("QTableWidget{background-color:#404040; color:white; gridline-color:#4b4b4b;}"));
  connect(fgList, &FlexGrid::RowColChange, this, [this] { fgList_RowColChange(); });
  // A child of the viewport, because visualRect gives viewport coordinates and fgList_RowColChange
  // uses them unchanged.
  pDel = new ImageControl(fgList->viewport());
  pDel->setObjectName(QStringLiteral("pDel"));
  pDel->setPicture(deletePicture());
  pDel->setCursor(Qt::PointingHandCursor);
  pDel->setGeometry(0, 0, 300 / 15, 300 / 15);
  pDel->hide();
  connect(pDel, &ImageControl::Click, this, [this] { pDel_Click(); });

  // The tops are not in rising order: rb_3 at 3930 stands between rb_1 at 3600 and rb_2 at 4260.
  const int tops[3] = {3600, 4260, 3930};
  FlatRadioButton* radios[3] = {rb_1, rb_2, rb_3};
  for (int i = 0; i < 3; ++i) PlaceTwips(radios[i], 2400, tops[i], 2700, 255);
  PlaceTwips(pHide, 4800, 4200, 3000, 330);
  zCmd[0] = AddButton(QStringLiteral("zCmd0"), 960, 4740, 1335, 16711680, 16776960);
  // zCmd[1] stays null in this panel, so a loop over the whole array would meet a null pointer.
  for (int i : {0, 2}) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  PlaceTwips(pCk, 0, 2520, 15, 1830);
}

void frmCP_I_Subst_Multi::Form_Load() { LoadTemplate(); }

void frmCP_I_Subst_Multi::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedCaptions({rb_1, rb_2, rb_3});
  LangCaption::setText(zCmd[0], {"SHOW"});
  LangCaption::setText(zCmd[2], {"Add to List"});
  LangCaption::setText(lbl_in, {.key = QStringLiteral("Player In"), .english = QStringLiteral("In"), .form = QStringLiteral(" %1")});
  // The blank follows the text here because this label is aligned right; it keeps the caption off
  // the edge.
  LangCaption::setText(lbl_out, {.key = QStringLiteral("Player Out"), .english = QStringLiteral("Out"), .form = QStringLiteral("%1 ")});
}

void frmCP_I_Subst_Multi::StartForm(const QString& id, const LangCaption::Text& title, int status) {
  ApplyMode(status, title, lbl_in);
  CopyLogos();
  ai_logo_Click(0);
  ShowStarted();
}

// Sets the visible colour and the Tag together. ListColour reads only the Tag, so changing one
// without the other would make it report the wrong state.
void frmCP_I_Subst_Multi::SetListColour(FlatComboBox* list, bool red) {
  QPalette pal = list->palette();
  // The normal colour comes from the application's palette, since the list's own palette may still
  // hold the red.
  const QColor text = red ? WinColor::toQColor(kRepeatRed) : QApplication::palette(list).color(QPalette::ButtonText);
  for (auto role : {QPalette::ButtonText, QPalette::Text}) pal.setColor(role, text);
  list->setPalette(pal);
  list->Tag = red ? QStringLiteral("red") : QString();
}

qint64 frmCP_I_Subst_Multi::ListColour(const FlatComboBox* list) {
  // -1 stands for the normal state and is not a colour value.
  return list->Tag == QLatin1String("red") ? kRepeatRed : -1;
}

void frmCP_I_Subst_Multi::ai_logo_Click(int index) {
  {
    // Emptying the grid must not reach fgList_RowColChange; the marker is hidden by hand right
    // after.
    const QSignalBlocker block(fgList);
    fgList->setRows(0);
  }
  pDel->hide();
  SetListColour(cmbPlayer, false);
  SetListColour(cmbPlayer1, false);
  ChooseSide(index);
  FillPlayers({cmbPlayer, cmbPlayer1});
}

// A new pick lifts the red from its own list only; the repeat check runs again at the next Add to
// List.
void frmCP_I_Subst_Multi::cmbPlayer_Click(int list) { SetListColour(list == 0 ? cmbPlayer : cmbPlayer1, false); }

void frmCP_I_Subst_Multi::fgList_RowColChange() {
  const int row = fgList->Row();
  // With no current row there is nothing to mark. The marker is left as it is, so whoever clears
  // the row hides it.
  if (row < 0) return;
  pDel->move(0, fgList->visualRect(fgList->model()->index(row, 1)).top());
  pDel->show();
  pDel->raise();
}

void frmCP_I_Subst_Multi::pDel_Click() {
  {
    const QSignalBlocker block(fgList);
    fgList->RemoveItem(fgList->Row());
    // Removing a row can leave a neighbour current, and a click on that one would then be no
    // change and bring no marker. With no current cell, the next click on any row counts as a
    // change.
    fgList->setCurrentCell(-1, -1);
  }
  pDel->hide();
}

void frmCP_I_Subst_Multi::ai_windows_Click(int index) {
  if (index == 3) ClearSponsor();
}

void frmCP_I_Subst_Multi::zCmd_Click(int index) {
  modMain::LastEventBoard = QStringLiteral("Multi");
  if (index == 2) {
    // A player already in the list, coming on or going off, is not added again.
    const QString in = cmbPlayer->currentText(), out = cmbPlayer1->currentText();
    // Both picks are compared with both columns, by the whole entry text. With the pair A, B in
    // the grid, choosing B to come on and C to go off stops at row 0, column 1: cmbPlayer turns
    // red and nothing is added. The first match ends the search, so one press marks one list at
    // most.
    for (int r = 0; r < fgList->Rows(); ++r) {
      for (int c = 0; c < 2; ++c) {
        const QString cell = fgList->TextMatrix(r, c);
        if (in == cell) {
          SetListColour(cmbPlayer, true);
          return;
        }
        if (out == cell) {
          SetListColour(cmbPlayer1, true);
          return;
        }
      }
    }
    // Holds until the return, so adding a row does not bring up the delete marker.
    const QSignalBlocker block(fgList);
    const int row = fgList->Rows();
    fgList->setRows(row + 1);
    fgList->setTextMatrix(row, 0, in);
    fgList->setTextMatrix(row, 1, out);
    return;
  }
  // Only pairs already in the grid are sent; picks still standing in the two lists are not.
  if (index == 0)
    frmBoardSubstMulti::get().StartForm(Tag, ChosenBackground(), GetInPlayers(), GetOutPlayers(), QStringLiteral("*"));
}

// Both columns are read from the top down, so the nth player coming on and the nth going off
// belong to the same pair. An empty grid passes on an empty player list.
QString frmCP_I_Subst_Multi::Rows(int column, bool in) const {
  QList<frmBoardSubstMulti::Player> players;
  for (int r = 0; r < fgList->Rows(); ++r) {
    const QString cell = fgList->TextMatrix(r, column);
    players << frmBoardSubstMulti::Player{SplitNum(cell), SplitPlayerName(cell)};
  }
  // The names are escaped there: an entry is text the operator typed into the player list.
  return frmBoardSubstMulti::PlayerRows(players, in);
}

// The column numbers follow zCmd_Click, which writes the player coming on to column 0 and the one
// going off to column 1.
QString frmCP_I_Subst_Multi::GetInPlayers() const { return Rows(0, true); }
QString frmCP_I_Subst_Multi::GetOutPlayers() const { return Rows(1, false); }
