// Add to Events of the goal and card panels: the row in the statistics panel's events list and
// the entry in the side's event history, driven through the panels' SHOW as the operator does.
#include <QFile>

#include "EventPanelFixture.h"
#include "foundation/Notice.h"
#include "foundation/modText.h"
#include "match/events/AddToEvents.h"
#include "platform/Dialogs.h"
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
      {"caption and added time", {{'G', 0, "(9) Abc", "Minute 45+2"}}, {"Abc|45+2|0||"}, "Abc 45+2 [@]", ""},
      {"typed minute with an apostrophe", {{'G', 0, "(9) Abc", "12'"}}, {"Abc|12|0||"}, "Abc 12 [@]", ""},
      {"minute 0 records nothing", {{'G', 0, "(9) Abc", "Minute 0"}}, {}, "", ""},
      {"no digits record nothing", {{'Y', 0, "(9) Abc", "abc"}}, {}, "", ""},
      {"a decimal comma stays", {{'Y', 0, "(9) Abc", "1,5"}}, {"Abc|1,5|5||"}, "Abc 1,5 [!]", ""},
      // The same event twice is one row and one entry, on either side and behind other entries.
      {"the same home goal twice", {{'G', 0, "(9) Abc", "Minute 23"}, {'G', 0, "(9) Abc", "Minute 23"}},
       {"Abc|23|0||"}, "Abc 23 [@]", ""},
      {"the same guest goal twice", {{'G', 1, "(4) Stopper", "Minute 23"}, {'G', 1, "(4) Stopper", "Minute 23"}},
       {"||0|23|Stopper"}, "", "[@] 23 Stopper"},
      {"the same home card twice after a goal",
       {{'G', 0, "(9) Abc", "Minute 23"}, {'Y', 0, "(9) Abc", "52"}, {'Y', 0, "(9) Abc", "52"}},
       {"Abc|23|0||", "Abc|52|5||"}, "Abc 52 [!],23 [@]", ""},
      {"the same guest card twice after a goal",
       {{'G', 1, "(4) Stopper", "Minute 23"}, {'Y', 1, "(4) Stopper", "52"}, {'Y', 1, "(4) Stopper", "52"}},
       {"||0|23|Stopper", "||5|52|Stopper"}, "", "[@] 23,[!] 52 Stopper"},
      {"a goal, then a penalty goal at the same minute",
       {{'G', 0, "(9) Abc", "Minute 23"}, {'G', 0, "(9) Abc", "Minute 23", 1, 0}},
       {"Abc|23|0||", "Abc|23|3||"},
       "Abc 23 [@*],23 [@]",
       ""},
      {"a yellow, then a red card at the same minute",
       {{'Y', 1, "(4) Stopper", "60"}, {'R', 1, "(4) Stopper", "60"}},
       {"||5|60|Stopper", "||6|60|Stopper"},
       "",
       "[!] 60,[#] 60 Stopper"},
      {"an own goal counts for the other side",
       {{'G', 0, "(9) Abc", "Minute 23", 0, 1}},
       {"||1|23|Abc"},
       "",
       "[@$] 23 Abc"},
      {"a goal and a card share the player's line",
       {{'G', 0, "(9) Abc", "Minute 23"}, {'Y', 0, "(9) Abc", "52"}},
       {"Abc|23|0||", "Abc|52|5||"},
       "Abc 52 [!],23 [@]",
       ""},
      {"two guest players, two lines",
       {{'G', 1, "(4) Stopper", "Minute 23"}, {'G', 1, "(8) Wei Li", "Minute 30"}},
       {"||0|23|Stopper", "||0|30|Wei Li"},
       "",
       "[@] 23 Stopper\r\n[@] 30 Wei Li"},
      {"a home name inside a longer name is another player",
       {{'G', 0, "(10) Li Wei", "Minute 10"}, {'G', 0, "(7) Li", "Minute 23"}, {'G', 0, "(7) Li", "Minute 40"}},
       {"Li Wei|10|0||", "Li|23|0||", "Li|40|0||"},
       "Li Wei 10 [@]\r\nLi 40 [@],23 [@]",
       ""},
      {"a guest name inside a longer name is another player",
       {{'G', 1, "(8) Wei Li", "Minute 10"}, {'G', 1, "(11) Wei", "Minute 23"}},
       {"||0|10|Wei Li", "||0|23|Wei"},
       "",
       "[@] 10 Wei Li\r\n[@] 23 Wei"},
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

// A history with no room left takes no further entry from Add to Events: the operator is told
// which line was not added, the history keeps every line it had (cut to its bound, it lost its
// last line or the new entry without a word), and the event is still a row of the events list.
// An entry that just fits goes in.
TEST_F(AddToEventsTest, AFullHistoryRefusesTheEntryAndSaysSoLosingNothing) {
  const int max = MatchState::MaxLength(MatchState::HomeEvents);
  const struct {
    const char* what;
    Step step;
    MatchState::Field field;
    QString line;  // the player's line the entry makes
    QString row;
  } cases[] = {
      {"home goal", {'G', 0, "(9) Abc", "Minute 23"}, MatchState::HomeEvents, "Abc 23 [@]", "Abc|23|0||"},
      {"guest card", {'R', 1, "(4) Stopper", "70"}, MatchState::GuestEvents, "[#] 70 Stopper", "||6|70|Stopper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Other players' lines, leaving room for the new line and its line break, or one less.
    for (const int room : {2 + int(c.line.size()), 1 + int(c.line.size())}) {
      SCOPED_TRACE(room);
      freshMatch();
      const QString others = "Zed 1 [@]\r\n" + QString(max - room - 11, 'z');
      MatchState::set(c.field, others);
      ASSERT_EQ(MatchState::get(c.field), others);
      Notice::clearTold();
      const bool fits = room == 2 + c.line.size();
      show(c.step);
      EXPECT_EQ(eventRows(), QStringList{c.row});
      if (fits) {
        EXPECT_EQ(MatchState::get(c.field), others + "\r\n" + c.line);
        EXPECT_TRUE(Notice::told().isEmpty());
        continue;
      }
      EXPECT_EQ(MatchState::get(c.field), others);
      ASSERT_EQ(Notice::told().size(), 1);
      const QString told = Notice::told()[0];
      EXPECT_TRUE(told.contains(QString("at most %1 characters").arg(max))) << told.toStdString();
      EXPECT_TRUE(told.contains("\"" + c.line + "\"")) << told.toStdString();
    }
  }
}

TEST_F(AddToEventsTest, RowsAreKeptInTheEventsFileAndAddedToTheSavedList) {
  show({'G', 0, "(9) Abc", "Minute 23"});
  frmCPStats::unload();  // the list is read again from its file
  show({'R', 1, "(4) Stopper", "70"});
  EXPECT_EQ(eventRows(), (QStringList{"Abc|23|0||", "||6|70|Stopper"}));
  // The same event again after another one in between is a new row.
  show({'G', 0, "(9) Abc", "Minute 23"});
  EXPECT_EQ(eventRows().size(), 3);
}

// A caption with a full stop ("Min.") in front of the minute used to give ".45", below 1, and
// the goal was not recorded. The minute's words come from the language's pattern for it.
TEST_F(AddToEventsTest, TheMinuteCaptionIsNotPartOfTheMinute) {
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA='Min. @' WHERE HANDLE='Goal Minute'"));
  MatchState::set(MatchState::Clock, "44:10");
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", "GOAL", 1);
  EXPECT_EQ(g->fe_Min->text(), "Min. 45");
  pick(g->cmbPlayer, "(9) Abc");
  g->cA2E->setValue(1);
  g->zCmd_Click(0);
  EXPECT_EQ(eventRows(), QStringList{"Abc|45|0||"});
  EXPECT_EQ(MatchState::get(MatchState::HomeEvents), "Abc 45 [@]");

  const struct {
    const char* field;
    const char* minute;
  } minutes[] = {{"Min. 45+2", "45+2"}, {"Min. 1,5", "1,5"}, {"12'", "12"}, {"Min.", ""}, {"90", "90"},
                 // another language's form, left in the field by a language changed meanwhile
                 {"45. Minute", "45"}, {"45-я минута", "45"}, {"45+2. perc", "45+2"}};
  for (const auto& m : minutes) EXPECT_EQ(AddToEvents::MinuteText(m.field, "Min."), m.minute) << m.field;

  // A caption too long for the minute field gives way to the minute, which is recorded.
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA='" + QString(40, 'M') + " @' WHERE HANDLE='Goal Minute'"));
  freshMatch();
  g->StartForm("0", "GOAL", 1);
  EXPECT_EQ(g->fe_Min->text(), "45");
  pick(g->cmbPlayer, "(9) Abc");
  g->cA2E->setValue(1);
  g->zCmd_Click(0);
  EXPECT_EQ(eventRows(), QStringList{"Abc|45|0||"});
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
      {0, "(12) Reserve", "(9) Abc", "45+2", {"Reserve\r\nAbc|45+2|4||"}},
      {0, "(12) Reserve", "(9) Abc", "45+2", {"Reserve\r\nAbc|45+2|4||"}},  // repeat
      {1, "(14) Fourteen", "", "80", {"Reserve\r\nAbc|45+2|4||", "||4|80|Fourteen\r\n"}},
      {1, "(14) Fourteen", "", "80", {"Reserve\r\nAbc|45+2|4||", "||4|80|Fourteen\r\n"}},  // repeat
      {1, "", "(4) Stopper", "81", {"Reserve\r\nAbc|45+2|4||", "||4|80|Fourteen\r\n"}},  // nobody coming on
      {1, "(14) Fourteen", "(4) Stopper", "0", {"Reserve\r\nAbc|45+2|4||", "||4|80|Fourteen\r\n"}},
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

// A player's number and name reach every board, the events list (also once read back from its
// file) and the event history as the player list has them: hyphens, apostrophes, digits,
// brackets and any script stay, and "-" or nothing in the number column gives no number.
TEST_F(AddToEventsTest, NamesReachTheBoardsTheEventsListAndTheHistoryAsTyped) {
  const struct {
    const char* bnum;
    const char* name;
    const char* num;  // the number the boards show
  } players[] = {
      {"5", "Jean-Pierre Dupont", "5"}, {"6", "O'Neill", "6"},           {"3", "Li (1)", "3"},
      {"21", "Abc 2", "21"},            {"17", "محمد صلاح", "17"},       {"20", "Kai ⚽🔥", "20"},
      {"", "Nobody Numbered", ""},      {"-", "No Number", ""},          {"1A", "Mid-Field <7>", "1A"},
  };
  for (const auto& p : players) {
    const QString name = QString::fromUtf8(p.name);
    ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) "
                                    "VALUES ('H','%1','%2','P','','')")
                                .arg(p.bnum, QString(name).replace("'", "''"))));
  }
  for (const auto& p : players) {
    const QString name = QString::fromUtf8(p.name), num = QString::fromUtf8(p.num);
    const QString entry = QString("(%1) %2").arg(p.bnum, name);
    SCOPED_TRACE(entry.toStdString());
    freshMatch();

    const QByteArray picked = entry.toUtf8();
    show({'G', 0, picked.constData(), "Minute 23"});
    EXPECT_EQ(doc.last["text_player_goal_num"], num);
    EXPECT_EQ(doc.last["text_player_goal_name"], modText::HtmlText(name));
    show({'Y', 0, picked.constData(), "52"});
    EXPECT_EQ(doc.last["text_player_card_num"], num);
    EXPECT_EQ(doc.last["text_player_card_name"], modText::HtmlText(name));

    frmCP_I_Subst* s = frmCP_I_Subst::get();
    s->StartForm("0", "SUBSTITUTION", 1);
    pick(s->cmbPlayer, entry);
    pick(s->cmbPlayer1, "(9) Abc");
    s->cA2E->setValue(1);
    s->fe_Min->setText("60");
    s->zCmd_Click(0);
    EXPECT_EQ(doc.last["text_player_in_num"], num);
    EXPECT_EQ(doc.last["text_player_in_name"], modText::HtmlText(name));
    EXPECT_EQ(doc.last["text_player_out_name"], "Abc");

    frmCP_I_Subst_Multi* m = frmCP_I_Subst_Multi::get();
    m->StartForm("0", "SUBSTITUTION", 1);
    pick(m->cmbPlayer, "(9) Abc");
    pick(m->cmbPlayer1, entry);
    m->zCmd_Click(2);
    m->zCmd_Click(0);
    EXPECT_TRUE(requests["BuildMultiSubstitutionPage"].sOutPlayers.contains(
        "<div class=\"player_out_num\">" + num + "</div>\r\n<div class=\"player_out_name\">" + modText::HtmlText(name) +
        "</div>"))
        << requests["BuildMultiSubstitutionPage"].sOutPlayers.toStdString();

    const QStringList rows{name + "|23|0||", name + "|52|5||", name + "\r\nAbc|60|4||"};
    EXPECT_EQ(eventRows(), rows);
    frmCPStats::unload();  // read back from i_events.txt, which keeps a line break as LF alone
    EXPECT_EQ(eventRows(), QStringList(rows).replaceInStrings("\r\n", "\n"));
    EXPECT_EQ(MatchState::get(MatchState::HomeEvents), name + " 52 [!],23 [@]");
  }
}

// A player's line in a history is found by his whole name: not by a name that only starts or
// ends another one, also with digits, and also in lines written with a blank before the name.
TEST_F(AddToEventsTest, HistoryLinesAreFoundByTheWholeName) {
  const struct {
    const char* history;
    const char* name;
    const char* entry;
    bool home;
    const char* merged;
  } cases[] = {
      {"Abc 2 10 [@]", "Abc", "23 [@]", true, "Abc 2 10 [@]\r\nAbc 23 [@]"},
      {"Abc 10 [@]", "Abc 2", "23 [@]", true, "Abc 10 [@]\r\nAbc 2 23 [@]"},
      {"[@] 10 Li (1)", "(1)", "[@] 23", false, "[@] 10 Li (1)\r\n[@] 23 (1)"},
      {"[@] 10 Li 2", "Li 2", "[!] 23", false, "[@] 10,[!] 23 Li 2"},
      {"Li 1,5 [!],10 [@]", "Li", "23 [@]", true, "Li 23 [@],1,5 [!],10 [@]"},
      {" Li Wei 10 [@]\r\n Li 23 [@]", "Li", "40 [!]", true, " Li Wei 10 [@]\r\nLi 40 [!],23 [@]"},
      {"[@] 10  Wei Li\r\n[@] 23  Wei", "Wei", "[!] 40", false, "[@] 10  Wei Li\r\n[@] 23,[!] 40 Wei"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AddToEvents::MergeHistory(QString::fromUtf8(c.history), c.name, c.entry, c.home), c.merged) << c.history;
}
