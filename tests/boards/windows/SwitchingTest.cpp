// Which board windows stay on the stadium screen, and how the active board is refreshed.
#include "BoardTestSupport.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "foundation/modMain.h"
#include "support/FakeSubsystems.h"

namespace {

// Fixture for the switching tests. The recording document takes what a board window writes into
// its page, and the fake subsystems put the calls made on them into one log as
// "Interface::Method(arguments)". Tests set the modMain state, load windows with get(), call
// BoardSwitching, then compare the log, the document and isLoaded(). The log keeps growing, so a
// test with several steps clears it before each one it checks.
class SwitchingTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BoardWindow::setDocumentOverride(&doc);
    // Returns the handle itself, marked, so an expected entry such as SetFifthTabText(lang:Ad)
    // shows which text was asked for, whatever the language.
    BoardServices::services().langText = [](const QString& handle) { return "lang:" + handle; };
    // Every other subsystem, recording what is asked of it.
    fakes.install();
  }
  // The log cut down to the named interfaces. The comparisons are between lists, so they check the
  // order of the calls as well as which ones came.
  QStringList only(const QStringList& interfaces) const { return fakes.only(interfaces); }
  FakeSubsystems fakes;
  RecordingDocument doc;
};

// The four announcement windows, loaded.
QStringList loadedAnnouncements() {
  // Asks isLoaded() and not get(), because get() would load the very window being looked for.
  QStringList loaded;
  if (frmBoardSubst::isLoaded()) loaded << "Subst";
  if (frmBoardCard::isLoaded()) loaded << "Card";
  if (frmBoardGoal::isLoaded()) loaded << "Goal";
  if (frmBoardSubstMulti::isLoaded()) loaded << "Multi";
  return loaded;
}

TEST_F(SwitchingTest, TheNamedKindKeepsItsAnnouncementWindow) {
  // The kind is matched by exact case: "goal" keeps nothing, just as the empty kind does.
  const QPair<QString, QStringList> cases[] = {
      {"Goal", {"Goal"}}, {"Subst", {"Subst"}}, {"Multi", {"Multi"}}, {"Card", {"Card"}}, {"goal", {}}, {"", {}},
  };
  for (const auto& [kind, expected] : cases) {
    // Loaded again for each kind, as the round before closed all but the kept window; otherwise an
    // empty result would prove nothing.
    frmBoardSubst::get();
    frmBoardCard::get();
    frmBoardGoal::get();
    frmBoardSubstMulti::get();
    frmBoardHTML::get();
    BoardSwitching::CloseOverlayBoards(kind);
    EXPECT_EQ(loadedAnnouncements(), expected) << kind.toStdString();
    EXPECT_FALSE(frmBoardHTML::isLoaded()) << "every kind closes the list board";
  }
}

TEST_F(SwitchingTest, PlaybackIsEndedOnlyWhereItRuns) {
  // With no playlist running the two media stops still come; only the End calls depend on the
  // flags.
  BoardSwitching::CloseOverlayBoards("");
  EXPECT_EQ(only({"ITeams", "IMedia"}), QStringList({"IMedia::MediaStop4Back", "IMedia::StopAndHide"}));
  fakes.log.clear();
  // Each running playlist adds its own End call, and both come before the media stops.
  modMain::PicturePlaylistRunning = modMain::MediaPlaylistRunning = true;
  BoardSwitching::CloseOverlayBoards("");
  EXPECT_EQ(only({"ITeams", "IMedia"}), QStringList({"ITeams::PictureShowEnd", "IMedia::PlayListEnd",
                                                     "IMedia::MediaStop4Back", "IMedia::StopAndHide"}));
}

TEST_F(SwitchingTest, TheDisplayTypeDecidesWhichMainBoardsGoAndWhatTheFifthTabShows) {
  // Leaves out IMedia, whose stops come on every close and would otherwise stand in each row.
  const QStringList step = {"IAdScreen", "IChromaKey", "IMainWindow"};
  struct Case {
    int displayType;
    // Either flag is enough for IAdScreen::PlayListEnd, but only when the ad screen is being
    // closed: type 1 keeps that screen, so its row has both flags set and no IAdScreen call. Type
    // 7 is no known display type and leaves everything as it is.
    bool adPlaylistRunning;
    bool adItemPlaying;  // a single ad item plays (no list)
    QStringList expected;
    bool scoreboardStays;
  } cases[] = {
      {0, true, false,
       {"IAdScreen::PlayListEnd", "IAdScreen::UnloadBoard", "IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture",
        "IMainWindow::SetFifthTabTag(0)", "IMainWindow::HideFifthTab"},
       true},
      {3, false, false,
       {"IAdScreen::UnloadBoard", "IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture",
        "IMainWindow::SetFifthTabTag(0)", "IMainWindow::HideFifthTab"},
       true},
      {3, false, true,
       {"IAdScreen::PlayListEnd", "IAdScreen::UnloadBoard", "IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture",
        "IMainWindow::SetFifthTabTag(0)", "IMainWindow::HideFifthTab"},
       true},
      {1, true, true,
       {"IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture", "IMainWindow::SetFifthTabText(lang:Ad)",
        "IMainWindow::SetFifthTabTag(0)", "IMainWindow::ShowFifthTab"},
       false},
      // What played on the ad screen ends with it, before the tab reads CK; the capture window
      // stays with the chroma-key board.
      {2, true, false,
       {"IAdScreen::PlayListEnd", "IAdScreen::UnloadBoard", "IMainWindow::SetFifthTabText(lang:CK)",
        "IMainWindow::SetFifthTabTag(1)", "IMainWindow::ShowFifthTab"},
       false},
      {2, false, true,
       {"IAdScreen::PlayListEnd", "IAdScreen::UnloadBoard", "IMainWindow::SetFifthTabText(lang:CK)",
        "IMainWindow::SetFifthTabTag(1)", "IMainWindow::ShowFifthTab"},
       false},
      {7, true, true, {}, true},
  };
  for (const Case& c : cases) {
    modMain::DisplayType = c.displayType;
    modMain::AdPlaylistRunning = c.adPlaylistRunning;
    modMain::AdMediaPlaying = c.adItemPlaying;
    // Types 1 and 2 close the scoreboard, so each row needs it loaded anew. This stands before the
    // log is cleared, so nothing logged while loading counts.
    frmBoard::get();
    fakes.log.clear();
    BoardSwitching::CloseOverlayBoards("");
    EXPECT_EQ(only(step), c.expected) << "display type " << c.displayType;
    EXPECT_EQ(frmBoard::isLoaded(), c.scoreboardStays) << "display type " << c.displayType;
  }
}

TEST_F(SwitchingTest, SubsystemsThatDoNotExistYetAreSkipped) {
  // Drops the fakes that SetUp installed. The log must then stay empty to the end, which shows
  // that no call still reaches them.
  subsystem::forgetAll();
  BoardWindow::setDocumentOverride(&doc);
  frmBoard::get();
  frmBoardHTML::get();
  // Type 1 with a running media playlist would call IMedia, IAdScreen and IMainWindow if they were
  // there, so this state takes the paths that must skip them.
  modMain::DisplayType = 1;
  modMain::MediaPlaylistRunning = true;
  BoardSwitching::CloseOverlayBoards("Goal");
  EXPECT_FALSE(frmBoard::isLoaded());
  EXPECT_FALSE(frmBoardHTML::isLoaded());
  BoardSwitching::SendChangesToBoard();
  BoardSwitching::RestartBoard();
  // A restart without an ad screen does not fall back to starting the scoreboard.
  EXPECT_FALSE(frmBoard::isLoaded());
  EXPECT_TRUE(fakes.log.isEmpty());
}

TEST_F(SwitchingTest, SendChangesRefreshesTheMainBoardOfTheDisplayType) {
  const QStringList boards = {"IAdScreen", "IChromaKey", "IMatchPanel"};
  struct Case {
    int displayType;
    QStringList expected;
    // Whether the home team's text was written to the document, taken as the sign that the
    // scoreboard was refreshed.
    bool scoreboardFilled;
  } cases[] = {
      {0, {"IMatchPanel::ResetSendLook"}, true},
      {3, {"IMatchPanel::ResetSendLook"}, true},
      {1, {"IMatchPanel::ResetSendLook", "IAdScreen::SetLogos"}, false},
      {2, {"IMatchPanel::ResetSendLook", "IChromaKey::SetLogos"}, false},
      {5, {"IMatchPanel::ResetSendLook"}, false},
  };
  for (const Case& c : cases) {
    modMain::DisplayType = c.displayType;
    // Set again each round, since every call clears it, even for type 5, which has no main board
    // to refresh.
    modMain::PendingChanges = true;
    fakes.log.clear();
    // Without this, the text written for type 3 would still be found in the round for type 1.
    doc.clear();
    BoardSwitching::SendChangesToBoard();
    EXPECT_EQ(only(boards), c.expected) << "display type " << c.displayType;
    EXPECT_EQ(doc.wrote("text_team_home_event"), c.scoreboardFilled) << "display type " << c.displayType;
    EXPECT_FALSE(modMain::PendingChanges);
  }
}

TEST_F(SwitchingTest, APreviewOutlineMakesSendChangesRebuildTheBoard) {
  giveBuilder("BuildScoreboardPage", "<html><body>board</body></html>");
  // The flag turns one SendChangesToBoard into a full rebuild and is used up by it, so the second
  // call below builds no page.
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
  const QStringList boards = {"IAdScreen", "IChromaKey"};
  modMain::DisplayType = 1;
  modMain::BoardRestartPending = true;
  BoardSwitching::RestartBoard();
  EXPECT_EQ(only(boards), QStringList({"IAdScreen::StartBoard(*)"}));
  EXPECT_FALSE(modMain::BoardRestartPending);
  EXPECT_FALSE(frmBoard::isLoaded());  // restarting closes nothing and starts no scoreboard

  modMain::DisplayType = 2;
  fakes.log.clear();
  BoardSwitching::RestartBoard();
  EXPECT_EQ(only(boards), QStringList({"IChromaKey::StartBoard(*)"}));

  modMain::DisplayType = 0;
  // Moved before the reset, so the geometry check shows that the new scoreboard takes the current
  // board position.
  modMain::BoardLeft = 50;
  fakes.log.clear();
  frmBoardHTML::get();
  frmBoardGoal::get();
  BoardSwitching::ResetBoards();
  EXPECT_FALSE(frmBoardHTML::isLoaded());
  EXPECT_FALSE(frmBoardGoal::isLoaded());
  // Must come before get() below, which would load the window itself and hide a scoreboard that
  // was never started.
  ASSERT_TRUE(frmBoard::isLoaded());
  EXPECT_EQ(frmBoard::get().geometry().left(), 50);
  // The list was not cleared in this test, so one build in all also proves that the restarts for
  // types 1 and 2 built no scoreboard page.
  EXPECT_EQ(built.size(), 1);
}

}  // namespace
