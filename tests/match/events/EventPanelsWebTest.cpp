// Each panel end to end in the real web engine, with the program's own page builders and the
// shipped designs: SHOW puts the announcement on its board page, and a goal or card with Add to
// Events reaches the events list and, once sent, the scoreboard's event history.
#include <QDir>
#include <QImage>

#include "EventPanelFixture.h"
#include "boards/windows/BoardSwitching.h"
#include "match/frmCPBoard.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

class EventPanelsWebTest : public EventPanelTest {
 protected:
  void SetUp() override {
    EventPanelTest::SetUp();
    modMain::BoardWidth = 960;
    modMain::BoardHeight = 540;
    drawPicture("players/abc.png", QColor("#C8102E"));
    drawPicture("players/reserve.png", QColor("#1E5AC8"));
    ASSERT_TRUE(db::execute(QString("UPDATE TBL_MATCH_PLAYER SET imgpath2='%1' WHERE nme='Abc'").arg(path("players/abc.png"))));
    ASSERT_TRUE(db::execute(
        QString("UPDATE TBL_MATCH_PLAYER SET imgpath2='%1' WHERE nme='Reserve'").arg(path("players/reserve.png"))));
    // The match panel owns the match and shows the scoreboard.
    frmCPBoard::get();
    MatchState::set(MatchState::HomeName, "Home FC");
    MatchState::set(MatchState::GuestName, "Guest United");
    MatchState::set(MatchState::Clock, "22:05");
  }

  void drawPicture(const QString& relative, QColor colour) {
    QImage image(150, 200, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path(relative)).path());
    image.save(path(relative));
  }

  // Waits until the element of the board's page holds text, and keeps a picture of the page.
  static QString waitForText(BoardWindow& board, const QString& name, const QString& text) {
    QString html;
    waitUntil([&] { return (html = board.wb->innerHTMLByName(name)).contains(text); }, 20000);
    return html;
  }
  // A picture of the page once its entry animation is over, into the folder KX_PAGE_SHOTS names.
  static void keepShot(BoardWindow& board, const QString& file) {
    const QString folder = qEnvironmentVariable("KX_PAGE_SHOTS");
    if (folder.isEmpty()) return;
    pauseForPageShot(4500);
    QDir().mkpath(folder);
    board.wb->snapshot().save(folder + "/event-panel-" + file);
  }
};

TEST_F(EventPanelsWebTest, AGoalReachesTheGoalPageTheEventsListAndTheScoreboard) {
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 1);
  pick(g->cmbPlayer, "(9) Abc");
  g->cA2E->setValue(1);
  g->zCmd_Click(1);

  frmBoardGoal& board = frmBoardGoal::get();
  ASSERT_TRUE(board.wb->waitForLoaded(30000));
  EXPECT_TRUE(waitUntil([&] { return board.isVisible(); }, 5000));
  EXPECT_EQ(waitForText(board, "text_player_goal_name", "Abc").trimmed(), "Abc");
  EXPECT_EQ(waitForText(board, "text_player_goal_num", "9"), "9");
  EXPECT_EQ(waitForText(board, "text_goal_min", "23"), "Minute 23");
  EXPECT_TRUE(board.wb->innerHTMLByName("container_player_goal_img").contains("players/abc.png"));
  keepShot(board, "goal.png");

  EXPECT_EQ(eventRows(), QStringList{"Abc|23|0||"});
  EXPECT_TRUE(modMain::PendingChanges);
  BoardSwitching::SendChangesToBoard();
  ASSERT_TRUE(frmBoard::isLoaded());
  const QString history = waitForText(frmBoard::get(), "text_team_home_event", "Abc");
  EXPECT_TRUE(history.contains("Abc 23")) << history.toStdString();
  EXPECT_TRUE(history.contains("<img")) << history.toStdString();  // the goal marker
}

TEST_F(EventPanelsWebTest, ACardReachesTheCardPageAndTheGuestHistory) {
  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("R", {"RED CARD"}, 1);
  c->ai_logo_Click(1);
  pick(c->cmbPlayer, "(4) Stopper");
  c->cA2E->setValue(1);
  c->fe_Min->setText("61");
  c->zCmd_Click(0);
  frmBoardCard& board = frmBoardCard::get();
  ASSERT_TRUE(board.wb->waitForLoaded(30000));
  EXPECT_EQ(waitForText(board, "text_player_card_name", "Stopper").trimmed(), "Stopper");
  EXPECT_EQ(waitForText(board, "text_current_team_name", "Guest"), "Guest United");
  keepShot(board, "card.png");

  EXPECT_EQ(eventRows(), QStringList{"||6|61|Stopper"});
  BoardSwitching::SendChangesToBoard();
  EXPECT_TRUE(waitForText(frmBoard::get(), "text_team_guest_event", "Stopper").contains("61"));
}

TEST_F(EventPanelsWebTest, ASubstitutionReachesTheSubstitutionPage) {
  frmCP_I_Subst* s = frmCP_I_Subst::get();
  s->StartForm("0", {"SUBSTITUTION"}, 1);
  pick(s->cmbPlayer, "(12) Reserve");
  pick(s->cmbPlayer1, "(9) Abc");
  s->zCmd_Click(1);
  frmBoardSubst& board = frmBoardSubst::get();
  ASSERT_TRUE(board.wb->waitForLoaded(30000));
  EXPECT_EQ(waitForText(board, "text_player_in_name", "Reserve").trimmed(), "Reserve");
  EXPECT_EQ(waitForText(board, "text_player_out_name", "Abc").trimmed(), "Abc");
  EXPECT_TRUE(board.wb->innerHTMLByName("container_player_in_img").contains("players/reserve.png"));
  keepShot(board, "substitution.png");
}

TEST_F(EventPanelsWebTest, SeveralSubstitutionsReachTheMultipleSubstitutionPage) {
  ASSERT_TRUE(db::execute("UPDATE TBL_MATCH_PLAYER SET nme='O<b>Neil & Co' WHERE nme='Li Wei'"));
  frmCP_I_Subst_Multi* m = frmCP_I_Subst_Multi::get();
  m->StartForm("0", {"SUBSTITUTION"}, 1);
  pick(m->cmbPlayer, "(12) Reserve");
  pick(m->cmbPlayer1, "(9) Abc");
  m->zCmd_Click(2);
  pick(m->cmbPlayer, "(10) O<b>Neil & Co");
  pick(m->cmbPlayer1, "(7) Li");
  m->zCmd_Click(2);
  m->zCmd_Click(0);
  frmBoardSubstMulti& board = frmBoardSubstMulti::get();
  ASSERT_TRUE(board.wb->waitForLoaded(30000));
  EXPECT_TRUE(waitUntil([&] { return board.isVisible(); }, 5000));
  const QVariant names = board.wb->evaluate(
      "return Array.from(document.querySelectorAll('.player_in_name')).map(function (e) { return e.textContent; });");
  EXPECT_EQ(names.toStringList(), (QStringList{"Reserve", "O<b>Neil & Co"}));
  keepShot(board, "multiple-substitution.png");
}
