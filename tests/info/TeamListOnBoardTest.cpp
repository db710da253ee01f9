// End to end: a list typed into the match player list reaches the long team-list page in the web engine.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "match/MatchSubsystem.h"
#include "foundation/Notice.h"
#include "foundation/Subsystem.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "info/InfoSubsystem.h"
#include "info/frmCPInfo.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/FlexGrid.h"
#include "platform/web/WebBrowser.h"
#include "support/EnglishProgramFixture.h"
#include "teams/TeamsSubsystem.h"
#include "teams/frmCP_I_TeamList.h"

// Drives the operator's own windows from grid to rendered page: three players, a reserve and a
// coach go in through the list panel, are saved, and are then read back from the document the
// board loaded. The windows are shared single instances, so each run starts by forgetting the
// subsystems and setting up match, teams and info again, and ends by unloading every window it may
// have opened.
class TeamListOnBoardTest : public EnglishProgramTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base only returns from the base, so the macro is needed to stop here
    // before any window is built.
    ASSERT_NO_FATAL_FAILURE(EnglishProgramTest::SetUp());
    modMain::LastEventBoard.clear();
    modMain::BoardLeft = 0;
    modMain::BoardTop = 0;
    modMain::BoardWidth = 960;
    modMain::BoardHeight = 540;
    subsystem::forgetAll();
    BoardServices::resetServices();
    match::init();
    MDIMain::get()->LoadFormDefaults();
    MDIMain::get()->resize(1280, 720);
    teams::init();
    info::init();
  }
  void TearDown() override {
    frmCPInfo::unload();
    frmCP_I_TeamList::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    MDIMain::unload();
    // Objects queued with deleteLater are destroyed now, while the subsystems and the base fixture
    // still stand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    subsystem::forgetAll();
    modMain::LastEventBoard.clear();
    EnglishProgramTest::TearDown();
  }
};

TEST_F(TeamListOnBoardTest, ATypedListShowsOnTheLongTeamListPage) {
  db::Recordset design;
  ASSERT_TRUE(design.open("SELECT COUNT(*) AS n FROM TBL_KX_DOM"));
  if (design.field("n").toInt() == 0) GTEST_SKIP() << "no board designs shipped";

  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_0", "102A66"));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_1", "FFD700"));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TL", "Use", "2"));

  // The operator types the home list and saves it.
  subsystem::get<IInfo>().ShowHub();
  frmCPInfo* hub = frmCPInfo::get();
  hub->zCmd_Click(1);
  frmCP_I_TeamList* list = frmCP_I_TeamList::get();
  FlexGrid* fg = list->fg;
  // The second name carries an apostrophe, an ampersand and angle brackets, which would break a
  // quoted string or turn into markup if passed on raw.
  const QStringList players{"Keeper", "O'Neil & <Sons>", "Striker"};
  for (int i = 0; i < players.size(); ++i) {
    fg->setCurrentCell(list->iRowP, 2);
    list->zCmd_Click(4);
    // iRowS is read again after each click because adding a player pushes it down: if it becomes
    // 5, the new row is 4, and the next player lands in 5.
    fg->setTextMatrix(list->iRowS - 1, 1, QString::number(i + 1));
    fg->setTextMatrix(list->iRowS - 1, 2, players[i]);
  }
  fg->setCurrentCell(list->iRowS, 2);
  list->zCmd_Click(4);
  fg->setTextMatrix(list->iRowO - 1, 1, "12");
  fg->setTextMatrix(list->iRowO - 1, 2, "Reserve");
  fg->setTextMatrix(fg->Rows() - 1, 2, "The Coach");
  ASSERT_TRUE(list->SaveGrid(0));

  // INFO tab again, SHOW on the home row.
  subsystem::get<IInfo>().ShowHub();
  hub->zCmdAct_Click(1);
  frmBoardHTML& board = frmBoardHTML::get();
  EXPECT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
  ASSERT_TRUE(board.wb->waitForLoaded());
  const QString text = board.wb->evaluate("return document.body.textContent;").toString();
  // textContent gives entities back as plain characters, so the names are compared exactly as
  // typed.
  for (const QString& name : players + QStringList{"Reserve"}) EXPECT_TRUE(text.contains(name)) << name.toStdString();
  // The name is text on the page, not markup: no element came of it.
  EXPECT_EQ(board.wb->evaluate("return document.getElementsByTagName('sons').length;").toInt(), 0);
  QString trainer;
  // The coach may be filled in after loading, so this polls up to 40 times, 50 ms apart, about two
  // seconds.
  for (int i = 0; i < 40 && trainer != "The Coach"; ++i) {
    trainer = board.wb->innerHTMLByName("text_trainer_title");
    if (trainer != "The Coach") QTest::qWait(50);
  }
  EXPECT_EQ(trainer, "The Coach");

  const QString shots = qEnvironmentVariable("KX_SHOTS");
  if (!shots.isEmpty()) {
    board.TimerBeforeShow_Timer();
    QTest::qWait(3000);  // the rows come in one after the other
    board.grab().save(shots + "/team_list_board.png");
  }
}
