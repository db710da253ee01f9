// The team database: stored teams added, renamed, deleted and taken as a side of the match,
// and the player list of a stored team.
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "TeamsFixture.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/ITeams.h"
#include "support/ShownAsWritten.h"

namespace {

QStringList storedTeams() {
  QStringList out;
  db::Recordset rs;
  if (!rs.open("SELECT * FROM TBL_TEAM ORDER BY id")) return {"<read failed>"};
  for (; !rs.eof(); rs.moveNext()) out << rs.text("id") + "|" + rs.text("team");
  return out;
}

// Players of TBL_PLAYER as "id_team|bnum|nme|duty|imgpath|imgpath2", in id order.
QStringList players(const QString& where = "1=1") {
  QStringList out;
  db::Recordset rs;
  if (!rs.open("SELECT * FROM TBL_PLAYER WHERE " + where + " ORDER BY id")) return {"<read failed>"};
  for (; !rs.eof(); rs.moveNext())
    out << QStringList{rs.text("id_team"), rs.text("bnum"), rs.text("nme"), rs.text("duty"), rs.text("imgpath"),
                       rs.text("imgpath2")}
               .join('|');
  return out;
}

// Types a name into a row as the operator does (the edit marks the row).
void typeName(frmCP_I_Teams* f, int row, const QString& name) {
  f->fg->setTextMatrix(row, frmCP_I_Teams::colName, name);
  f->fg_AfterEdit(row, frmCP_I_Teams::colName);
}

}  // namespace

class TeamDatabaseTest : public TeamsTest {
 protected:
  frmCP_I_Teams* openTeams() {
    subsystem::get<ITeams>().ShowTeamDatabase();
    return frmCP_I_Teams::get();
  }
  void storeTwoTeams() {
    ASSERT_TRUE(db::execute("INSERT INTO TBL_TEAM (id,team) VALUES (1,'Rivers'),(2,'Hill''s End')"));
    ASSERT_TRUE(db::execute(
        "INSERT INTO TBL_PLAYER (id_team,bnum,nme,duty,imgpath,imgpath2) VALUES "
        "(1,'9','Nine','P','ev9','sh9'),(1,'12','Bench','S','',''),(1,'-','Physio','O','',''),"
        "(1,'-','Coach','T','coach-ev',''),(1,'7','Odd Duty','x','',''),(2,'1','Keeper','P','','')"));
  }
};

TEST_F(TeamDatabaseTest, TeamsAreAddedRenamedAndCountedInTheReport) {
  frmCP_I_Teams* f = openTeams();
  ASSERT_TRUE(f->isVisible());
  EXPECT_EQ(f->lTitle->text(), "TEAM DATABASE");
  EXPECT_EQ(f->fg->Rows(), 2);  // an empty database shows one empty row

  typeName(f, 1, "River's Side");
  EXPECT_EQ(f->fg->TextMatrix(1, 0), "*");
  f->l_tab_com_Click(2);
  EXPECT_EQ(Notice::told().last(), "1 Row Added !\r\nSave !");
  EXPECT_EQ(Notice::toldTitles().last(), "/* Results */");
  ASSERT_EQ(storedTeams().size(), 1);
  const QString id = storedTeams()[0].section('|', 0, 0);
  EXPECT_EQ(f->fg->TextMatrix(1, 2), id);
  EXPECT_EQ(f->fg->TextMatrix(1, 0), "");

  // A rename and a new team in one save: the added line comes first.
  typeName(f, 1, "Rivers");
  f->l_tab_com_Click(5);
  typeName(f, 2, "Hill's End");
  f->l_tab_com_Click(2);
  EXPECT_EQ(Notice::told().last(), "1 Row Added !\r\n1 Row Updated !\r\nSave !");
  EXPECT_EQ(storedTeams(), (QStringList{id + "|Rivers", QString::number(id.toInt() + 1) + "|Hill's End"}));

  // An emptied name fails in red; the stored name stays.
  f->fg->setCurrentCell(1, 1);
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->fg_KeyDown(46);
  EXPECT_EQ(dialogs.asked().last().prompt, "Rivers [Please Confirm Delete] !");
  f->l_tab_com_Click(2);
  EXPECT_EQ(Notice::told().last(), "1 Row Data Failed !\r\nSave !");
  EXPECT_EQ(f->fg->CellForeColor(1, 1), 255);
  EXPECT_EQ(storedTeams()[0], id + "|Rivers");

  // Reopened: the stored teams in the database's order.
  f->StartForm();
  EXPECT_EQ(f->fg->TextMatrix(1, 1), "Rivers");
  EXPECT_EQ(f->fg->TextMatrix(2, 1), "Hill's End");
}

TEST_F(TeamDatabaseTest, AFailedAddOrRenameIsReportedAndTheRowKeepsItsEdit) {
  storeTwoTeams();
  frmCP_I_Teams* f = openTeams();
  ASSERT_TRUE(db::execute("CREATE TRIGGER r1 BEFORE INSERT ON TBL_TEAM WHEN NEW.team='Refused' "
                          "BEGIN SELECT RAISE(ABORT, 'team refused'); END"));
  ASSERT_TRUE(db::execute("CREATE TRIGGER r2 BEFORE UPDATE ON TBL_TEAM WHEN NEW.team='Bad' "
                          "BEGIN SELECT RAISE(ABORT, 'rename refused'); END"));
  typeName(f, 1, "Bad");
  f->l_tab_com_Click(5);
  typeName(f, 3, "Refused");
  f->l_tab_com_Click(2);
  const QString report = Notice::told().last();
  EXPECT_TRUE(report.startsWith("2 Row Data Failed !\r\n")) << report.toStdString();
  // The database's refusal in the program's words, not the database's own.
  EXPECT_TRUE(report.contains("could not carry out this step")) << report.toStdString();
  EXPECT_FALSE(report.contains("rename refused")) << report.toStdString();
  EXPECT_TRUE(report.endsWith("Save !"));
  // Ids, names and marks stay, so the next save tries again.
  EXPECT_EQ(f->fg->TextMatrix(1, 2), "1");
  EXPECT_EQ(f->fg->TextMatrix(3, 2), "");
  for (int r : {1, 3}) {
    EXPECT_EQ(f->fg->TextMatrix(r, 0), "*");
    EXPECT_EQ(f->fg->TextMatrix(r, 3), "1");
  }
  EXPECT_EQ(storedTeams(), (QStringList{"1|Rivers", "2|Hill's End"}));

  // A team deleted meanwhile cannot be renamed either.
  ASSERT_TRUE(db::execute("DELETE FROM TBL_TEAM WHERE id=2"));
  typeName(f, 2, "Gone");
  typeName(f, 1, "Rivers FC");
  typeName(f, 3, "New Team");
  f->l_tab_com_Click(2);
  EXPECT_TRUE(Notice::told().last().startsWith("1 Row Added !\r\n1 Row Updated !\r\n1 Row Data Failed !\r\n"))
      << Notice::told().last().toStdString();
  EXPECT_EQ(f->fg->TextMatrix(2, 2), "2");
  EXPECT_EQ(storedTeams().size(), 2);
}

TEST_F(TeamDatabaseTest, DeletingATeamTakesItsPlayersTogetherOrNotAtAll) {
  storeTwoTeams();
  frmCP_I_Teams* f = openTeams();
  f->fg->setCurrentCell(1, 1);
  dialogs.answerMsgBox(Dialogs::vbNo);
  f->l_tab_com_Click(0);
  EXPECT_EQ(dialogs.asked().last().prompt, "Rivers [Please Confirm Delete] ?");
  EXPECT_EQ(storedTeams().size(), 2);

  // A failure on the players leaves the team as well.
  ASSERT_TRUE(db::execute("CREATE TRIGGER keep BEFORE DELETE ON TBL_PLAYER WHEN OLD.nme='Physio' "
                          "BEGIN SELECT RAISE(ABORT, 'player kept'); END"));
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->l_tab_com_Click(0);
  EXPECT_EQ(Notice::toldTitles().last(), "/* Error */");
  EXPECT_TRUE(Notice::told().last().contains("could not carry out this step"));
  EXPECT_FALSE(Notice::told().last().contains("player kept"));
  EXPECT_EQ(storedTeams().size(), 2);
  EXPECT_EQ(players("id_team=1").size(), 5);
  EXPECT_EQ(f->fg->TextMatrix(1, 1), "Rivers");

  ASSERT_TRUE(db::execute("DROP TRIGGER keep"));
  for (const char* name : {"Rivers", "Hill's End"}) {
    f->fg->setCurrentCell(1, 1);
    dialogs.answerMsgBox(Dialogs::vbYes);
    f->l_tab_com_Click(0);
    EXPECT_EQ(dialogs.asked().last().prompt, QString(name) + " [Please Confirm Delete] ?");
  }
  EXPECT_TRUE(storedTeams().isEmpty());
  EXPECT_TRUE(players().isEmpty());
  EXPECT_EQ(f->fg->Rows(), 2);  // one empty row is left

  // A row never saved is not asked about.
  dialogs.clearAsked();
  typeName(f, 1, "Unsaved");
  f->l_tab_com_Click(0);
  f->l_tab_com_Click(1);
  f->l_tab_com_Click(3);
  EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(TeamDatabaseTest, ATeamTakenAsASideReplacesThatSidesPlayersAndName) {
  storeTwoTeams();
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty) VALUES ('H','5','Old Home','P'),"
                          "('HA','-','Old Coach','T'),('V','3','Old Guest','P')"));
  MatchState::set(MatchState::HomeName, "HOME");
  MatchState::set(MatchState::GuestName, "GUEST");
  frmCP_I_Teams* f = openTeams();
  f->fg->setCurrentCell(1, 1);

  // No changes nothing and says nothing more.
  dialogs.answerMsgBox(Dialogs::vbNo);
  f->l_tab_com_Click(3);
  EXPECT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Rivers [Please Set For Match] ?");
  EXPECT_EQ(stored().size(), 3);

  struct Case {
    int button;
    const char* side;
    QStringList rows;  // horv|bnum|nme|duty|imgpath|imgpath2 of the side
    QStringList other;
  };
  const Case cases[] = {
      {3, "H",
       {"H|9|Nine|P|sh9|ev9", "HB|12|Bench|S||", "HO|-|Physio|O||", "HA|-|Coach|T||coach-ev", "HO|7|Odd Duty|O||"},
       {"V|3|Old Guest|P||"}},
      {4, "V",
       {"V|9|Nine|P|sh9|ev9", "VB|12|Bench|S||", "VO|-|Physio|O||", "VA|-|Coach|T||coach-ev", "VO|7|Odd Duty|O||"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    dialogs.answerMsgBox(Dialogs::vbYes);
    f->l_tab_com_Click(c.button);
    EXPECT_EQ(Notice::told().last(), "Successfully Completed");
    EXPECT_EQ(Notice::toldTitles().last(), "/* Transfer */");
    const QString s = c.side;
    EXPECT_EQ(stored(QString("horv IN ('%1','%1B','%1O','%1A')").arg(s)), c.rows);
    EXPECT_EQ(MatchState::get(s == "H" ? MatchState::HomeName : MatchState::GuestName), "Rivers");
  }
  EXPECT_EQ(stored("horv LIKE 'H%'").size(), 5);  // the other side stayed

  // The home list shows the team's players in their sections.
  frmCP_I_TeamList* list = open(true);
  EXPECT_EQ(kinds(list->fg), "P.S.O..TN");
  EXPECT_EQ(list->fg->TextMatrix(2, 2), "Nine");
  EXPECT_EQ(list->fg->TextMatrix(2, 3), "ev9");
  list->unload();

  // A team without players empties the side and still names it; a failure half way keeps both.
  ASSERT_TRUE(db::execute("DELETE FROM TBL_PLAYER WHERE id_team=2"));
  f->fg->setCurrentCell(2, 1);
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->l_tab_com_Click(4);
  EXPECT_TRUE(stored("horv LIKE 'V%'").isEmpty());
  EXPECT_EQ(MatchState::get(MatchState::GuestName), "Hill's End");

  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_MATCH_PLAYER WHEN NEW.nme='Physio' "
                          "BEGIN SELECT RAISE(ABORT, 'row refused'); END"));
  f->fg->setCurrentCell(1, 1);
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->l_tab_com_Click(4);
  EXPECT_EQ(Notice::toldTitles().last(), "/* Error */");
  EXPECT_TRUE(stored("horv LIKE 'V%'").isEmpty());
  EXPECT_EQ(MatchState::get(MatchState::GuestName), "Hill's End");
}

// A stored team's name becomes the match's: the database's name column keeps what a match keeps,
// and a name stored longer (by an earlier version) goes into the match cut to it, and says so.
TEST_F(TeamDatabaseTest, ATeamNameKeepsWhatTheMatchKeeps) {
  const int max = MatchState::MaxLength(MatchState::HomeName);
  EXPECT_EQ(openTeams()->fg->ColMaxLength(frmCP_I_Teams::colName), max);
  const QString stored(max + 200, 'N');
  ASSERT_TRUE(db::execute("INSERT INTO TBL_TEAM (id,team) VALUES (1,'" + stored + "')"));
  frmCP_I_Teams::unload();
  frmCP_I_Teams* f = openTeams();
  f->fg->setCurrentCell(1, 1);
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->l_tab_com_Click(3);
  EXPECT_EQ(MatchState::get(MatchState::HomeName), stored.left(max));
  ASSERT_EQ(dialogs.asked().size(), 1);
  ASSERT_EQ(Notice::told().size(), 2);
  EXPECT_TRUE(Notice::told()[0].contains(QString("its first %1 characters").arg(max))) << Notice::told()[0].toStdString();
  EXPECT_EQ(Notice::told()[1], "Successfully Completed");
  EXPECT_EQ(storedTeams(), QStringList{"1|" + stored});
}

TEST_F(TeamDatabaseTest, DownOnANamedLastRowAppendsARowThatGoesWhenLeft) {
  storeTwoTeams();
  frmCP_I_Teams* f = openTeams();
  f->fg->setFocus();
  f->fg->setCurrentCell(2, 1);
  QTest::keyClick(f->fg, Qt::Key_Down);
  EXPECT_EQ(f->fg->Rows(), 4);
  EXPECT_EQ(f->fg->Row(), 3);
  QTest::keyClick(f->fg, Qt::Key_Up);
  EXPECT_EQ(f->fg->Rows(), 3);
  EXPECT_EQ(f->fg->Row(), 2);
}

TEST_F(TeamDatabaseTest, PlayerListOfAStoredTeamRoundTripsThroughTheSharedGrid) {
  storeTwoTeams();
  frmCP_I_Teams* f = openTeams();
  f->fg->setCurrentCell(1, 1);
  f->l_tab_com_Click(1);
  ASSERT_TRUE(frmCP_I_TeamsDB::isLoaded());
  frmCP_I_TeamsDB* p = frmCP_I_TeamsDB::get();
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->lTitle->text(), "Rivers");
  EXPECT_EQ(p->TeamId(), 1);
  // Three buttons only: Add Row, Delete Row, SAVE CHANGES, left to right.
  EXPECT_EQ(p->zCmd[1], nullptr);
  EXPECT_EQ(p->zCmd[3], nullptr);
  EXPECT_LT(p->zCmd[4]->x(), p->zCmd[0]->x());
  EXPECT_LT(p->zCmd[0]->x(), p->zCmd[2]->x());
  p->zCmd_Click(1);
  p->zCmd_Click(3);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  // Sections by duty; a player of no known duty shows among the other players.
  EXPECT_EQ(kinds(p->fg), "P.S.O..TN");
  EXPECT_EQ(p->fg->TextMatrix(7, 2), "Odd Duty");
  EXPECT_EQ(p->fg->TextMatrix(2, 3), "ev9");  // event picture in column 3
  EXPECT_EQ(p->fg->TextMatrix(2, 4), "sh9");
  EXPECT_EQ(p->fg->TextMatrix(9, 2), "Coach");

  // An edit, a new player with a quote, saved and read again.
  p->fg->setTextMatrix(2, 2, "Nine Renamed");
  p->fg->setCurrentCell(p->iRowS, 2);
  p->zCmd_Click(4);
  p->fg->setTextMatrix(p->iRowO - 1, 1, "14");
  p->fg->setTextMatrix(p->iRowO - 1, 2, "O'Neil");
  p->fg->setTextMatrix(p->iRowO - 1, 4, "show14");
  p->zCmd_Click(2);
  EXPECT_EQ(Notice::told().last(), "Player List Saved !");
  EXPECT_EQ(players("id_team=1"), (QStringList{"1|9|Nine Renamed|P|ev9|sh9", "1|12|Bench|S||", "1|14|O'Neil|S||show14",
                                               "1|-|Physio|O||", "1|7|Odd Duty|O||", "1|-|Coach|T|coach-ev|"}));
  EXPECT_EQ(players("id_team=2"), QStringList{"2|1|Keeper|P||"});

  // Team B's list replaces team A's in the one panel.
  f->fg->setCurrentCell(2, 1);
  f->l_tab_com_Click(1);
  EXPECT_EQ(frmCP_I_TeamsDB::get(), p);
  EXPECT_EQ(p->lTitle->text(), "Hill's End");
  EXPECT_EQ(kinds(p->fg), "P.SOTN");
  EXPECT_EQ(p->fg->TextMatrix(6, 2), "");

  // A failure half way keeps the team's old players.
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_PLAYER WHEN NEW.nme='Refused' "
                          "BEGIN SELECT RAISE(ABORT, 'row refused'); END"));
  p->fg->setTextMatrix(6, 2, "Refused Coach");
  p->fg->setCurrentCell(p->iRowP, 2);
  p->zCmd_Click(4);
  p->fg->setTextMatrix(2, 2, "Refused");
  p->zCmd_Click(2);
  EXPECT_EQ(Notice::toldTitles().last(), "/* Error */");
  EXPECT_EQ(players("id_team=2"), QStringList{"2|1|Keeper|P||"});
  EXPECT_EQ(p->fg->TextMatrix(2, 2), "Refused");  // the grid keeps the edits

  // Esc closes the list; the team database stays underneath.
  p->fg->setFocus();
  QTest::keyClick(p->fg, Qt::Key_Escape);
  EXPECT_FALSE(frmCP_I_TeamsDB::isLoaded());
  EXPECT_TRUE(frmCP_I_Teams::isLoaded());
}

// The player list's title is the team's name as it was typed, markup and all.
TEST_F(TeamDatabaseTest, PlayerListTitleShowsANameWithMarkupAsWritten) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_TEAM (id,team) VALUES (1,'<b>Lions</b> & <i>Co</i>')"));
  frmCP_I_Teams* f = openTeams();
  f->fg->setCurrentCell(1, 1);
  f->l_tab_com_Click(1);
  ASSERT_TRUE(frmCP_I_TeamsDB::isLoaded());
  const QLabel* title = frmCP_I_TeamsDB::get()->lTitle;
  EXPECT_EQ(title->text(), "<b>Lions</b> & <i>Co</i>");
  EXPECT_TRUE(shownAsWritten(title));
}
