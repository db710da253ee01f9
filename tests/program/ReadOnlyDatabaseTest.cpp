// The program on a kx6.db that its user may read but not write: the operator is told at the start,
// in the program's language, and every panel whose edit writes the database at once says that the
// change was not stored and shows the stored value again, never the driver's words.
#include "adscreen/AdPanelPages.h"
#include "adscreen/frmCPBoardAd.h"
#include "adscreen/frmCP_S_DesignAd.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Design.h"
#include "design/frmCP_S_Lang.h"
#include "foundation/Notice.h"
#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/frmSplash.h"
#include "foundation/modDatabase.h"
#include "foundation/modStartup.h"
#include "info/frmCP_I_Events.h"
#include "info/frmCP_I_Referee.h"
#include "info/frmCP_I_VAR.h"
#include "match/frmCPBoard.h"
#include "platform/FlatEdit.h"
#include "platform/FlexGrid.h"
#include "support/CannotWrite.h"
#include "teams/frmCP_I_TeamList.h"
#include "teams/frmCP_I_Teams.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

namespace {

using tour::openStop;

// An edit of a cell as the operator's typing leaves it.
void type(FlexGrid* fg, int row, int col, const QString& text) {
  fg->setCurrentCell(row, col);
  fg->setTextMatrix(row, col, text);
}

// The texts grid the language editor shows (the application's texts, or the boards' titles).
FlexGrid* languageGrid() {
  frmCP_S_Lang* l = frmCP_S_Lang::get();
  return l->fge->isVisible() ? l->fge : l->fgb;
}

struct ReadOnlyCase {
  const char* name;
  const char* stop;  // where the operator opens the panel
  // The edit, as the operator makes it (a file it asks for is answered here); the message it
  // shows is answered.
  std::function<void(ScriptedDialogs&)> edit;
  // What the panel shows where the edit was.
  std::function<QString()> shown;
};

}  // namespace

class ReadOnlyDatabaseTest : public ProgramTest {
 protected:
  // The program's own start, its database opened by a user who cannot write it.
  void startReadOnlyIn(const QString& lang) {
    ASSERT_TRUE(db::open(path("kx6.db")));
    ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=" + lang));
    ASSERT_TRUE(db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Ortega')"));
    ASSERT_TRUE(db::execute("INSERT INTO TBL_TEAM (team) VALUES ('Riverside FC')"));
    ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) "
                            "VALUES ('H','9','Abc','P','','')"));
    db::close();
    table = languageTable(path("kx6.db"));
    ASSERT_FALSE(table.isEmpty());
    tour::registerSubsystems();
    modStartup::setEndHandler([](int) {});
    Notice::clearTold();
    modStartup::StartResult started = modStartup::StartResult::Ended;
    asUserWhoCannotWrite(path("kx6.db"), [&] { started = modStartup::Main(); });
    ASSERT_EQ(started, modStartup::StartResult::Started);
    frmSplash::get()->TimerFake_Timer();
    ASSERT_TRUE(tour::settle());
  }
  QString text(const char* key, const QString& lang) const { return table.value(key).value(lang); }
  QHash<QString, QHash<QString, QString>> table;
};

TEST_F(ReadOnlyDatabaseTest, TheOperatorIsToldAtStartAndEveryRefusedEditShowsTheStoredValue) {
  const QString lang = "DE";
  ASSERT_NO_FATAL_FAILURE(startReadOnlyIn(lang));
  EXPECT_FALSE(db::writable());
  // Told without a box: an unattended start waits on nobody.
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0].toStdString(),
            LangSource::fill(text("Msg_Database_Read_Only", lang), path("kx6.db")).toStdString());
  const QString refused = LangSource::fill(text("Msg_Database_Read_Only_Change", lang), "kx6.db");
  ASSERT_NE(refused, LangSource::fill(text("Msg_Database_Read_Only_Change", "EN"), "kx6.db"));

  const QList<ReadOnlyCase> cases = {
      {"display properties: the board width", "settings",
       [](ScriptedDialogs&) {
         type(frmCPSettings::get()->fgProp, frmCPSettings::RowWidth, 1, "1234");
         frmCPSettings::get()->fgProp_AfterEdit(frmCPSettings::RowWidth, 1);
       },
       [] { return frmCPSettings::get()->fgProp->TextMatrix(frmCPSettings::RowWidth, 1); }},
      {"board design: a declaration's value", "board_design",
       [](ScriptedDialogs&) {
         type(frmCP_S_Design::get()->fgc, 0, 1, "77px");
         frmCP_S_Design::get()->fgc_AfterEdit(0, 1);
       },
       [] { return frmCP_S_Design::get()->fgc->TextMatrix(0, 1); }},
      {"VAR: a line's text", "var",
       [](ScriptedDialogs&) {
         type(frmCP_I_VAR::get()->fgv, 0, 0, "Changed line");
         frmCP_I_VAR::get()->fgv_AfterEdit(0);
       },
       [] { return frmCP_I_VAR::get()->fgv->TextMatrix(0, 0); }},
      {"VAR: a declaration's value", "var",
       [](ScriptedDialogs&) {
         type(frmCP_I_VAR::get()->fgc, 0, 1, "77px");
         frmCP_I_VAR::get()->fgc_AfterEdit(0);
       },
       [] { return frmCP_I_VAR::get()->fgc->TextMatrix(0, 1); }},
      {"team database: a team renamed", "team_database",
       [](ScriptedDialogs&) {
         frmCP_I_Teams* t = frmCP_I_Teams::get();
         type(t->fg, 1, frmCP_I_Teams::colName, "Renamed FC");
         t->fg_AfterEdit(1, frmCP_I_Teams::colName);
         t->l_tab_com_Click(2);
       },
       [] { return frmCP_I_Teams::get()->fg->TextMatrix(1, frmCP_I_Teams::colName); }},
      {"home player list: a name", "home_player_list",
       [](ScriptedDialogs&) {
         type(frmCP_I_TeamList::get()->fg, 2, PlayerListPanel::colName, "Changed");
         frmCP_I_TeamList::get()->zCmd_Click(2);
       },
       [] { return frmCP_I_TeamList::get()->fg->TextMatrix(2, PlayerListPanel::colName); }},
      {"referee list: a name", "referee_list",
       [](ScriptedDialogs&) {
         type(frmCP_I_Referee::get()->fg, 1, frmCP_I_Referee::colName, "Changed");
         frmCP_I_Referee::get()->zCmd_Click(2);
       },
       [] { return frmCP_I_Referee::get()->fg->TextMatrix(1, frmCP_I_Referee::colName); }},
      {"language texts", "language",
       [](ScriptedDialogs&) {
         type(languageGrid(), 0, 1, "Changed text");
         frmCP_S_Lang::get()->zCmdAct_Click(0);
       },
       [] { return languageGrid()->TextMatrix(0, 1); }},
      {"event text: the font size", "event_text",
       [](ScriptedDialogs&) {
         frmCP_I_Events::get()->feH->setText("77px");
         frmCP_I_Events::get()->zCmdShow_Click();
       },
       [] { return frmCP_I_Events::get()->feH->text(); }},
      {"ad board design: a value", "ad_board_design",
       [](ScriptedDialogs&) {
         type(frmCP_S_DesignAd::get()->fgc, 0, 1, "77px");
         frmCP_S_DesignAd::get()->fgc_AfterEdit(0, 1);
       },
       [] { return frmCP_S_DesignAd::get()->fgc->TextMatrix(0, 1); }},
      {"match panel: the background media", "match",
       [this](ScriptedDialogs& d) {
         d.answerOpenFile(path("kx_common/images/backs/back.png"));
         frmCPBoard::get()->ai_c_Click(0);
       },
       [] { return modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_BACK_VIDEO'") + "|"; }},
      {"match panel: the sponsor strip's height", "match",
       [](ScriptedDialogs&) {
         frmCPBoard::get()->feSpCSS[1]->setText("77px");
         frmCPBoard::get()->zSet_Click();
       },
       [] { return frmCPBoard::get()->feSpCSS[1]->text(); }},
  };

  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(openStop(c.stop));
    const QString before = c.shown();  // as the panel read it from the database
    ASSERT_FALSE(before.isEmpty());
    Notice::clearTold();
    c.edit(dialogs);
    dialogs.expectAllAnswered();
    ASSERT_FALSE(Notice::told().isEmpty());
    const QString told = Notice::told().last();
    EXPECT_TRUE(told.contains(refused)) << told.toStdString();
    EXPECT_FALSE(told.contains("readonly")) << told.toStdString();
    EXPECT_EQ(c.shown().toStdString(), before.toStdString());
  }
}
