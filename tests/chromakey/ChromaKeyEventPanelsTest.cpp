// The chroma-key road end to end: the real goal, card and substitution panels opened in
// chroma-key mode (status 2) announce on the chroma-key board's overlay, in the real web engine.
#include <QCoreApplication>

#include "ChromaKeyFixture.h"
#include "foundation/MatchState.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/events/EventsSubsystem.h"
#include "match/events/frmCP_I_Card.h"
#include "match/events/frmCP_I_Goal.h"
#include "match/events/frmCP_I_Subst.h"
#include "platform/FlatComboBox.h"
#include "stats/Stats.h"
#include "stats/frmCPStats.h"
#include "support/WaitUntil.h"
#include "teams/TeamsSubsystem.h"

class ChromaKeyEventPanelsLiveTest : public ChromaKeyTest {
 protected:
  void SetUp() override {
    ChromaKeyTest::SetUp();
    modMain::LangCode = "EN";
    match::init();
    teams::init();
    stats::init();
    events::init();
    chromakey::init();
    MDIMain::get()->LoadFormDefaults();
    // Three players for the pick lists, which show them as "(bnum) nme": the row with 9 and Abc is
    // picked as "(9) Abc". Abc scores, is booked and goes off, and Reserve comes on for him.
    ASSERT_TRUE(db::execute(
        "INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) VALUES "
        "('H','9','Abc','P','',''),('HB','12','Reserve','S','',''),('V','4','Stopper','P','','')"));
    MatchState::set(MatchState::HomeName, "Riverside");
    MatchState::set(MatchState::GuestName, "Hilltop");
  }
  // The panels go before the boards they announce on, and MDIMain goes last of the windows.
  void TearDown() override {
    frmCP_I_Goal::unload();
    frmCP_I_Card::unload();
    frmCP_I_Subst::unload();
    frmCPStats::unload();
    frmBoardSC::unload();
    frmBoardCK::unload();
    frmCPBoardCK::unload();
    MDIMain::unload();
    // No event loop runs between tests, so deletions posted with deleteLater are carried out here,
    // while the match state and the database still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MatchState::install(nullptr);
    ChromaKeyTest::TearDown();
  }
  // A missing entry gives index -1 and fails the assertion, which leaves only this helper: the
  // calling test runs on.
  static void pick(FlatComboBox* list, const QString& entry) {
    const int i = list->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    list->setListIndex(i);
    // Emitted by hand once the index is set, so that handlers of Click read the new entry.
    emit list->Click();
  }
  // The overlay page of that file is loaded and its element holds a text containing part.
  static bool shows(const QString& file, const QString& element, const QString& part) {
    frmBoardCK& b = frmBoardCK::get();
    return waitUntil(
        [&] {
          // One browser serves all the overlays, so a loaded page may still be the previous one;
          // the file name settles that before the element is read.
          return b.wb_1->isLoaded() && b.wb_1->url().toLocalFile().endsWith(file) &&
                 b.wb_1->innerHTMLByName(element).contains(part);
        },
        10000);
  }
};

TEST_F(ChromaKeyEventPanelsLiveTest, GoalCardAndSubstitutionPanelsInChromaKeyModeAnnounceOnTheOverlay) {
  subsystem::get<IChromaKey>().StartBoard("*");
  frmBoardCK& board = frmBoardCK::get();

  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 2);
  pick(g->cmbPlayer, "(9) Abc");
  g->zCmd_Click(0);  // SHOW
  // Asserted because it also waits for the page; the expectations after it then read a page that
  // is already there.
  ASSERT_TRUE(shows("board_ck_goal.html", "text_player_goal_name_", "Abc"));
  EXPECT_TRUE(shows("board_ck_goal.html", "text_player_goal_num", "9"));
  EXPECT_TRUE(shows("board_ck_goal.html", "text_current_team_name", "Riverside"));
  // The slots are filled before the overlay is revealed, so its visibility needs a wait of its
  // own.
  ASSERT_TRUE(waitUntil([&] { return board.pIE_1->isVisible(); }));

  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("Y", {"YELLOW CARD"}, 2);
  pick(c->cmbPlayer, "(9) Abc");
  c->zCmd_Click(1);
  ASSERT_TRUE(shows("board_ck_card.html", "text_player_card_name_", "Abc"));
  EXPECT_TRUE(shows("board_ck_card.html", "container_card_type", "yc200.png"));

  frmCP_I_Subst* s = frmCP_I_Subst::get();
  s->StartForm("0", {"SUBSTITUTION"}, 2);
  // The first list holds the player coming on, the second the one going off, as the two name slots
  // checked below confirm.
  pick(s->cmbPlayer, "(12) Reserve");
  pick(s->cmbPlayer1, "(9) Abc");
  s->zCmd_Click(0);
  ASSERT_TRUE(shows("board_ck_substitution.html", "text_player_in_name_", "Reserve"));
  EXPECT_TRUE(shows("board_ck_substitution.html", "text_player_out_name_", "Abc"));
  ASSERT_TRUE(waitUntil([&] { return board.pIE_1->isVisible(); }));
  // No board window of the normal mode was started: the announcement is the overlay's.
  EXPECT_EQ(board.overlayKind(), "StartForm_CKSubst");
}
