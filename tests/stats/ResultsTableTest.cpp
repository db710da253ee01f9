// The results and league table: their list files, row kinds, clearing, and the logo strip.
#include <QTableView>

#include "StatsFixture.h"
#include "controls/zCommand.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "stats/StatsLists.h"

class ResultsTableTest : public StatsTest {
 protected:
  // Stands in for an edit finished in the grid. The text is set first, so that whatever answers
  // the after-edit event finds the new value in the cell.
  void type(FlexGrid* grid, int row, int col, const QString& text) {
    grid->setTextMatrix(row, col, text);
    grid->RaiseAfterEdit(row, col);
  }
};

// Fills every row, saves with SAVE, then compares the files, a newly loaded panel and the board's
// view of the grid.
TEST_F(ResultsTableTest, A24RowLeagueTableRoundTrip) {
  const QString a = logo("a.png", Qt::red), b = logo("b.png", Qt::blue);
  frmCPStats* p = panel();
  p->zTab_Click(3);
  // One overlay for each of the 24 rows plus index 0, so a row number is used directly as the
  // index.
  ASSERT_EQ(p->ai_tlp.size(), 25u);
  // The values differ from row to row, so a shifted or swapped line shows up: row 3 gets 30 and
  // 71, row 7 gets 31 and 59. The star on row 7 checks that the mark survives as part of the name.
  for (int r = 1; r <= 24; ++r) {
    type(p->fgTable, r, 2, QString("Team %1%2").arg(r).arg(r == 7 ? "*" : ""));
    type(p->fgTable, r, 3, QString::number(30 + r % 3));
    type(p->fgTable, r, 4, QString::number(80 - 3 * r));
  }
  p->InsertLogos(a);
  p->InsertLogos(b);
  // For this grid the overlay index is the row number. The strip's logos start at 1, because
  // ai_tl[0] is the template.
  p->DropOnOverlay(p->fgTable, 3, p->ai_tl[1]->Picture(), p->ai_tl[1]->Tag);
  p->DropOnOverlay(p->fgTable, 24, p->ai_tl[2]->Picture(), p->ai_tl[2]->Tag);
  // The colour of SAVE shows the state of the table: 65280 while changes are unsaved, 4210752 once
  // they are written.
  EXPECT_EQ(p->zMtc[4]->BackColor(), 65280);
  p->zMtc_Click(4);
  EXPECT_EQ(p->zMtc[4]->BackColor(), 4210752);
  EXPECT_FALSE(QFile::exists(path("i_matches.txt")));  // SAVE on TABLE leaves the results alone

  const QStringList lines = readList("i_table.txt").split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 24);
  // The logo's path is written twice, in field 1 and in field 5; the path is checked in column 5
  // after the reload.
  EXPECT_EQ(lines[2], QString("3~%1~Team 3~30~71~%1~~~~").arg(a));
  EXPECT_EQ(lines[6], "7~~Team 7*~31~59~~~~~");
  // SAVE on this tab writes the logo strip as well, in the file named after the matches.
  EXPECT_EQ(readList("i_matches_logos.txt"), QString("~%1~%2~\r\n").arg(a, b));

  // Unloading drops the grid and the overlays, so everything checked from here on was read from
  // the files.
  frmCPStats::unload();
  p = panel();
  p->zTab_Click(3);
  for (int r = 1; r <= 24; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(p->fgTable->TextMatrix(r, 0), QString::number(r));
    EXPECT_EQ(p->fgTable->TextMatrix(r, 2), QString("Team %1%2").arg(r).arg(r == 7 ? "*" : ""));
    EXPECT_EQ(p->fgTable->TextMatrix(r, 4), QString::number(80 - 3 * r));
  }
  EXPECT_EQ(p->fgTable->TextMatrix(3, 5), a);
  // The pictures are not saved, only their paths; the overlay is filled again from the path. Row 4
  // never had a logo and stays empty.
  EXPECT_FALSE(p->ai_tlp[3]->Picture().isNull());
  EXPECT_FALSE(p->ai_tlp[24]->Picture().isNull());
  EXPECT_TRUE(p->ai_tlp[4]->Picture().isNull());
  ASSERT_EQ(p->ai_tl.size(), 3u);  // the strip is the saved one
  EXPECT_EQ(p->ai_tl[2]->Tag, b);
  // The league-table board reads the grid.
  const PageInputs::Grid table = PageInputs::stats().Table();
  EXPECT_EQ(table.TextMatrix(7, 2), "Team 7*");
  EXPECT_EQ(table.TextMatrix(24, 5), b);
}

TEST_F(ResultsTableTest, ResultsRowKindsClearingAndTheirFile) {
  // Field 1 gives the kind of row: a time for a result, "dt" for a date, "." for the end. The
  // empty lines at the start and in the middle check that rows are counted by filled lines.
  writeList("i_matches.txt", "\r\n1~15:00~~Home A~2:1~Guest A~~~~~~\r\n\r\n2~dt~~Saturday~~~~~~~~\r\n3~dT~~H~0:0~G~~~~~~\r\n4~.~~~~~~~~~~\r\n");
  frmCPStats* p = panel();
  p->zTab_Click(2);
  FlexGrid* g = p->fgResults;
  EXPECT_EQ(g->TextMatrix(1, 3), "Home A");  // empty lines take no row
  EXPECT_EQ(g->CellBackColor(1, 4), 4210752);
  // A date row has its own colour in columns 0 and 5, while column 3 keeps the normal 4210752.
  EXPECT_EQ(g->CellBackColor(2, 0), 3157293);  // date row
  EXPECT_EQ(g->CellBackColor(2, 5), 3157293);
  EXPECT_EQ(g->CellBackColor(2, 3), 4210752);
  EXPECT_EQ(g->CellBackColor(3, 4), 4210752);  // "dT" is a result row
  EXPECT_EQ(g->CellBackColor(4, 1), 255);      // end row
  EXPECT_EQ(g->CellBackColor(4, 0), 3157293);

  // Shift+Delete empties the row; Ctrl+Shift+Delete only the cell.
  g->setCurrentCell(1, 3);
  QKeyEvent ctrlShiftDel(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
  // sendEvent handles the key before it returns and does not take ownership, so the event can live
  // on the stack and the cells can be checked right after.
  QApplication::sendEvent(g, &ctrlShiftDel);
  EXPECT_EQ(g->TextMatrix(1, 3), "");
  EXPECT_EQ(g->TextMatrix(1, 4), "2:1");
  QKeyEvent shiftDel(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
  QApplication::sendEvent(g, &shiftDel);
  EXPECT_EQ(g->TextMatrix(1, 4), "");
  EXPECT_EQ(g->TextMatrix(1, 1), "");
  // The row number in column 0 survives the clearing.
  EXPECT_EQ(g->TextMatrix(1, 0), "1");

  // Clear Table in two clicks empties every data row.
  p->zMtc_Click(2);
  // The first click only arms the button; the rows are emptied by the second.
  EXPECT_EQ(g->TextMatrix(2, 3), "Saturday");
  p->zMtc_Click(2);
  EXPECT_EQ(g->TextMatrix(2, 3), "");
  // With its "." gone, row 4 is no longer an end row and returns to the normal colour.
  EXPECT_EQ(g->CellBackColor(4, 1), 4210752);

  // An untouched results grid saves 24 lines of numbered empty rows.
  p->zMtc_Click(4);
  // The text ends with a line end, so a plain split would give an extra empty part; skipping those
  // leaves the data lines.
  const QStringList lines = readList("i_matches.txt").split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 24);
  // Eleven fields a line, with only the row number filled.
  for (int r = 0; r < 24; ++r) EXPECT_EQ(lines[r], QString::number(r + 1) + "~~~~~~~~~~~");
}

// The played count of the current row is offered in the header's tip, and a click on the header
// copies it to the rows that have a team.
TEST_F(ResultsTableTest, PlayedCountCopyFromTheHeader) {
  frmCPStats* p = panel();
  p->zTab_Click(3);
  type(p->fgTable, 1, 2, "A");
  type(p->fgTable, 2, 2, "B");
  type(p->fgTable, 4, 2, "D");
  // Row 3 has a count but no team, which is the case the copy must pass over; row 4 supplies the
  // 12.
  type(p->fgTable, 3, 3, "9");
  type(p->fgTable, 4, 3, "12");
  p->fgTable->setCurrentCell(4, 2);
  EXPECT_EQ(p->fgTable->item(0, 3)->toolTip(), "Set 12");
  // A language saved meanwhile: the tip reads in it at once, not after the next row is chosen.
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=ES"));
  // Sent straight to the panel, with the current row unchanged, so only the language change can
  // have renewed the tip.
  QEvent change(QEvent::LanguageChange);
  QApplication::sendEvent(p, &change);
  EXPECT_EQ(p->fgTable->item(0, 3)->toolTip(), "Poner 12 a todos");
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=EN"));
  QApplication::sendEvent(p, &change);
  // Set by hand after the edits above, so the last check of the test shows that the copy itself
  // leaves SAVE's colour alone.
  p->zMtc[4]->setBackColor(4210752);
  // A click on the header row (its fixed overlay) copies; the cursor row stays.
  QWidget* header = nullptr;
  // The fixed header is drawn by a second table view inside the grid. Its viewport is found by the
  // object name Qt gives scroll area viewports; the grid's own viewport has the same name and is
  // ruled out by its parent.
  for (QWidget* w : p->fgTable->findChildren<QWidget*>())
    if (w->objectName() == "qt_scrollarea_viewport" && qobject_cast<QTableView*>(w->parentWidget()) &&
        w->parentWidget() != p->fgTable)
      header = w;
  ASSERT_NE(header, nullptr);
  // The played header shows a hand; other header cells leave it; a data row gives the arrow.
  const int played = p->fgTable->columnViewportPosition(3) + 5, team = p->fgTable->columnViewportPosition(2) + 5;
  mouse(header, QEvent::MouseMove, QPoint(team, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_NE(header->cursor().shape(), Qt::PointingHandCursor);
  mouse(header, QEvent::MouseMove, QPoint(played, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
  mouse(header, QEvent::MouseMove, QPoint(team, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
  // This move goes to the grid's own viewport, yet the cursor checked is the header's: reaching
  // the data rows is what resets it.
  mouse(p->fgTable->viewport(), QEvent::MouseMove, QPoint(team, 60), Qt::NoButton, Qt::NoButton);
  EXPECT_NE(header->cursor().shape(), Qt::PointingHandCursor);
  mouse(header, QEvent::MouseButtonPress, QPoint(60, 5), Qt::LeftButton, Qt::LeftButton);
  mouse(header, QEvent::MouseButtonRelease, QPoint(60, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(p->fgTable->Row(), 4);
  // Row 1 had no count before, and row 2 neither: a team name is enough to receive the 12.
  EXPECT_EQ(p->fgTable->TextMatrix(1, 3), "12");
  EXPECT_EQ(p->fgTable->TextMatrix(2, 3), "12");
  EXPECT_EQ(p->fgTable->TextMatrix(3, 3), "9");  // no team: kept
  EXPECT_EQ(p->zMtc[4]->BackColor(), 4210752);
}

TEST_F(ResultsTableTest, LogoStripAddRemoveAndScroll) {
  QStringList files;
  for (int i = 0; i < 3; ++i) files << logo(QString("l%1.png").arg(i), QColor(40 * i, 100, 200));
  frmCPStats* p = panel();
  p->zTab_Click(2);
  // 124 is the width of a strip without logos; each logo adds 28.
  EXPECT_EQ(p->pLogos->width(), 124);
  // The answer is set before the click, because the click opens the file dialog and uses it at
  // once.
  dialogs.answerOpenFiles(files);
  p->ai_button_Click(0);
  ASSERT_EQ(p->ai_tl.size(), 4u);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(p->ai_tl[k]->Tag, files[k - 1]);
  // Logo k stands at 62 + 28 * (k - 1), so the third is at 118.
  EXPECT_EQ(p->ai_tl[1]->x(), 62);
  EXPECT_EQ(p->ai_tl[3]->x(), 62 + 56);
  EXPECT_EQ(p->pLogos->width(), 28 * 3 + 124);
  EXPECT_FALSE(p->pScroll->isVisible());  // all fit
  // The same file again, and a path of no file (nothing added).
  p->InsertLogos(files[0]);
  p->InsertLogos(path("logos/none.png"));
  // Only the repeated file was added: the strip allows duplicates but takes no path without a
  // file.
  ASSERT_EQ(p->ai_tl.size(), 5u);
  EXPECT_EQ(p->ai_tl[4]->Tag, files[0]);
  // A right press removes a logo and closes the gap.
  mouse(p->ai_tl[2], QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
  ASSERT_EQ(p->ai_tl.size(), 4u);
  EXPECT_EQ(p->ai_tl[2]->Tag, files[2]);
  // The third logo has become the second and moved from 118 to 90; index and position must change
  // together.
  EXPECT_EQ(p->ai_tl[2]->x(), 62 + 28);

  // Many logos: the thumb shows and stops at both ends.
  for (int i = 0; i < 30; ++i) p->InsertLogos(files[i % 3]);
  p->ResizeScroll();
  const int W = p->pFrame[2]->width();
  // 3 logos and 30 more give 28 * 33 + 124 = 1048, wider than the frame, so the thumb is needed.
  EXPECT_EQ(p->pLogos->width(), 28 * 33 + 124);
  EXPECT_TRUE(p->pScroll->isVisible());
  // The thumb takes the same share of the frame as the frame takes of the strip, rounded down: a
  // frame 500 wide would give 238.
  EXPECT_EQ(p->pScroll->width(), int(double(W) / (28 * 33 + 124) * W));
  // The press comes first to start the drag; the moves then carry the left button as held, which
  // is how Qt reports a drag. 5000 each way overshoots any end.
  mouse(p->pScroll, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
  mouse(p->pScroll, QEvent::MouseMove, QPoint(2 + 5000, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(p->pScroll->x(), W - p->pScroll->width());
  EXPECT_LT(p->pLogos->x(), 0);
  EXPECT_EQ(p->pIL->x(), -p->pLogos->x());  // the buttons stay at the visible left edge
  mouse(p->pScroll, QEvent::MouseMove, QPoint(-5000, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(p->pScroll->x(), 0);
  EXPECT_EQ(p->pLogos->x(), 0);

  // The cross removes every logo; the strip is written by SAVE only.
  p->ai_button_Click(1);
  // Only the template is left.
  EXPECT_EQ(p->ai_tl.size(), 1u);
  EXPECT_FALSE(QFile::exists(path("i_matches_logos.txt")));
}

TEST_F(ResultsTableTest, ResultsRoundTripWithBothLogos) {
  const QString a = logo("a.png", Qt::red), b = logo("b.png", Qt::blue);
  struct Row {
    int row;
    QString kind, home, score, guest, homeLogo, guestLogo;
  };
  // One row of each kind, with both logos, only the guest's, only the home side's or none, so that
  // a mix-up of the two sides would show.
  const Row rows[] = {
      {1, "Date", "Saturday", "", "", "", ""},
      {2, "15:00", "Rovers", "2:1", "United", a, b},
      {3, "17:30", "City", "-:-", "Athletic", "", a},
      {4, "", "No time", "0:0", "Wanderers", b, ""},
      {5, "end", "", "", "", "", ""},
  };
  frmCPStats* p = panel();
  p->zTab_Click(2);
  p->InsertLogos(a);
  p->InsertLogos(b);
  for (const Row& r : rows) {
    p->fgResults->setTextMatrix(r.row, 1, r.kind);
    p->fgResults->setTextMatrix(r.row, 3, r.home);
    p->fgResults->setTextMatrix(r.row, 4, r.score);
    p->fgResults->setTextMatrix(r.row, 5, r.guest);
    // Raised once, after all the texts of the row are in place.
    p->fgResults->RaiseAfterEdit(r.row, 1);
    // Results have two overlays a row, the home logo at 2 * row - 1 and the guest logo at 2 * row,
    // so row 2 uses 3 and 4. The pixmap passed is empty; only the path matters for the saved file.
    if (!r.homeLogo.isEmpty()) p->DropOnOverlay(p->fgResults, 2 * r.row - 1, QPixmap(), r.homeLogo);
    if (!r.guestLogo.isEmpty()) p->DropOnOverlay(p->fgResults, 2 * r.row, QPixmap(), r.guestLogo);
  }
  p->zMtc_Click(4);
  // value(1) is the line of row 2, and gives an empty string instead of failing hard if the line
  // is absent. Each path appears twice: next to its team in fields 2 and 6, and again in fields 7
  // and 8, the columns checked after the reload.
  EXPECT_EQ(readList("i_matches.txt").split("\r\n", Qt::SkipEmptyParts).value(1),
            QString("2~15:00~%1~Rovers~2:1~United~%2~%1~%2~~~").arg(a, b));

  frmCPStats::unload();
  p = panel();
  p->zTab_Click(2);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(p->fgResults->TextMatrix(r.row, 1), r.kind);
    EXPECT_EQ(p->fgResults->TextMatrix(r.row, 3), r.home);
    EXPECT_EQ(p->fgResults->TextMatrix(r.row, 4), r.score);
    EXPECT_EQ(p->fgResults->TextMatrix(r.row, 5), r.guest);
    EXPECT_EQ(p->fgResults->TextMatrix(r.row, 7), r.homeLogo);
    EXPECT_EQ(p->fgResults->TextMatrix(r.row, 8), r.guestLogo);
    // The overlays were given empty pixmaps, so a picture here can only have been loaded from the
    // saved path.
    EXPECT_EQ(p->ai_tld[2 * r.row - 1]->Picture().isNull(), r.homeLogo.isEmpty());
    EXPECT_EQ(p->ai_tld[2 * r.row]->Picture().isNull(), r.guestLogo.isEmpty());
  }
  EXPECT_EQ(p->fgResults->CellBackColor(1, 5), 3157293);
  EXPECT_EQ(p->fgResults->CellBackColor(5, 5), 255);
  // The row after the end row was never filled and comes back empty.
  EXPECT_EQ(p->fgResults->TextMatrix(6, 1), "");
}
