// The INFO hub: its buttons, the board rule with the background choice, team colours and red cards.
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/frmSelectColor.h"
#include "controls/zCommand.h"
#include <QTimer>
#include "match/MatchSubsystem.h"
#include "foundation/FormInstance.h"
#include "foundation/Subsystem.h"
#include "foundation/interfaces/IEventPanels.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/IStats.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "info/InfoSubsystem.h"
#include "info/frmCPInfo.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/PictureBox.h"
#include "support/EnglishProgramFixture.h"
#include "teams/TeamsSubsystem.h"
#include "teams/frmCP_I_TeamList.h"
#include "platform/Palette.h"

namespace {

// Records the event panels the hub opens.
struct RecordingEventPanels : IEventPanels {
  QStringList calls;
  void StartGoal(const QString& id, const LangCaption::Text& title, int status) override { add("Goal", id, title.shown(), status); }
  void StartCard(const QString& id, const LangCaption::Text& title, int status) override { add("Card", id, title.shown(), status); }
  void StartSubst(const QString& id, const LangCaption::Text& title, int status) override { add("Subst", id, title.shown(), status); }
  void StartSubstMulti(const QString& id, const LangCaption::Text& title, int status) override {
    add("Multi", id, title.shown(), status);
  }
  void add(const char* panel, const QString& id, const QString& team, int status) {
    calls << QString("%1 %2|%3|%4").arg(panel, id, team).arg(status);
  }
};

// Keeps the last text written into each page element.
class LastWrites : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override { last[name] = html; }
  QHash<QString, QString> last;
};

}  // namespace

class InfoHubTest : public EnglishProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnglishProgramTest::SetUp());
    modMain::RedCardCount = {0, 0};
    modMain::LastEventBoard.clear();
    modMain::PendingChanges = false;
    subsystem::forgetAll();
    match::init();
    MDIMain::get()->LoadFormDefaults();
    MDIMain::get()->resize(1280, 720);
    teams::init();
    info::init();
    subsystem::provide<IEventPanels>(&events);
    BoardServices::resetServices();
    BoardWindow::setDocumentOverride(&doc);
    // Page builders that record what they were asked for.
    for (const char* b : {"BuildTeamListPage", "BuildRefereePage", "BuildEventsPage", "BuildStatsPage",
                          "BuildResultsPage", "BuildTablePage"}) {
      const QString name = b;
      BoardServices::services().builders[name] = [this, name](const BoardServices::PageRequest& r) {
        built << QString("%1 %2|%3").arg(name, r.horV, r.backPath);
        return QString("<html><body>%1</body></html>").arg(name);
      };
    }
  }
  void TearDown() override {
    forms::unloadAll();
    frmCPInfo::unload();
    frmCP_I_TeamList::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindow::setDocumentOverride(nullptr);
    BoardServices::resetServices();
    subsystem::forgetAll();
    modMain::RedCardCount = {0, 0};
    modMain::LastEventBoard.clear();
    EnglishProgramTest::TearDown();
  }

  void setIni(const QString& section, const QString& key, const QString& value) {
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), section, key, value));
  }
  QString ini(const QString& section, const QString& key) {
    return modINI::ReadINI(modINI::OpenIniPath(), section, key);
  }

  RecordingEventPanels events;
  LastWrites doc;
  QStringList built;
};

TEST_F(InfoHubTest, TheInfoTabShowsTheHubAndDropsTheMatchPlayerList) {
  subsystem::get<ITeams>().StartPlayerList("0", {"HOME TEAM LIST"}, 1);
  ASSERT_TRUE(frmCP_I_TeamList::isLoaded());
  subsystem::get<IInfo>().ShowHub();
  EXPECT_FALSE(frmCP_I_TeamList::isLoaded());
  ASSERT_TRUE(frmCPInfo::isLoaded());
  frmCPInfo* hub = frmCPInfo::get();
  EXPECT_TRUE(hub->isVisibleTo(MDIMain::get()));
  EXPECT_EQ(hub->parentWidget(), MDIMain::get()->ClientArea());
}

// Every button of the hub opens its panel on top of the client area (the event panels through
// their interface) and stays marked as the last one used.
TEST_F(InfoHubTest, ButtonsOpenTheirPanelsAndMarkTheLastOne) {
  subsystem::get<IInfo>().ShowHub();
  frmCPInfo* hub = frmCPInfo::get();
  EXPECT_EQ(hub->zCmd[10]->Text(), "V.A.R.");
  EXPECT_EQ(hub->zCmd[1]->Text(), "HOME TEAM LIST");
  EXPECT_EQ(hub->zCmdAct[5]->Text(), "SHOW PICTURES");
  const struct {
    const char* button;     // "zCmd n" or "zCmdAct n"
    const char* panel;      // the panel on top afterwards, "" for an event panel
    const char* titleOrCall;  // its title, or the event panel's call
  } cases[] = {
      {"zCmd 0", "frmCP_I_Info", "INFO DISPLAY"},
      {"zCmd 1", "frmCP_I_TeamList", "HOME TEAM LIST"},
      {"zCmd 2", "frmCP_I_TeamList", "VISITOR TEAM LIST"},
      {"zCmd 3", "frmCP_I_Referee", "REFEREES"},
      {"zCmd 4", "", "Goal 0|GOAL|1"},
      {"zCmd 5", "", "Card Y|YELLOW CARD|1"},
      {"zCmd 6", "", "Card R|RED CARD|1"},
      {"zCmd 7", "", "Subst 0|SUBSTITUTION|1"},
      {"zCmd 8", "frmCP_I_Events", "EVENT TEXT"},
      {"zCmd 9", "frmCP_I_Teams", "TEAM DATABASE"},
      {"zCmd 10", "frmCP_I_VAR", "V.A.R."},
      {"zCmd 11", "", "Multi 0|SUBSTITUTION|1"},
      {"zCmd 12", "frmCP_I_Sponsors", "SPONSORSHIP"},
      {"zCmdAct 5", "frmCP_I_ShowPic", "HOME TEAM LIST"},
      {"zCmdAct 6", "frmCP_I_ShowPic", "VISITOR TEAM LIST"},
  };
  QWidget* area = MDIMain::get()->ClientArea();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    events.calls.clear();
    const QStringList button = QString(c.button).split(' ');
    const int index = button[1].toInt();
    if (button[0] == "zCmd") hub->zCmd_Click(index);
    else hub->zCmdAct_Click(index);
    QWidget* top = nullptr;
    for (QObject* child : area->children())
      if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisibleTo(area)) top = w;
    ASSERT_NE(top, nullptr);
    if (QString(c.panel).isEmpty()) {
      EXPECT_EQ(events.calls, QStringList{c.titleOrCall});
      EXPECT_EQ(top, hub);
    } else {
      EXPECT_TRUE(events.calls.isEmpty());
      EXPECT_EQ(top->objectName(), c.panel);
      if (c.titleOrCall) {
        const QLabel* title = top->findChild<QLabel*>("lTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.titleOrCall);
      }
      top->hide();  // back to the hub, as the back arrow does
    }
    if (button[0] == "zCmd")
      for (int i = 0; i < 13; ++i) EXPECT_EQ(hub->zCmd[i]->BackColor(), i == index ? Palette::TabGreen : 3157293) << i;
  }
  EXPECT_EQ(hub->zCmd[12]->BackColor(), Palette::TabGreen);  // the show buttons leave the mark where it was
}

TEST_F(InfoHubTest, FirstStartDefaults) {
  QFile::remove(path("kx_open.ini"));
  frmCPInfo* hub = frmCPInfo::get();
  const qint64 colours[] = {8388608, 65535, 210, 16777215};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hub->pC[i]->BackColor(), colours[i]);
    EXPECT_EQ(hub->pC[i]->Tag, "");
  }
  EXPECT_EQ(hub->fe_Path->text(), "");
  EXPECT_TRUE(hub->rb_1->Value());
  EXPECT_TRUE(hub->rb_1->isHidden());
  EXPECT_TRUE(hub->pHide->isHidden());
  EXPECT_EQ(ini("BOARD_TL", "Use"), "0");
  EXPECT_TRUE(hub->rbRedH[0]->Value());
  EXPECT_TRUE(hub->rbRedV[0]->Value());
}

TEST_F(InfoHubTest, StoredColoursAndPathAreReadBack) {
  setIni("BOARD_TEAM_LIST", "COLOR_0", "255");
  setIni("BOARD_TEAM_LIST", "COLOR_HEX_0", "FF0000");
  setIni("BOARD_TEAM_LIST", "COLOR_2", "blue");  // not a number: the default stays
  setIni("BOARD_TL", "Path", "/media/backs/night.png");
  frmCPInfo* hub = frmCPInfo::get();
  EXPECT_EQ(hub->pC[0]->BackColor(), 255);
  EXPECT_EQ(hub->pC[0]->Tag, "FF0000");
  EXPECT_EQ(hub->pC[2]->BackColor(), 210);
  EXPECT_EQ(hub->fe_Path->text(), "/media/backs/night.png");
}

// The background the list boards get, by the stored choice.
TEST_F(InfoHubTest, BoardsGetTheChosenBackground) {
  ASSERT_TRUE(db::execute("UPDATE TBL_SETTINGS SET DATA='/media/score-back.mp4' WHERE HANDLE='KX_BACK_VIDEO'"));
  const struct {
    const char* use;
    const char* written;
    const char* background;
  } cases[] = {{"2", "2", ""}, {"1", "1", "/media/backs/night.png"}, {"0", "0", "/media/score-back.mp4"},
               {"7", "0", "/media/score-back.mp4"}, {"word", "0", "/media/score-back.mp4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    frmCPInfo::unload();
    setIni("BOARD_TL", "Use", c.use);
    setIni("BOARD_TL", "Path", "/media/backs/night.png");
    frmCPInfo* hub = frmCPInfo::get();
    EXPECT_EQ(ini("BOARD_TL", "Use"), c.written);
    EXPECT_EQ(hub->BackgroundPath(), c.background);
    built.clear();
    hub->zCmdAct_Click(1);
    EXPECT_EQ(built, QStringList{QString("BuildTeamListPage H|") + c.background});
  }
  // Typing into the path field changes the next board but is not stored.
  frmCPInfo* hub = frmCPInfo::get();
  hub->rb_2->setValue(true);
  hub->fe_Path->setText("/typed/back.png");
  EXPECT_EQ(hub->BackgroundPath(), "/typed/back.png");
  EXPECT_EQ(ini("BOARD_TL", "Path"), "/media/backs/night.png");
}

TEST_F(InfoHubTest, TheBackgroundChoiceOpensAndCloses) {
  frmCPInfo* hub = frmCPInfo::get();
  hub->rb_2->setValue(true);  // chosen while the choice is closed: the path row stays hidden
  EXPECT_TRUE(hub->pHide->isHidden());
  hub->zCmdBackSelect_Click();
  EXPECT_FALSE(hub->rb_1->isHidden());
  EXPECT_FALSE(hub->pHide->isHidden());  // open with the chosen file marked: the path row shows
  hub->rb_3->setValue(true);
  EXPECT_TRUE(hub->pHide->isHidden());
  EXPECT_EQ(ini("BOARD_TL", "Use"), "2");
  hub->zCmdBackSelect_Click();
  EXPECT_TRUE(hub->rb_1->isHidden());
  EXPECT_TRUE(hub->rb_3->isHidden());

  // "..." stores the chosen file; a cancelled dialog changes nothing.
  dialogs.answerOpenFile("/media/backs/stadium.mp4");
  hub->zCmdSelect_Click();
  EXPECT_EQ(hub->fe_Path->text(), "/media/backs/stadium.mp4");
  EXPECT_EQ(ini("BOARD_TL", "Path"), "/media/backs/stadium.mp4");
  EXPECT_TRUE(dialogs.asked().last().filter.contains("*.kxq"));
  dialogs.answerOpenFile("");
  hub->zCmdSelect_Click();
  EXPECT_EQ(hub->fe_Path->text(), "/media/backs/stadium.mp4");
}

// A board of the same kind reuses the open list board; another kind closes it first.
TEST_F(InfoHubTest, TheListBoardIsReusedForTheSameKindOnly) {
  frmCPInfo* hub = frmCPInfo::get();
  hub->rb_3->setValue(true);
  hub->zCmdAct_Click(1);
  QPointer<frmBoardHTML> first = &frmBoardHTML::get();
  EXPECT_EQ(modMain::LastEventBoard, "TeamList4Long");
  hub->zCmdAct_Click(3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->side(), "V");
  hub->zCmdAct_Click(4);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(frmBoardHTML::get().boardType(), "RefereeList");
  EXPECT_EQ(modMain::LastEventBoard, "RefereeList");
  EXPECT_EQ(built, (QStringList{"BuildTeamListPage H|", "BuildTeamListPage V|", "BuildRefereePage H|"}));

  // After a board of another panel, a SHOW starts afresh.
  modMain::LastEventBoard = "VAR";
  QPointer<frmBoardHTML> referee = &frmBoardHTML::get();
  hub->zCmdAct_Click(4);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(referee.isNull());
}

// The statistics panel's boards go through the hub, which loads hidden when it was never shown.
TEST_F(InfoHubTest, StatisticsBoardsLoadTheHubHidden) {
  setIni("BOARD_TL", "Use", "1");
  setIni("BOARD_TL", "Path", "/media/backs/stats.png");
  ASSERT_FALSE(frmCPInfo::isLoaded());
  IInfo& info = subsystem::get<IInfo>();
  info.ShowMatchEvents();
  ASSERT_TRUE(frmCPInfo::isLoaded());
  EXPECT_FALSE(frmCPInfo::get()->isVisible());
  info.ShowMatchStats();
  info.ShowWeekResults();
  info.ShowTable();
  EXPECT_EQ(built, (QStringList{"BuildEventsPage H|/media/backs/stats.png", "BuildStatsPage H|/media/backs/stats.png",
                                "BuildResultsPage H|/media/backs/stats.png", "BuildTablePage H|/media/backs/stats.png"}));
  EXPECT_EQ(modMain::LastEventBoard, "Table");
}

TEST_F(InfoHubTest, RedCardRadiosSetTheCountsAndSendPendingChanges) {
  modMain::RedCardCount = {1, 2};
  modMain::PendingChanges = true;
  frmCPInfo* hub = frmCPInfo::get();
  // Loading marks the counts in memory and sends what was pending.
  EXPECT_TRUE(hub->rbRedH[1]->Value());
  EXPECT_TRUE(hub->rbRedV[2]->Value());
  EXPECT_FALSE(modMain::PendingChanges);
  modMain::PendingChanges = true;
  hub->rbRedV[3]->setValue(true);
  EXPECT_EQ(modMain::RedCardCount[1], 3);
  EXPECT_EQ(modMain::RedCardCount[0], 1);
  EXPECT_FALSE(modMain::PendingChanges);
  // The scoreboard shows the guest's three cards at once.
  EXPECT_EQ(doc.last.value("container_card_guest").count("rc.png"), 3);
  EXPECT_FALSE(hub->rbRedV[2]->Value());  // one count per side
  EXPECT_TRUE(hub->rbRedH[1]->Value());   // the sides are groups of their own
}

// A colour pick stores the box's colour as a number and as hex; a cancelled one stores what the
// box had.
TEST_F(InfoHubTest, TeamColoursAreStoredAfterEachPick) {
  QFile::remove(path("kx_open.ini"));
  writeBytes("Colorpicker.ini", "255\r\n\"objOption0\"\r\n\"NumberOfPaths0\"\r\n");  // the picker's own settings
  frmCPInfo* hub = frmCPInfo::get();
  QTimer::singleShot(0, [] { frmSelectColor::get()->zCommand2_Click(); });  // Cancel
  hub->pC_Click(3);
  EXPECT_EQ(ini("BOARD_TEAM_LIST", "COLOR_3"), "16777215");
  EXPECT_EQ(ini("BOARD_TEAM_LIST", "COLOR_HEX_3"), "");
  QTimer::singleShot(0, [] {
    frmSelectColor* picker = frmSelectColor::get();
    picker->txtHexColor->setText("FF8000");
    picker->zCommand1_Click();  // OK
  });
  hub->pC_Click(0);
  EXPECT_EQ(ini("BOARD_TEAM_LIST", "COLOR_HEX_0"), "FF8000");
  EXPECT_EQ(ini("BOARD_TEAM_LIST", "COLOR_0"), QString::number(0x0080FF));  // red in the low byte
  EXPECT_EQ(hub->pC[0]->BackColor(), 0x0080FF);
}

// The main window's INFO tab drops the match player list and shows the hub.
TEST_F(InfoHubTest, TheInfoTabOfTheMainWindow) {
  subsystem::get<ITeams>().StartPlayerList("0", {"VISITOR TEAM LIST"}, 2);
  MDIMain::get()->zCommand_Click(2);
  EXPECT_FALSE(frmCP_I_TeamList::isLoaded());
  ASSERT_TRUE(frmCPInfo::isLoaded());
  EXPECT_TRUE(frmCPInfo::get()->isVisibleTo(MDIMain::get()));
}
