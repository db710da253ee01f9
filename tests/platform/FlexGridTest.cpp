#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/FlexGrid.h"

namespace {

// Records the grid's events in the order they come.
struct EventLog {
  QStringList events;
  bool cancelEdit = false;
  bool cancelMouse = false;
  explicit EventLog(FlexGrid& g) {
    QObject::connect(&g, &FlexGrid::RowColChange, [this] { events << "RowColChange"; });
    QObject::connect(&g, &FlexGrid::AfterRowColChange, [this](int, int, int r, int c) {
      events << QString("AfterRowColChange %1,%2").arg(r).arg(c);
    });
    QObject::connect(&g, &FlexGrid::BeforeEdit, [this](int r, int c, bool& cancel) {
      events << QString("BeforeEdit %1,%2").arg(r).arg(c);
      cancel = cancelEdit;
    });
    QObject::connect(&g, &FlexGrid::AfterEdit, [this](int r, int c) { events << QString("AfterEdit %1,%2").arg(r).arg(c); });
    QObject::connect(&g, &FlexGrid::BeforeMouseDown, [this](int, int, int, int, bool& cancel) {
      events << "BeforeMouseDown";
      cancel = cancelMouse;
    });
    QObject::connect(&g, &FlexGrid::AfterScroll, [this](int, int, int top, int) { events << QString("AfterScroll %1").arg(top); });
    QObject::connect(&g, &FlexGrid::AfterMoveRow, [this](int from, int to) { events << QString("AfterMoveRow %1,%2").arg(from).arg(to); });
  }
  QStringList take() { return std::exchange(events, {}); }
};

QPoint cellCentre(FlexGrid& g, int row, int col) { return g.visualItemRect(g.item(row, col)).center(); }

}  // namespace

TEST(FlexGrid, CurrentCellChangesByCodeAndByMouse) {
  FlexGrid g;
  g.setRows(5);
  g.setCols(3);
  g.resize(300, 200);
  g.show();
  EventLog log(g);

  g.setRow(2);  // code moves the current cell: the events come as for the operator
  EXPECT_EQ(log.take(), (QStringList{"RowColChange", "AfterRowColChange 2,1"}));
  g.setRow(2);  // no change, no event
  EXPECT_TRUE(log.take().isEmpty());
  g.setCol(2);
  EXPECT_EQ(log.take(), (QStringList{"RowColChange", "AfterRowColChange 2,2"}));

  g.setTextMatrix(3, 1, "x");
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 1));
  EXPECT_EQ(log.take(), (QStringList{"BeforeMouseDown", "RowColChange", "AfterRowColChange 3,1"}));

  // A cancelled press is not handled at all.
  log.cancelMouse = true;
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 4, 1));
  EXPECT_EQ(log.take(), (QStringList{"BeforeMouseDown"}));
  EXPECT_EQ(g.Row(), 3);
}

TEST(FlexGrid, EditEventsWithCancel) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(3);
  g.resize(300, 200);
  g.setEditable(true);
  g.show();
  g.setCurrentCell(1, 2);
  EventLog log(g);

  log.cancelEdit = true;
  g.EditCell();
  EXPECT_EQ(log.take(), (QStringList{"BeforeEdit 1,2"}));
  EXPECT_FALSE(g.Editing());

  log.cancelEdit = false;
  g.EditCell();
  ASSERT_TRUE(g.Editing());
  auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(1, 2)));
  ASSERT_NE(editor, nullptr);
  editor->setText("typed");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate commits on Enter from the event loop
  EXPECT_EQ(log.take(), (QStringList{"BeforeEdit 1,2", "AfterEdit 1,2"}));
  EXPECT_EQ(g.TextMatrix(1, 2), "typed");

  // Fixed cells never edit; code reporting a finished edit raises AfterEdit alone.
  g.setCurrentCell(0, 0);
  log.take();
  g.EditCell();
  EXPECT_TRUE(log.take().isEmpty());
  g.RaiseAfterEdit(2, 1);
  EXPECT_EQ(log.take(), (QStringList{"AfterEdit 2,1"}));
}

TEST(FlexGrid, CellsColumnsScrollAndRowMove) {
  FlexGrid g;
  g.setRows(40);
  g.setCols(3);
  g.resize(300, 150);
  g.show();
  for (int r = 1; r < 40; ++r) g.setTextMatrix(r, 1, QString("row %1").arg(r));

  g.setCellBackColor(2, 1, 210);
  g.setCellForeColor(2, 1, 16777215);
  g.setCellData(2, 1, 42);
  g.setCellFontName(2, 1, "DejaVu Serif");
  QPixmap pic(8, 8);
  pic.fill(Qt::red);
  g.setCellPicture(2, 2, pic);
  EXPECT_EQ(g.CellBackColor(2, 1), 210);
  EXPECT_EQ(g.CellForeColor(2, 1), 16777215);
  EXPECT_EQ(g.CellData(2, 1).toInt(), 42);
  EXPECT_EQ(g.CellFontName(2, 1), "DejaVu Serif");
  EXPECT_FALSE(g.CellPicture(2, 2).isNull());
  EXPECT_EQ(g.TextMatrix(39, 2), "");  // a cell never written is empty

  g.setColWidth(1, 1500);
  EXPECT_EQ(g.columnWidth(1), 100);
  EXPECT_EQ(g.ColWidth(1), 1500);
  g.setColHidden(2, true);
  EXPECT_TRUE(g.ColHidden(2));

  EventLog log(g);
  g.setTopRow(10);
  EXPECT_EQ(g.TopRow(), 10);
  EXPECT_EQ(log.take(), (QStringList{"AfterScroll 10"}));
  g.setTopRow(0);
  log.take();

  // Dragging row 3 by its fixed column onto row 1 moves it there.
  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 0));
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 0));
  EXPECT_TRUE(log.take().contains("AfterMoveRow 3,1"));
  EXPECT_EQ(g.TextMatrix(1, 1), "row 3");
  EXPECT_EQ(g.TextMatrix(2, 1), "row 1");
  EXPECT_EQ(g.TextMatrix(3, 1), "row 2");

  g.AddItem("\tadded\tthird");
  EXPECT_EQ(g.Rows(), 41);
  EXPECT_EQ(g.TextMatrix(40, 1), "added");
  g.RemoveItem(40);
  EXPECT_EQ(g.Rows(), 40);
}

// A head cell painted by its panel keeps its colours when rows come and go; a new fixed cell
// is white on the dark button grey.
TEST(FlexGrid, FixedCellsKeepTheirOwnColoursWhenRowsAreAdded) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(1);
  g.setCellBackColor(0, 1, 0x302D2D);
  g.setCellForeColor(0, 1, 16777215);
  g.setRows(5);
  g.AddItem("\tadded");
  g.setCols(4);
  EXPECT_EQ(g.CellBackColor(0, 1), 0x302D2D);
  EXPECT_EQ(g.CellForeColor(0, 1), 16777215);
  for (auto [row, col] : {std::pair{0, 3}, {5, 0}, {0, 0}}) {
    EXPECT_EQ(g.CellBackColor(row, col), 3157293) << row << "," << col;
    EXPECT_EQ(g.CellForeColor(row, col), 16777215) << row << "," << col;
  }
  // A fixed column added later takes them too; a cell that is no longer fixed keeps what it had.
  g.setFixedCols(2);
  EXPECT_EQ(g.CellBackColor(3, 1), 3157293);
  EXPECT_EQ(g.CellForeColor(3, 1), 16777215);
}

TEST(FlexGrid, FixedRowsStayInViewWhileTheRestScrolls) {
  FlexGrid g;
  g.setRows(40);
  g.setCols(3);
  g.resize(300, 200);
  g.show();
  g.setTextMatrix(0, 1, "Header");
  for (int r = 1; r < 40; ++r) g.setTextMatrix(r, 1, QString("row %1").arg(r));
  EventLog log(g);
  EXPECT_EQ(g.TopRow(), 1);

  g.setTopRow(20);
  EXPECT_EQ(g.TopRow(), 20);
  EXPECT_EQ(log.take(), (QStringList{"AfterScroll 20"}));

  // The header is still what the top of the grid shows, and a press there is on row 0.
  const QPoint top(g.columnViewportPosition(1) + 10, 3);
  const QPoint onGrid = g.viewport()->mapTo(&g, top);
  QWidget* shown = g.childAt(onGrid);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown, g.viewport());
  QTest::mouseClick(shown, Qt::LeftButton, {}, shown->mapFrom(&g, onGrid));
  EXPECT_EQ(g.Row(), -1);  // a press on the header moves no current cell
  EXPECT_EQ(g.MouseRow(), 0);
  EXPECT_EQ(g.MouseCol(), 1);
  EXPECT_TRUE(log.take().contains("BeforeMouseDown"));

  // Moving the current cell above the view brings it out from under the header.
  g.setRow(19);
  const QRect cell = g.visualItemRect(g.item(19, 1));
  EXPECT_GE(cell.top(), g.rowHeight(0));
  EXPECT_GE(g.TopRow(), 19);

  g.setTopRow(1);
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(log.take().last(), "AfterScroll 1");

  // Without fixed rows nothing stands over the cells.
  g.setFixedRows(0);
  g.setTopRow(5);
  EXPECT_EQ(g.TopRow(), 5);
}

// A head (a fixed row's caption) that would be cut in its column is drawn in a smaller font, down
// to 6 points; one that fits, or whose words wrap onto lines the row's height holds, keeps the
// grid's font. The columns keep their widths.
TEST(FlexGrid, HeadsThatWouldBeCutAreDrawnSmallerDownToAFloor) {
  FlexGrid g;
  QFont font("DejaVu Sans");
  font.setPointSizeF(10);
  g.setFont(font);
  g.resize(600, 200);
  g.setRows(2);
  g.setCols(4);
  g.setFixedCols(0);
  g.show();
  const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
  const QFontMetrics m(font);
  const int width = m.horizontalAdvance("Duration") + margins + 1;  // + the grid line
  const int twoLines = m.horizontalAdvance("Image For Events") * 3 / 4 + margins + 1;
  const struct {
    int col, pixels;
    const char* text;
  } heads[] = {{0, width + 20, "Duration"}, {1, width * 3 / 4, "Duration"}, {2, 30, "Duration"}, {3, twoLines, "Image For Events"}};
  for (const auto& h : heads) {
    g.setColumnWidth(h.col, h.pixels);
    g.setTextMatrix(0, h.col, h.text);
  }
  g.setRowHeight(0, QFontMetrics(font).height() + 4);
  QCoreApplication::processEvents();

  EXPECT_EQ(g.CaptionFont(0, 0).pointSizeF(), 10.0);
  const QFont smaller = g.CaptionFont(0, 1);
  EXPECT_LT(smaller.pointSizeF(), 10.0);
  EXPECT_GE(smaller.pointSizeF(), 6.0);
  EXPECT_LE(QFontMetrics(smaller).horizontalAdvance("Duration") + margins + 1, g.columnWidth(1));
  EXPECT_EQ(g.CaptionFont(0, 2).pointSizeF(), 6.0);  // cut even so: never smaller than the floor
  EXPECT_LT(g.CaptionFont(0, 3).pointSizeF(), 10.0);  // one line only: smaller
  // A row tall enough for two lines lets the words wrap in the grid's own font.
  g.setRowHeight(0, 3 * QFontMetrics(font).height());
  QCoreApplication::processEvents();
  EXPECT_EQ(g.CaptionFont(0, 3).pointSizeF(), 10.0);
  for (const auto& h : heads) EXPECT_EQ(g.columnWidth(h.col), h.pixels);
}

// The first row wholly in view below the fixed rows becomes the current one where the grid
// stands: a row the header half covers, or a hidden one, is passed over, nothing scrolls, and a
// grid that shows no row below its header keeps its current row.
TEST(FlexGrid, TheFirstRowWhollyInViewBecomesCurrentWithoutAScroll) {
  FlexGrid g;
  g.setRows(40);
  g.setCols(2);
  g.resize(300, 200);
  g.show();
  // A tall row stands under the header, half covered: the top row, and not wholly in view.
  g.setRowHeight(19, g.rowHeight(0) * 3);
  g.setTopRow(20);
  const int top = g.TopRow();
  const int scrolled = g.verticalScrollBar()->value();
  int expected = top;
  while (g.rowViewportPosition(expected) < g.rowHeight(0)) ++expected;
  ASSERT_NE(expected, top);
  ASSERT_LT(g.rowViewportPosition(expected) + g.rowHeight(expected), g.viewport()->height());
  g.setTopRowCurrent();
  EXPECT_EQ(g.Row(), expected);
  EXPECT_EQ(g.verticalScrollBar()->value(), scrolled);
  EXPECT_FALSE(g.ScrollingToCurrent());

  g.setRow(30);
  g.setTopRow(20);
  g.setRowHidden(expected, true);
  g.setTopRowCurrent();
  EXPECT_EQ(g.Row(), expected + 1);
  g.setRowHidden(expected, false);

  // A header as tall as the view: no row below it is in view.
  g.setTopRow(1);
  g.setRow(5);
  g.setRowHeight(0, g.viewport()->height() + 20);
  g.setTopRow(1);
  g.setTopRowCurrent();
  EXPECT_EQ(g.Row(), 5);
}
