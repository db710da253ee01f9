// Add to Events of the goal and card panels: the row in the statistics panel's events list and
// the entry in the side's event history, driven through the panels' SHOW as the operator does.
#include <QFile>

#include "EventPanelFixture.h"
#include "foundation/modText.h"
#include "match/events/AddToEvents.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"

namespace {

// One SHOW: 'G' goal, 'Y' / 'R' card; side 0 home, 1 guest; the player entry ("" none); the
// minute field's text; the goal's penalty and own-goal boxes.
struct Step {
  char panel;
  int side;
  const char* player;
  const char* minute;
  int pt = 0, og = 0;
};

}  // namespace

class AddToEventsTest : public EventPanelTest {
 protected:
  void SetUp() override {
    EventPanelTest::SetUp();
    recordBoards();
  }

  void show(const Step& s) {
    if (s.panel == 'G') {
      frmCP_I_Goal* g = frmCP_I_Goal::get();
      g->StartForm("0", "GOAL", 1);
      g->ai_logo_Click(s.side);
      if (*s.player) pick(g->cmbPlayer, s.player);
      g->fe_Min->setText(s.minute);
      g->cPT->setValue(s.pt);
      g->cOG->setValue(s.og);
      g->cA2E->setValue(1);
      g->zCmd_Click(0);
    } else {
      frmCP_I_Card* c = frmCP_I_Card::get();
      c->StartForm(QString(QChar(s.panel)), "CARD", 1);
      c->ai_logo_Click(s.side);
      if (*s.player) pick(c->cmbPlayer, s.player);
      c->fe_Min->setText(s.minute);
      c->cA2E->setValue(1);
      c->zCmd_Click(0);
    }
  }

  // A fresh events list and empty histories.
  void freshMatch() {
    frmCPStats::unload();
    QFile::remove(path("i_events.txt"));
    MatchState::set(MatchState::HomeEvents, "");
    MatchState::set(MatchState::GuestEvents, "");
  }
};

TEST_F(AddToEventsTest, RowsAndHistoriesOfGoalsAndCards) {
  const struct {
    const char* what;
    QList<Step> steps;
    QStringList rows;
    const char* home;
    const char* guest;
  } cases[] = {
      {"caption and added time", {{'G', 0, "(9) Abc", "Minute 45+2"}}, {" Abc|45+2|0||"}, " Abc 45+2 [@]", ""},
      {"typed minute with an apostrophe", {{'G', 0, "(9) Abc", "12'"}}, {" Abc|12|0||"}, " Abc 12 [@]", ""},
      {"minute 0 records nothing", {{'G', 0, "(9) Abc", "Minute 0"}}, {}, "", ""},
      {"no digits record nothing", {{'Y', 0, "(9) Abc", "abc"}}, {}, "", ""},
      {"a decimal comma stays", {{'Y', 0, "(9) Abc", "1,5"}}, {" Abc|1,5|5||"}, " Abc 1,5 [!]", ""},
      {"the same goal twice is one row",
       {{'G', 0, "(9) Abc", "Minute 23"}, {'G', 0, "(9) Abc", "Minute 23"}},
       {" Abc|23|0||"},
       " Abc 23 [@]",
       ""},
      {"a goal, then a penalty goal at the same minute",
       {{'G', 0, "(9) Abc", "Minute 23"}, {'G', 0, "(9) Abc", "Minute 23", 1, 0}},
       {" Abc|23|0||", " Abc|23|3||"},
       " Abc 23 [@*],23 [@]",
       ""},
      {"a yellow, then a red card at the same minute",
       {{'Y', 1, "(4) Stopper", "60"}, {'R', 1, "(4) Stopper", "60"}},
       {"||5|60| Stopper", "||6|60| Stopper"},
       "",
       "[!] 60,[#] 60  Stopper"},
      {"an own goal counts for the other side",
       {{'G', 0, "(9) Abc", "Minute 23", 0, 1}},
       {"||1|23| Abc"},
       "",
       "[@$] 23  Abc"},
      {"a goal and a card share the player's line",
       {{'G', 0, "(9) Abc", "Minute 23"}, {'Y', 0, "(9) Abc", "52"}},
       {" Abc|23|0||", " Abc|52|5||"},
       " Abc 52 [!],23 [@]",
       ""},
      {"two guest players, two lines",
       {{'G', 1, "(4) Stopper", "Minute 23"}, {'G', 1, "(8) Wei Li", "Minute 30"}},
       {"||0|23| Stopper", "||0|30| Wei Li"},
       "",
       "[@] 23  Stopper\r\n[@] 30  Wei Li"},
      {"a home name inside a longer name is another player",
       {{'G', 0, "(10) Li Wei", "Minute 10"}, {'G', 0, "(7) Li", "Minute 23"}, {'G', 0, "(7) Li", "Minute 40"}},
       {" Li Wei|10|0||", " Li|23|0||", " Li|40|0||"},
       " Li Wei 10 [@]\r\n Li 40 [@],23 [@]",
       ""},
      {"a guest name inside a longer name is another player",
       {{'G', 1, "(8) Wei Li", "Minute 10"}, {'G', 1, "(11) Wei", "Minute 23"}},
       {"||0|10| Wei Li", "||0|23| Wei"},
       "",
       "[@] 10  Wei Li\r\n[@] 23  Wei"},
      {"no player picked: no row and no entry", {{'G', 0, "", "Minute 23"}}, {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshMatch();
    for (const Step& s : c.steps) show(s);
    EXPECT_EQ(eventRows(), c.rows);
    EXPECT_EQ(MatchState::get(MatchState::HomeEvents), c.home);
    EXPECT_EQ(MatchState::get(MatchState::GuestEvents), c.guest);
  }
}

TEST_F(AddToEventsTest, RowsAreKeptInTheEventsFileAndAddedToTheSavedList) {
  show({'G', 0, "(9) Abc", "Minute 23"});
  frmCPStats::unload();  // the list is read again from its file
  show({'R', 1, "(4) Stopper", "70"});
  EXPECT_EQ(eventRows(), (QStringList{" Abc|23|0||", "||6|70| Stopper"}));
  // The same event again after another one in between is a new row.
  show({'G', 0, "(9) Abc", "Minute 23"});
  EXPECT_EQ(eventRows().size(), 3);
}

// A caption with a full stop ("Min.") in front of the minute used to give ".45", below 1, and
// the goal was not recorded.
TEST_F(AddToEventsTest, TheMinuteCaptionIsNotPartOfTheMinute) {
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA='Min.' WHERE HANDLE='Minute'"));
  MatchState::set(MatchState::Clock, "44:10");
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", "GOAL", 1);
  EXPECT_EQ(g->fe_Min->text(), "Min. 45");
  pick(g->cmbPlayer, "(9) Abc");
  g->cA2E->setValue(1);
  g->zCmd_Click(0);
  EXPECT_EQ(eventRows(), QStringList{" Abc|45|0||"});
  EXPECT_EQ(MatchState::get(MatchState::HomeEvents), " Abc 45 [@]");

  const struct {
    const char* field;
    const char* minute;
  } minutes[] = {{"Min. 45+2", "45+2"}, {"Min. 1,5", "1,5"}, {"12'", "12"}, {"Min.", ""}, {"90", "90"}};
  for (const auto& m : minutes) EXPECT_EQ(AddToEvents::MinuteText(m.field, "Min."), m.minute) << m.field;
}

TEST_F(AddToEventsTest, WithoutAddToEventsNothingIsRecorded) {
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", "GOAL", 1);
  pick(g->cmbPlayer, "(9) Abc");
  g->fe_Min->setText("Minute 23");
  g->zCmd_Click(1);
  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("Y", "CARD", 1);
  pick(c->cmbPlayer, "(9) Abc");
  c->zCmd_Click(0);
  EXPECT_EQ(eventRows(), QStringList{});
  EXPECT_EQ(MatchState::get(MatchState::HomeEvents), "");
}

// The substitution panel appends its row and leaves the histories alone.
TEST_F(AddToEventsTest, SubstitutionRows) {
  frmCP_I_Subst* s = frmCP_I_Subst::get();
  const struct {
    int side;
    const char* in;
    const char* out;
    const char* minute;
    QStringList rows;
  } cases[] = {
      {0, "(12) Reserve", "(9) Abc", "45+2", {" Reserve\r\n Abc|45+2|4||"}},
      {0, "(12) Reserve", "(9) Abc", "45+2", {" Reserve\r\n Abc|45+2|4||"}},  // repeat
      {1, "(14) Fourteen", "", "80", {" Reserve\r\n Abc|45+2|4||", "||4|80| Fourteen\r\n"}},
      {1, "", "(4) Stopper", "81", {" Reserve\r\n Abc|45+2|4||", "||4|80| Fourteen\r\n"}},  // nobody coming on
      {1, "(14) Fourteen", "(4) Stopper", "0", {" Reserve\r\n Abc|45+2|4||", "||4|80| Fourteen\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minute);
    s->StartForm("0", "SUBSTITUTION", 1);
    s->ai_logo_Click(c.side);
    if (*c.in) pick(s->cmbPlayer, c.in);
    if (*c.out) pick(s->cmbPlayer1, c.out);
    s->cA2E->setValue(1);
    s->fe_Min->setText(c.minute);
    s->zCmd_Click(0);
    EXPECT_EQ(eventRows(), c.rows);
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeEvents), "");
  EXPECT_EQ(MatchState::get(MatchState::GuestEvents), "");
}
