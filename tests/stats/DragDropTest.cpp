// Dragging logos onto the logo cells, and telling a click on a grid row from a row drag
// while the chronometer and the boards keep running.
#include <QFile>
#include <QTimer>

#include "StatsFixture.h"
#include "controls/zCommand.h"
#include "foundation/MatchState.h"
#include "match/frmCPBoard.h"
#include "platform/ImageControl.h"
#include "stats/modFGDragDrop.h"

// Stands in for a board page: keeps the clock texts the board window writes into it.
class ClockDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override {
    if (name == "text_chronometer") clockWrites << html;
  }
  QStringList clockWrites;
};

class DragDropTest : public StatsTest {
 protected:
  // Presses the left button on a picture, moves to the middle of a target and lets go there.
  void dragTo(QWidget* source, QWidget* target) {
    const QPoint start(5, 5);
    const QPoint drop = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    mouse(source, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    mouse(source, QEvent::MouseMove, start + QPoint(3, 3), Qt::NoButton, Qt::LeftButton);
    mouse(source, QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
    mouse(source, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
  }
  // The panel on its RESULTS tab with these pictures in the logo strip.
  frmCPStats* resultsWithStrip(const QStringList& logos) {
    frmCPStats* p = panel();
    p->zTab_Click(2);
    for (const QString& l : logos) p->InsertLogos(l);
    p->ResizeScroll();
    return p;
  }
};

TEST_F(DragDropTest, ALogoDroppedOnEachKindOfLogoCell) {
  const QString red = logo("red.png", Qt::red), blue = logo("blue.png", Qt::blue);
  frmCPStats* p = resultsWithStrip({red, blue});
  // Every tab selection rebuilds the strip from its file: keep it there.
  p->zMtc_Click(4);
  struct Case {
    int tab;
    int overlay;
    int logo;
    int row, col;
  };
  const Case cases[] = {
      {2, 5, 1, 3, 7},  // home logo of row 3
      {2, 6, 2, 3, 8},  // guest logo of row 3
      {2, 1, 2, 1, 7},
      {3, 3, 1, 3, 5},  // league-table row 3
      {3, 24, 2, 24, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("tab %1 overlay %2").arg(c.tab).arg(c.overlay).toStdString());
    if (p->zTab[c.tab]->BackColor() != 4210752) {
      p->zTab_Click(c.tab);
      p->zMtc[4]->setBackColor(4210752);  // loading marks SAVE; a drop must not
    }
    FlexGrid* grid = c.tab == 2 ? p->fgResults : p->fgTable;
    // A row out of view would put its overlay out of sight: bring it in first.
    grid->scrollToItem(grid->item(c.row, 1));
    QCoreApplication::processEvents();
    auto& boxes = p->overlayBoxes(grid);
    auto& images = p->overlayImages(grid);
    dragTo(p->ai_tl[c.logo], boxes[c.overlay]);
    EXPECT_EQ(grid->TextMatrix(c.row, c.col), p->ai_tl[c.logo]->Tag);
    EXPECT_EQ(images[c.overlay]->Tag, p->ai_tl[c.logo]->Tag);
    EXPECT_EQ(images[c.overlay]->Picture().toImage().pixelColor(5, 5), c.logo == 1 ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_EQ(p->zMtc[4]->BackColor(), 4210752);  // a drop does not mark SAVE
  }

  // An overlay dropped on another copies logo and path; the source keeps its own. (Selecting
  // the tab again reloaded the saved, logo-less rows.)
  p->zTab_Click(2);
  p->zMtc[4]->setBackColor(4210752);
  EXPECT_EQ(p->fgResults->TextMatrix(3, 7), "");
  dragTo(p->ai_tl[1], p->pLg[5]);
  dragTo(p->ai_tld[5], p->pLg[10]);
  EXPECT_EQ(p->fgResults->TextMatrix(5, 8), red);
  EXPECT_EQ(p->fgResults->TextMatrix(3, 7), red);
  // A drop beside every overlay changes nothing; a press and release without a move neither.
  dragTo(p->ai_tl[2], p->zMtc[0]);
  mouse(p->ai_tld[7], QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
  mouse(p->ai_tld[7], QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(p->fgResults->TextMatrix(4, 7), "");
  // A right press clears an overlay and its path cell; SAVE keeps its colour.
  mouse(p->ai_tld[6], QEvent::MouseButtonPress, QPoint(2, 2), Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(p->ai_tld[6]->Picture().isNull());
  EXPECT_EQ(p->fgResults->TextMatrix(3, 8), "");
  EXPECT_EQ(p->zMtc[4]->BackColor(), 4210752);
  // The results board takes the paths from the hidden columns.
  EXPECT_EQ(PageInputs::stats().Results().TextMatrix(3, 7), red);
}

// A logo is its path with its picture: an emptied overlay dropped on a logo changes nothing, and
// an overlay whose file is gone brings its path without the old picture staying behind. The
// panel shows what SAVE writes and the board takes.
TEST_F(DragDropTest, ADropBringsAWholeLogoOrNothing) {
  const QString red = logo("red.png", Qt::red), gone = logo("gone.png", Qt::green);
  frmCPStats* p = resultsWithStrip({red, gone});
  dragTo(p->ai_tl[1], p->pLg[3]);  // row 2's home logo
  dragTo(p->ai_tl[2], p->pLg[5]);  // row 3's home logo
  ASSERT_EQ(p->fgResults->TextMatrix(2, 7), red);

  dragTo(p->ai_tld[1], p->pLg[3]);  // row 1's home overlay holds nothing
  EXPECT_EQ(p->fgResults->TextMatrix(2, 7), red);
  EXPECT_EQ(p->ai_tld[3]->Tag, red);
  EXPECT_EQ(p->ai_tld[3]->Picture().toImage().pixelColor(5, 5), QColor(Qt::red));

  QFile::remove(gone);
  p->RefreshResultsOverlays();
  ASSERT_TRUE(p->ai_tld[5]->Picture().isNull());
  dragTo(p->ai_tl[1], p->pLg[7]);  // row 4's home logo
  ASSERT_FALSE(p->ai_tld[7]->Picture().isNull());
  dragTo(p->ai_tld[5], p->pLg[7]);
  EXPECT_EQ(p->fgResults->TextMatrix(4, 7), gone);
  EXPECT_EQ(p->ai_tld[7]->Tag, gone);
  EXPECT_TRUE(p->ai_tld[7]->Picture().isNull()) << "no red logo left that the board does not have";

  // The league table the same way (the tab builds its strip anew from the saved one: none).
  p->zTab_Click(3);
  p->InsertLogos(red);
  p->ResizeScroll();
  dragTo(p->ai_tl[1], p->pLp[2]);
  dragTo(p->ai_tlp[1], p->pLp[2]);
  EXPECT_EQ(p->fgTable->TextMatrix(2, 5), red);
  EXPECT_FALSE(p->ai_tlp[2]->Picture().isNull());
}

TEST_F(DragDropTest, MovedRowsTakeTheirLogosAlong) {
  const QString red = logo("red.png", Qt::red);
  frmCPStats* p = panel();
  p->zTab_Click(2);
  p->fgResults->setTextMatrix(2, 3, "Second");
  p->DropOnOverlay(p->fgResults, 3, QPixmap(), red);  // home logo of row 2, by its path only
  p->RefreshResultsOverlays();
  EXPECT_FALSE(p->ai_tld[3]->Picture().isNull());
  // Row 2 dragged by its number cell to row 5.
  QWidget* vp = p->fgResults->viewport();
  const QRect from = p->fgResults->visualRect(p->fgResults->model()->index(2, 0));
  const QRect to = p->fgResults->visualRect(p->fgResults->model()->index(5, 0));
  mouse(vp, QEvent::MouseButtonPress, from.center(), Qt::LeftButton, Qt::LeftButton);
  mouse(vp, QEvent::MouseButtonRelease, to.center(), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(p->fgResults->TextMatrix(5, 3), "Second");
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(p->fgResults->TextMatrix(r, 0), QString::number(r));
  EXPECT_TRUE(p->ai_tld[3]->Picture().isNull());
  EXPECT_FALSE(p->ai_tld[9]->Picture().isNull());
  EXPECT_EQ(p->ai_tld[9]->Tag, red);
}

TEST_F(DragDropTest, DragStartDetectionLeavesTheEventLoopRunning) {
  frmCPStats* p = panel();
  p->zTab_Click(2);
  FlexGrid* g = p->fgResults;
  g->setTextMatrix(3, 3, "Home");
  g->setCurrentCell(3, 3);
  QStringList dragged;
  p->startTextDrag = [&dragged](FlexGrid*, const QString& text) { dragged << text; };

  // The chronometer runs, and a list board refreshes its page every 300 ms.
  frmCPBoard* match = frmCPBoard::get();
  match->ai_time_Click(1);
  ASSERT_EQ(modMain::ChronoRunning, 1);
  ClockDocument page;
  BoardWindow::setDocumentOverride(&page);
  frmBoardHTML::get().TimerBoard.start(300);

  QWidget* vp = g->viewport();
  const QPoint at = g->visualRect(g->model()->index(3, 3)).center();
  mouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  mouse(vp, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
  // Back from the press at once; the clock and the board go on while the button is held.
  const QString clockBefore = MatchState::get(MatchState::Clock);
  // The board shows the clock moving on.
  EXPECT_TRUE(waitUntil([&] { return page.clockWrites.size() >= 3 && page.clockWrites.last() != clockBefore; }, 4000))
      << "clock " << clockBefore.toStdString() << ", board fills " << page.clockWrites.size();
  // 5 pixels from the first move is no drag; 6 is.
  mouse(vp, QEvent::MouseMove, at + QPoint(3, 2), Qt::NoButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dragged.isEmpty());
  mouse(vp, QEvent::MouseMove, at + QPoint(3, 3), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !dragged.isEmpty(); }, 2000));
  EXPECT_TRUE(dragged[0].contains("Home"));
  mouse(vp, QEvent::MouseButtonRelease, at + QPoint(3, 3), Qt::LeftButton, Qt::NoButton);

  // A press and release without moving selects the pressed cell.
  const QPoint other = g->visualRect(g->model()->index(3, 5)).center();
  mouse(vp, QEvent::MouseButtonPress, other, Qt::LeftButton, Qt::LeftButton);
  mouse(vp, QEvent::MouseButtonRelease, other, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 5);
  // A row that is not selected, Shift, or the right button start no detection.
  const QPoint row6 = g->visualRect(g->model()->index(6, 3)).center();
  modFGDragDrop::DragStartDetector probe;
  g->setCurrentCell(3, 3);
  mouse(vp, QEvent::MouseButtonPress, row6, Qt::LeftButton, Qt::LeftButton);
  mouse(vp, QEvent::MouseButtonRelease, row6, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(g->Row(), 6);  // the grid selected it itself
  EXPECT_FALSE(probe.DetectDragStart(g, int(Qt::LeftButton), 1, 5));
  EXPECT_FALSE(probe.DetectDragStart(g, int(Qt::RightButton), 0, 5));
  EXPECT_EQ(dragged.size(), 1);
  EXPECT_EQ(modFGDragDrop::LowWord(0x00C8012C), 300);
  EXPECT_EQ(modFGDragDrop::HighWord(0x00C8012C), 200);

  match->ai_time_Click(0);
  match->ai_time_Click(0);
  frmBoardHTML::unload();
  frmCPBoard::unload();
}

TEST_F(DragDropTest, OverlaysFollowTheGridsScrolling) {
  frmCPStats* p = panel();
  p->zTab_Click(2);
  p->zTab_Click(2);
  EXPECT_EQ(p->pLg.size(), 49u);  // 48 overlays and the template, however often chosen
  FlexGrid* g = p->fgResults;
  auto onCell = [&](int k) {
    const frmCPStats::OverlayCell c = p->overlayCell(g, k);
    return g->visualRect(g->model()->index(c.row, c.col)).contains(p->pLg[k]->geometry());
  };
  EXPECT_TRUE(onCell(1));
  EXPECT_TRUE(onCell(2));
  g->setTopRow(20);
  QCoreApplication::processEvents();
  ASSERT_GT(g->TopRow(), 1);
  EXPECT_LT(p->pLg[1]->geometry().bottom(), 0);  // row 1 out of view: out of sight
  EXPECT_TRUE(onCell(48));
  g->setTopRow(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(onCell(1));
  EXPECT_TRUE(onCell(2));
}
