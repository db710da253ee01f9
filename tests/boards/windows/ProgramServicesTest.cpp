// The board windows' lookups against the real program folder: database, INI file, page files.
#include <QSignalSpy>
#include <QTest>

#include "BoardTestSupport.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/RowsNotice.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

class ProgramServicesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    BoardServices::resetServices();
    ASSERT_TRUE(db::open(path("kx6.db")));
  }
  void TearDown() override {
    unloadAllBoardWindows();
    PageInputs::reset();
    db::close();
    ProgramFolderTest::TearDown();
  }
};

TEST_F(ProgramServicesTest, SettingsTitlesTrainersAndIniComeFromTheProgramFolder) {
  auto& s = BoardServices::services();
  EXPECT_EQ(s.setting("ST_Scoreboard"), "1");
  EXPECT_EQ(s.setting("SP_Scoreboard"), "22");
  EXPECT_EQ(s.setting("no such handle"), "");
  EXPECT_EQ(s.setting("x' OR '1'='1"), "");  // a handle is data, never statement text
  EXPECT_EQ(s.langTitle("REFEREES"), "REFEREES");

  EXPECT_EQ(s.matchPlayerName("VA"), "");
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv, bnum, nme) VALUES ('H', '9', 'Striker'), "
                          "('VA', '-', 'Coach Guest')"));
  EXPECT_EQ(s.matchPlayerName("VA"), "Coach Guest");
  EXPECT_EQ(s.matchPlayerName("HA"), "");

  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "TimerBeforeShow", "2500"));
  EXPECT_EQ(BoardWindow::showDelay(), 2500);

  ASSERT_TRUE(s.writeTextFile(path("kx_common/html/probe.html"), "<p>ä</p>"));
  EXPECT_EQ(readBytes("kx_common/html/probe.html"), QByteArray("\xFF\xFE<\0p\0>\0\xE4\0<\0/\0p\0>\0", 18));
  EXPECT_TRUE(s.fileExists(path("kx_common/html/probe.html")));
  EXPECT_FALSE(s.fileExists(path("kx_common/html")));
  EXPECT_EQ(s.penaltyMarksToHTML("A [O]", "h").contains("success.png"), true);
}

TEST_F(ProgramServicesTest, ShippedScoreboardDesignLoadsAndFillsInTheWebEngine) {
  db::Recordset rs;
  ASSERT_TRUE(rs.open("SELECT COUNT(*) AS n FROM TBL_KX_DOM WHERE id_kx=1"));
  if (rs.field("n").toInt() == 0) GTEST_SKIP() << "the scoreboard design is not shipped yet";

  modMain::DisplayType = 0;
  modMain::AlwaysRefreshCSS = 1;  // as the shipped kx_open.ini has it: the style file is written
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 270;
  modMain::ScoreSeparator.clear();
  MatchState::fallback() = MatchState::Record();
  MatchState::set(MatchState::HomeName, "Riverside");
  MatchState::set(MatchState::GuestName, "Hilltop");
  MatchState::set(MatchState::AddedTime, "+4");
  MatchState::set(MatchState::ShowAdded, "1");
  MatchState::set(MatchState::Line1, "Matchday 12");

  frmBoard& board = frmBoard::get();
  board.StartForm("*");
  EXPECT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
  ASSERT_TRUE(board.wb->waitForLoaded());
  MatchState::set(MatchState::HomeScore, "3");
  MatchState::set(MatchState::Clock, "88:01");
  QString score, clock;
  waitUntil([&] {
    score = board.wb->innerHTMLByName("text_team_home_score");
    clock = board.wb->innerHTMLByName("text_chronometer");
    return score == "3" && clock == "88:01";
  });
  EXPECT_EQ(score, "3");
  EXPECT_EQ(clock, "88:01");
  EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest"), "Hilltop");
  pauseForPageShot(300);
  board.grab().save(screenshotPath("scoreboard-shipped.png"));
  MatchState::fallback() = MatchState::Record();
  modMain::AlwaysRefreshCSS = 0;
}

TEST_F(ProgramServicesTest, EveryShippedListBoardOpensAtTheBoardRectangleAndFills) {
  modMain::BoardLeft = 30;
  modMain::BoardTop = 40;
  modMain::BoardWidth = 800;
  modMain::BoardHeight = 450;
  modMain::AlwaysRefreshCSS = 1;
  MatchState::fallback() = MatchState::Record();
  MatchState::set(MatchState::HomeName, "Riverside");
  MatchState::set(MatchState::GuestName, "Hilltop");
  PageInputs::Record& info = PageInputs::fallback();  // the info panel's values
  info.infoText = "Welcome\r\nhome";
  info.line1Text = "Top line";  // the shipped layout has one line

  // A slot each board's window fills, with what it must hold once the page has loaded.
  const struct {
    const char* type;
    const char* file;
    const char* slot;
    const char* value;
  } boards[] = {
      {"TeamList4Long", "board_gen_tllong.html", "text_team_title", "Riverside"},
      {"RefereeList", "board_gen_referee.html", "text_title", "REFEREES"},
      {"Events", "board_gen_event.html", nullptr, nullptr},
      {"Stats", "board_gen_stats.html", nullptr, nullptr},
      {"Info", "board_gen_info.html", "info_text", "Welcome<br>home"},
      {"Results", "board_gen_results.html", nullptr, nullptr},
      {"Table", "board_gen_table.html", nullptr, nullptr},
      {"VAR", "board_gen_var.html", "container_logo_board", ""},
      {"Kick", "board_gen_kick.html", "container_logo", ""},
  };
  frmBoardHTML& board = frmBoardHTML::get();
  for (const auto& b : boards) {
    SCOPED_TRACE(b.type);
    board.StartForm(b.type, "H", "", "*");
    EXPECT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
    ASSERT_TRUE(board.wb->waitForLoaded());
    EXPECT_EQ(board.wb->url(), QUrl::fromLocalFile(path(QString("kx_common/html/") + b.file)));
    if (b.slot) {
      QString value;
      waitUntil([&] { return (value = board.wb->innerHTMLByName(b.slot)) == b.value; });
      EXPECT_EQ(value, b.value) << b.slot;
    }
    board.TimerBeforeShow_Timer();
    EXPECT_TRUE(waitUntil([&] { return board.isOnAir(); }));
    EXPECT_EQ(board.geometry(), QRect(30, 40, 800, 450));
  }
  // The info board keeps its line live.
  board.StartForm("Info", "", "", "*");
  ASSERT_TRUE(board.wb->waitForLoaded());
  QString line;
  waitUntil([&] { return (line = board.wb->innerHTMLByName("text_clock_1")) == "Top line"; });
  EXPECT_EQ(line, "Top line");
  board.grab().save(screenshotPath("info-board-shipped.png"));
  frmBoardHTML::unload();
  modMain::AlwaysRefreshCSS = 0;
  MatchState::fallback() = MatchState::Record();
}

// A list longer than its board holds at a size the crowd can read: the board shows the rows it
// holds and, in the place of the others, one row that says how many are left out; once the board
// is on the screen the operator is told which board shows how many of its rows.
TEST_F(ProgramServicesTest, AListThatLeavesRowsOutSaysSoOnTheBoardAndTellsTheOperator) {
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  ASSERT_TRUE(db::execute("DELETE FROM TBL_REFEREE"));
  for (int i = 1; i <= 20; ++i)
    ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_REFEREE (team) VALUES ('Official %1')").arg(i)));
  // (A page fits its rows once its board shows, after the show delay.)
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "TimerBeforeShow", "3000"));
  frmBoardHTML& board = frmBoardHTML::get();
  board.StartForm("RefereeList", "", "", "*");
  ASSERT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_FALSE(board.isOnAir());
  // What the page reports before the board is on the screen waits for it.
  board.wb->evaluate("document.documentElement.setAttribute('data-kx-report', '1/20'); return 0;");
  ASSERT_TRUE(waitUntil([&] { return !Notice::told().isEmpty(); }, 20000)) << "the operator was not told";
  EXPECT_TRUE(board.isOnAir()) << "told before the board was on the screen";
  dialogs.expectAllAnswered();

  const QString report = board.wb->evaluate("return document.documentElement.getAttribute('data-kx-report') || '';").toString();
  const QStringList counts = report.split('/');
  ASSERT_EQ(counts.size(), 2) << report.toStdString();
  const int shown = counts[0].toInt();
  EXPECT_EQ(counts[1].toInt(), 20);
  EXPECT_GT(shown, 1);
  EXPECT_LT(shown, 20);
  // The row in the place of those left out says how many they are; the rows before it show.
  EXPECT_EQ(board.wb->evaluate("var r = document.querySelector('.kx_more');"
                               "return r && r.offsetParent ? r.textContent.trim() : '';").toString(),
            QString::fromUtf8("\u2026 +%1").arg(20 - shown));
  EXPECT_EQ(board.wb->evaluate("return Array.from(document.querySelectorAll('.referee, .assistant'))"
                               ".filter(function (r) { return r.offsetParent && !r.classList.contains('kx_more'); })"
                               ".map(function (r) { return r.textContent.trim(); }).join('|');").toString(),
            [&] {
              QStringList names;
              for (int i = 1; i <= shown; ++i) names << QString("Official %1").arg(i);
              return names.join('|');
            }());

  ASSERT_FALSE(Notice::told().isEmpty());
  const QString told = Notice::told().last();
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(told, RowsNotice::message(BoardServices::boardName("ST_Referees"), shown, 20));
  EXPECT_TRUE(told.contains(QString("%1 of 20").arg(shown))) << told.toStdString();

  // Told once: the page fitting its rows anew tells nothing more.
  QSignalSpy reports(board.wb, &platform::WebBrowser::reported);
  board.wb->evaluate("document.documentElement.setAttribute('data-kx-report', '2/20'); return 0;");
  ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }, 5000));
  EXPECT_FALSE(waitUntil([&] { return Notice::told().size() > 1; }, 3 * RowsNotice::kSettleMs)) << "told again";
  frmBoardHTML::unload();
}
