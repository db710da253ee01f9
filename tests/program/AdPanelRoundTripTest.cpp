// The ad panel after the board kind went away and came back (Ad -> CK -> Ad), with an ad
// playlist playing when it went and with none: the panel is as usable as before.
#include <QApplication>
#include <QTest>
#include <memory>

#include "adscreen/AdPanelPages.h"
#include "adscreen/AdPlaylists.h"
#include "adscreen/frmBoardAd.h"
#include "adscreen/frmCPBoardAd.h"
#include "controls/zCommand.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "support/PlaylistFiles.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

namespace {

class AdPanelRoundTripTest : public ProgramTest {};

// The board kind chosen last came on the stadium screen (or was refused): the kind before stays on
// air until then, and an idle event loop while the new page loads is no sign of it.
bool boardChosen() {
  const auto chosen = std::make_shared<bool>(false);
  frmCPBoard::get()->WhenBoardChosen([chosen](const QString&) { *chosen = true; });
  return waitUntil([chosen] { return *chosen; }, 60000);
}

TEST_F(AdPanelRoundTripTest, TheAdPanelWorksAfterTheBoardKindWentAwayAndBack) {
  const QString pic = testclips::picture("round_trip.png", Qt::darkCyan);
  writeBytes("i_addlist_0.txt", playlistFiles::listBytes(playlistFiles::line(1, pic, "PNG image", "30") +
                                                         playlistFiles::line(2, pic, "PNG image", "30")));
  startIn("EN");
  MDIMain* main = MDIMain::get();
  frmCPBoard* match = frmCPBoard::get();

  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "a list playing" : "no list playing");
    match->zBoard_Click(1);
    main->zCommand_Click(4);
    AdPlaylists* lists = frmCPBoardAd::get()->playlists;
    if (playing) {
      lists->zCmd_Click(0);
      ASSERT_TRUE(waitUntil([] { return modMain::AdMediaPlaying && frmBoardAd::isLoaded(); }));
      ASSERT_EQ(lists->zCmd[0]->Text(), "End Playlist");
    }
    main->zCommand_Click(0);
    match->zBoard_Click(2);
    main->zCommand_Click(0);
    ASSERT_TRUE(boardChosen());
    ASSERT_TRUE(tour::settle());
    // The ad screen is gone, and nothing of it plays on or comes back behind the chroma key.
    EXPECT_FALSE(modMain::AdPlaylistRunning);
    EXPECT_FALSE(modMain::AdMediaPlaying);
    EXPECT_FALSE(frmBoardAd::isLoaded());
    EXPECT_EQ(main->zCommand[4]->Text(), "CK");

    match->zBoard_Click(1);
    main->zCommand_Click(4);
    ASSERT_TRUE(boardChosen());
    ASSERT_TRUE(tour::settle());
    EXPECT_EQ(main->zCommand[4]->Text(), "Ad");
    EXPECT_EQ(lists->zCmd[0]->Text(), "Start Playlist");
    for (int i : {0, 1, 2, 3, 4}) EXPECT_TRUE(lists->zCmd[i]->isEnabled()) << "button " << i;
    EXPECT_TRUE(lists->zCommandClearAll->isVisible());
    // The operator picks row 2 and gets its Play button.
    const QRect row2 = lists->fgAds->visualRect(lists->fgAds->model()->index(2, 1));
    QTest::mouseClick(lists->fgAds->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(lists->fgAds->Row(), 2);
    EXPECT_TRUE(waitUntil([&] { return lists->zCmdPlay->isVisible(); }));
  }
}

}  // namespace
