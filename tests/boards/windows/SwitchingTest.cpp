// Which board windows stay on the stadium screen, and how the active board is refreshed.
#include "BoardTestSupport.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"

class SwitchingTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BoardWindow::setDocumentOverride(&doc);
    BoardServices::services().langText = [](const QString& handle) { return "lang:" + handle; };
    // Every form of the other subsystems, loaded, recording what is done to it.
    for (const char* name : {"frmBoardSubst", "frmBoardCard", "frmBoardGoal", "frmBoardSubstMulti", "frmBoardAd",
                             "frmBoardCK", "frmBoardSC", "frmBoardMedia", "frmCPMediaPlayer", "frmCP_I_ShowPic",
                             "frmCPBoardAd", "MDIMain", "frmCPBoard"})
      addForm(name);
  }
  void addForm(const QString& name) {
    FormRegistry::Form f;
    f.unload = [this, name] { log << name + ".unload"; };
    for (const char* member : {"PlayListEnd", "MediaStop4Back", "StopAndHide", "StartForm", "SetLogos",
                               "SetFifthTabText", "SetFifthTabTag", "ShowFifthTab", "HideFifthTab", "ResetSendLook"})
      f.members[member] = [this, name, member](const QString& arg) {
        log << name + "." + member + (arg.isEmpty() ? QString() : "(" + arg + ")");
      };
    FormRegistry::add(name, f);
  }
  // The entries of log that name one of these forms.
  QStringList only(const QStringList& forms) const {
    QStringList out;
    for (const QString& entry : log)
      if (forms.contains(entry.section('.', 0, 0))) out << entry;
    return out;
  }
  QStringList log;
  RecordingDocument doc;
};

TEST_F(SwitchingTest, TheNamedKindKeepsItsAnnouncementWindow) {
  const QStringList announcements = {"frmBoardSubst", "frmBoardCard", "frmBoardGoal", "frmBoardSubstMulti"};
  const QPair<QString, QStringList> cases[] = {
      {"Goal", {"frmBoardSubst.unload", "frmBoardCard.unload", "frmBoardSubstMulti.unload"}},
      {"Subst", {"frmBoardCard.unload", "frmBoardGoal.unload", "frmBoardSubstMulti.unload"}},
      {"Multi", {"frmBoardSubst.unload", "frmBoardCard.unload", "frmBoardGoal.unload"}},
      {"goal", {"frmBoardSubst.unload", "frmBoardCard.unload", "frmBoardGoal.unload", "frmBoardSubstMulti.unload"}},
      {"", {"frmBoardSubst.unload", "frmBoardCard.unload", "frmBoardGoal.unload", "frmBoardSubstMulti.unload"}},
  };
  for (const auto& [kind, expected] : cases) {
    log.clear();
    frmBoardHTML::get();
    BoardSwitching::CloseOverlayBoards(kind);
    EXPECT_EQ(only(announcements), expected) << kind.toStdString();
    EXPECT_FALSE(frmBoardHTML::isLoaded()) << "every kind closes the list board";
  }
}

TEST_F(SwitchingTest, PlaybackIsEndedOnlyWhereItRuns) {
  BoardSwitching::CloseOverlayBoards("");
  EXPECT_EQ(only({"frmCP_I_ShowPic", "frmCPMediaPlayer", "frmBoardMedia"}),
            QStringList({"frmCPMediaPlayer.MediaStop4Back", "frmBoardMedia.StopAndHide"}));
  log.clear();
  modMain::PicturePlaylistRunning = modMain::MediaPlaylistRunning = true;
  BoardSwitching::CloseOverlayBoards("");
  EXPECT_EQ(only({"frmCP_I_ShowPic", "frmCPMediaPlayer", "frmBoardMedia"}),
            QStringList({"frmCP_I_ShowPic.PlayListEnd", "frmCPMediaPlayer.PlayListEnd",
                         "frmCPMediaPlayer.MediaStop4Back", "frmBoardMedia.StopAndHide"}));
}

TEST_F(SwitchingTest, TheDisplayTypeDecidesWhichMainBoardsGoAndWhatTheFifthTabShows) {
  const QStringList step = {"frmBoardAd", "frmBoardCK", "frmBoardSC", "frmCPBoardAd", "MDIMain"};
  struct Case {
    int displayType;
    bool adPlaylistRunning;
    QStringList expected;
    bool scoreboardStays;
  } cases[] = {
      {0, true,
       {"frmCPBoardAd.PlayListEnd", "frmBoardAd.unload", "frmBoardCK.unload", "frmBoardSC.unload",
        "MDIMain.SetFifthTabTag(0)", "MDIMain.HideFifthTab"},
       true},
      {3, false,
       {"frmBoardAd.unload", "frmBoardCK.unload", "frmBoardSC.unload", "MDIMain.SetFifthTabTag(0)",
        "MDIMain.HideFifthTab"},
       true},
      {1, true,
       {"MDIMain.SetFifthTabText(lang:Ad)", "MDIMain.SetFifthTabTag(0)", "frmBoardCK.unload", "frmBoardSC.unload",
        "MDIMain.ShowFifthTab"},
       false},
      {2, true,  // the ad playlist runs on, the capture window stays with the chroma-key board
       {"MDIMain.SetFifthTabText(lang:CK)", "MDIMain.SetFifthTabTag(1)", "frmBoardAd.unload", "MDIMain.ShowFifthTab"},
       false},
      {7, true, {}, true},
  };
  for (const Case& c : cases) {
    modMain::DisplayType = c.displayType;
    modMain::AdPlaylistRunning = c.adPlaylistRunning;
    frmBoard::get();
    log.clear();
    BoardSwitching::CloseOverlayBoards("");
    EXPECT_EQ(only(step), c.expected) << "display type " << c.displayType;
    EXPECT_EQ(frmBoard::isLoaded(), c.scoreboardStays) << "display type " << c.displayType;
  }
}

TEST_F(SwitchingTest, FormsThatDoNotExistYetAreSkipped) {
  FormRegistry::clear();
  frmBoard::get();
  frmBoardHTML::get();
  modMain::DisplayType = 1;
  modMain::MediaPlaylistRunning = true;
  BoardSwitching::CloseOverlayBoards("Goal");
  EXPECT_FALSE(frmBoard::isLoaded());
  EXPECT_FALSE(frmBoardHTML::isLoaded());
  BoardSwitching::SendChangesToBoard();
  BoardSwitching::RestartBoard();
  EXPECT_FALSE(frmBoard::isLoaded());
}

TEST_F(SwitchingTest, SendChangesRefreshesTheMainBoardOfTheDisplayType) {
  const QStringList boards = {"frmBoardAd", "frmBoardCK", "frmCPBoard"};
  struct Case {
    int displayType;
    QStringList expected;
    bool scoreboardFilled;
  } cases[] = {
      {0, {"frmCPBoard.ResetSendLook"}, true},
      {3, {"frmCPBoard.ResetSendLook"}, true},
      {1, {"frmCPBoard.ResetSendLook", "frmBoardAd.SetLogos"}, false},
      {2, {"frmCPBoard.ResetSendLook", "frmBoardCK.SetLogos"}, false},
      {5, {"frmCPBoard.ResetSendLook"}, false},
  };
  for (const Case& c : cases) {
    modMain::DisplayType = c.displayType;
    modMain::PendingChanges = true;
    log.clear();
    doc.clear();
    BoardSwitching::SendChangesToBoard();
    EXPECT_EQ(only(boards), c.expected) << "display type " << c.displayType;
    EXPECT_EQ(doc.wrote("text_team_home_event"), c.scoreboardFilled) << "display type " << c.displayType;
    EXPECT_FALSE(modMain::PendingChanges);
  }
}

TEST_F(SwitchingTest, APreviewOutlineMakesSendChangesRebuildTheBoard) {
  giveBuilder("BuildScoreboardPage", "<html><body>board</body></html>");
  modMain::BoardRestartPending = true;
  BoardSwitching::SendChangesToBoard();
  EXPECT_FALSE(modMain::BoardRestartPending);
  EXPECT_EQ(built, QStringList({"BuildScoreboardPage 0 |||*"}));
  EXPECT_TRUE(frmBoard::get().isVisible());
  built.clear();
  BoardSwitching::SendChangesToBoard();  // now only a refresh
  EXPECT_TRUE(built.isEmpty());
}

TEST_F(SwitchingTest, RestartAndResetStartTheMainBoardOfTheDisplayType) {
  giveBuilder("BuildScoreboardPage", "<html><body>board</body></html>");
  const QStringList boards = {"frmBoardAd", "frmBoardCK"};
  modMain::DisplayType = 1;
  modMain::BoardRestartPending = true;
  BoardSwitching::RestartBoard();
  EXPECT_EQ(only(boards), QStringList({"frmBoardAd.StartForm(*)"}));
  EXPECT_FALSE(modMain::BoardRestartPending);
  EXPECT_FALSE(frmBoard::isLoaded());  // restarting closes nothing and starts no scoreboard

  modMain::DisplayType = 2;
  log.clear();
  BoardSwitching::RestartBoard();
  EXPECT_EQ(only(boards), QStringList({"frmBoardCK.StartForm(*)"}));

  modMain::DisplayType = 0;
  modMain::BoardLeft = 50;
  log.clear();
  frmBoardHTML::get();
  BoardSwitching::ResetBoards();
  EXPECT_FALSE(frmBoardHTML::isLoaded());
  EXPECT_TRUE(log.contains("frmBoardGoal.unload"));
  ASSERT_TRUE(frmBoard::isLoaded());
  EXPECT_EQ(frmBoard::get().geometry().left(), 50);
  EXPECT_EQ(built.size(), 1);
}

TEST_F(SwitchingTest, ABoardWindowRegisteredFromItsFormIsClosedLikeTheOthers) {
  // The scoreboard window stands in for an announcement window built on the same frame; under
  // display type 0 nothing else would close it.
  modMain::DisplayType = 0;
  FormRegistry::add("frmBoardGoal", frmBoard::registryEntry());
  EXPECT_FALSE(FormRegistry::isLoaded("frmBoardGoal"));
  frmBoard::get();
  EXPECT_TRUE(FormRegistry::isLoaded("frmBoardGoal"));
  BoardSwitching::CloseOverlayBoards("Goal");
  EXPECT_TRUE(frmBoard::isLoaded());
  BoardSwitching::CloseOverlayBoards("Card");
  EXPECT_FALSE(frmBoard::isLoaded());
}
