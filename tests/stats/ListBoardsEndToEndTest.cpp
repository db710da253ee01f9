// What the operator types in the panel reaches the list boards: the real pages, generated
// from the shipped designs and loaded in the real web engine.
#include <QDir>
#include <QElapsedTimer>

#include "StatsFixture.h"
#include "platform/ImageControl.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

namespace {
QString shotPath(const QString& name) {
  const QString dir = QDir::tempPath() + "/kexora6-stats-shots";
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// A picture of what the board window shows, once the page has painted and stands still (its
// script brings its rows in with an animation). (Waited for by its lit pixels below the title,
// the wait never ended on a board whose rows are dark: each picture took its whole 4 s.)
void saveShot(platform::WebBrowser* wb, const QString& name) {
  const auto lit = [](const QImage& image) {
    for (int x = 0; x < image.width(); x += 20)
      for (int y = 0; y < image.height(); y += 20)
        if (image.pixelColor(x, y).lightness() > 60) return true;
    return false;
  };
  QImage shot;
  QElapsedTimer unchanged;
  unchanged.start();
  waitUntil([&] {
    const QImage now = wb->snapshot();
    if (now != shot) unchanged.restart();
    shot = now;
    return !shot.isNull() && lit(shot) && unchanged.elapsed() >= 300;
  }, 5000);
  EXPECT_TRUE(shot.save(shotPath(name)));
}
}  // namespace

class ListBoardsEndToEndTest : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    modMain::BoardLeft = 0;
    modMain::BoardTop = 0;
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 360;
  }
  void type(FlexGrid* grid, int row, int col, const QString& text) {
    grid->setTextMatrix(row, col, text);
    grid->RaiseAfterEdit(row, col);
  }
  QString pageText(platform::WebBrowser* wb, const QString& id) {
    return wb->evaluate("var e = document.getElementById(args); return e ? e.textContent : null;", id).toString();
  }
};

TEST_F(ListBoardsEndToEndTest, EventsAndLeagueTableTypedInThePanelReachTheirPages) {
  frmCPStats* p = panel();
  MatchEvent goal{" Smith", "23", 0, "", ""};
  subsystem::get<IStats>().AddMatchEvent(goal);
  p->zCmd_Click(1);
  type(p->fgEvents, 2, 5, "Jones");
  type(p->fgEvents, 2, 4, "41");
  p->fgEvents->setCurrentCell(2, 3);
  p->ai_events_Click(5);
  p->zCmd_Click(1);
  type(p->fgEvents, 3, 1, "In\nOut");
  type(p->fgEvents, 3, 2, "60");
  p->fgEvents->setCurrentCell(3, 3);
  p->ai_events_Click(4);
  p->cmd_event_img_Click();  // the icon chooser, open over the list
  EXPECT_TRUE(p->grab().save(shotPath("panel_events.png")));

  MDIMain::get()->zCommand_Click(3);  // the STATS tab of the main window
  EXPECT_TRUE(MDIMain::get()->grab().save(shotPath("main_stats_tab.png")));
  p->zCmd_Click(0);  // SHOW
  frmBoardHTML& board = frmBoardHTML::get();
  EXPECT_EQ(board.boardType(), "Events");
  ASSERT_TRUE(board.wb->waitForLoaded(20000));
  const QString events = pageText(board.wb, "table_events");
  EXPECT_TRUE(events.contains("Smith")) << events.toStdString();
  EXPECT_TRUE(events.contains("Jones"));
  EXPECT_TRUE(events.contains("41"));
  EXPECT_TRUE(events.contains("Out"));
  const int icons = board.wb->evaluate("return document.querySelectorAll('#table_events img.img_event').length;").toInt();
  EXPECT_EQ(icons, 3);
  board.TimerBeforeShow_Timer();
  saveShot(board.wb, "board_events.png");

  // The league table, with a logo dropped on row 1.
  const QString red = logo("club.png", QColor(200, 30, 30));
  p->zTab_Click(3);
  const char* const teams[] = {"Rovers*", "United", "City", "Athletic"};
  for (int r = 1; r <= 4; ++r) {
    type(p->fgTable, r, 2, teams[r - 1]);
    type(p->fgTable, r, 3, "12");
    type(p->fgTable, r, 4, QString::number(30 - 4 * r));
  }
  p->InsertLogos(red);
  p->DropOnOverlay(p->fgTable, 1, p->ai_tl[1]->Picture(), p->ai_tl[1]->Tag);
  EXPECT_TRUE(p->grab().save(shotPath("panel_table.png")));
  // The results tab shares the strip: saved from the table, it comes back there.
  p->InsertLogos(logo("blue.png", QColor(30, 60, 200)));
  p->ResizeScroll();
  p->zMtc_Click(4);
  p->zTab_Click(2);
  ASSERT_EQ(p->ai_tl.size(), 3u);
  p->fgResults->setTextMatrix(1, 1, "Date");
  p->fgResults->setTextMatrix(1, 3, "Saturday 12 December");
  p->fgResults->RaiseAfterEdit(1, 1);
  p->fgResults->setTextMatrix(2, 1, "15:00");
  p->fgResults->setTextMatrix(2, 3, "Rovers");
  p->fgResults->setTextMatrix(2, 4, "2:1");
  p->fgResults->setTextMatrix(2, 5, "United");
  p->DropOnOverlay(p->fgResults, 3, p->ai_tl[1]->Picture(), p->ai_tl[1]->Tag);
  p->DropOnOverlay(p->fgResults, 4, p->ai_tl[2]->Picture(), p->ai_tl[2]->Tag);
  p->fgResults->setTextMatrix(3, 1, "end");
  p->fgResults->RaiseAfterEdit(3, 1);
  p->fgResults->setCurrentCell(2, 4);
  EXPECT_TRUE(p->grab().save(shotPath("panel_results.png")));
  p->zMtc_Click(0);  // SHOW: the results board, unsaved edits included
  frmBoardHTML& resultsBoard = frmBoardHTML::get();
  EXPECT_EQ(resultsBoard.boardType(), "Results");
  ASSERT_TRUE(resultsBoard.wb->waitForLoaded(20000));
  const QString results = resultsBoard.wb->evaluate("return document.body.textContent;").toString();
  EXPECT_TRUE(results.contains("Saturday 12 December")) << results.toStdString();
  EXPECT_TRUE(results.contains("2:1"));
  EXPECT_EQ(resultsBoard.wb->evaluate("return document.querySelectorAll('img.img_logo').length;").toInt(), 2);
  resultsBoard.TimerBeforeShow_Timer();
  saveShot(resultsBoard.wb, "board_results.png");
  p->zTab_Click(3);
  p->zMtc_Click(0);  // SHOW
  frmBoardHTML& tableBoard = frmBoardHTML::get();
  EXPECT_EQ(tableBoard.boardType(), "Table");
  ASSERT_TRUE(tableBoard.wb->waitForLoaded(20000));
  const QString table = tableBoard.wb->evaluate("return document.body.textContent;").toString();
  EXPECT_TRUE(table.contains("Rovers")) << table.toStdString();
  EXPECT_FALSE(table.contains("Rovers*"));
  EXPECT_TRUE(table.contains("United"));
  EXPECT_TRUE(table.contains("22"));
  EXPECT_EQ(tableBoard.wb->evaluate("return document.querySelectorAll('img.img_logo').length;").toInt(), 1);
  tableBoard.TimerBeforeShow_Timer();
  saveShot(tableBoard.wb, "board_table.png");
}

TEST_F(ListBoardsEndToEndTest, StatisticsTypedInThePanelReachTheirPage) {
  frmCPStats* p = panel();
  p->zTab_Click(1);
  const char* const rows[][3] = {{"55%", "Possession", "45%"}, {"7", "Shots", "3"}, {"4", "Corners", "6"}};
  for (int r = 0; r < 3; ++r) {
    p->zSts_Click(1);
    for (int c = 0; c < 3; ++c) type(p->fgStats, r + 1, c + 1, rows[r][c]);
  }
  p->zSts_Click(0);  // SHOW
  frmBoardHTML& board = frmBoardHTML::get();
  EXPECT_EQ(board.boardType(), "Stats");
  ASSERT_TRUE(board.wb->waitForLoaded(20000));
  const QString text = board.wb->evaluate("return document.body.textContent;").toString();
  for (const auto& row : rows)
    for (const char* cell : row) EXPECT_TRUE(text.contains(cell)) << cell;
  board.TimerBeforeShow_Timer();
  saveShot(board.wb, "board_stats.png");
}
