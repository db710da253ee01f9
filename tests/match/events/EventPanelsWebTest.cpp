// Each panel end to end in the real web engine, with the program's own page builders and the
// shipped designs: SHOW puts the announcement on its board page, and a goal or card with Add to
// Events reaches the events list and, once sent, the scoreboard's event history.
#include <QDir>
#include <QFile>
#include <QImage>

#include "EventPanelFixture.h"
#include "boards/windows/BoardSwitching.h"
#include "foundation/modDatabase.h"
#include "match/events/AddToEvents.h"
#include "match/frmCPBoard.h"
#include "platform/FlatCheckBox.h"
#include "platform/Clock.h"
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
  g->StartForm("0", "GOAL", 1);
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

// The goal board writes the minute in each language's own order and form, before and in the
// added time, and Add to Events keeps the bare minute of it. The words used to stand before the
// number in every language ("Minute 45", "Dakika 45", "分钟 45"), and the minute kept was "45."
// where a language writes "45. Minute". The minute before the added time is read in the panel's
// field, which the board shows as it is (the goal above), and as Add to Events reads it; the one
// in the added time on the page and in the events list.
TEST_F(EventPanelsWebTest, TheGoalBoardWritesTheMinuteAsEachLanguageDoes) {
  const struct {
    const char* lang;
    const char* minute;
    const char* added;
  } forms[] = {{"EN", "Minute 45", "Minute 45+2"},     {"ES", "Minuto 45", "Minuto 45+2"},
               {"PT", "Minuto 45", "Minuto 45+2"},     {"IT", "Minuto 45", "Minuto 45+2"},
               {"DE", "45. Minute", "45.+2 Minute"},   {"FR", "45e minute", "45e+2 minute"},
               {"TR", "45. dakika", "45+2. dakika"},   {"SA", "الدقيقة 45", "الدقيقة 45+2"},
               {"RU", "45-я минута", "45+2-я минута"}, {"BE", "45e minuut", "45+2e minuut"},
               {"CN", "第45分钟", "第45+2分钟"},        {"HU", "45. perc", "45+2. perc"}};
  // The phone starts the clock at 44:00; ten seconds on, the minute is the 45th; a minute and
  // fifty seconds later the first half's clock stands at its end, a minute into the added time.
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  frmCPBoard* match = frmCPBoard::get();
  MatchState::set(MatchState::Clock, "44:00");
  match->PlayPauseStop("play");
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  frmBoardGoal& board = frmBoardGoal::get();
  for (const bool added : {false, true}) {
    Clock::advanceMs(added ? 110000 : 10000);
    match->TimerCounter_Timer();
    for (const auto& f : forms) {
      SCOPED_TRACE(f.lang);
      ASSERT_TRUE(db::execute(QStringLiteral("UPDATE TBL_LANG SET DATA=%1").arg(f.lang)));
      g->StartForm("0", "GOAL", 1);
      pick(g->cmbPlayer, "(9) Abc");
      g->cA2E->setValue(1);
      if (!added) {
        EXPECT_EQ(g->fe_Min->text(), QString::fromUtf8(f.minute));
        EXPECT_EQ(AddToEvents::MinuteText(g->fe_Min->text(), modDatabase::LangText("Minute")), "45");
        continue;
      }
      frmCPStats::unload();
      QFile::remove(path("i_events.txt"));
      g->zCmd_Click(0);
      const QString shown = QString::fromUtf8(f.added);
      EXPECT_EQ(waitForText(board, "text_goal_min", shown), shown);
      EXPECT_EQ(eventRows(), QStringList{"Abc|45+2|0||"});
    }
  }
  match->PlayPauseStop("pause");
}

TEST_F(EventPanelsWebTest, ACardReachesTheCardPageAndTheGuestHistory) {
  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("R", "RED CARD", 1);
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
  s->StartForm("0", "SUBSTITUTION", 1);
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
  m->StartForm("0", "SUBSTITUTION", 1);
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
