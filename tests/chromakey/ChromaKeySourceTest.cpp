// The chroma-key panel's two sources: chroma key (the board shows its magenta for an outside
// keyer) and screen capture (the board keys its magenta out over the capture window beneath).
#include "ChromaKeyFixture.h"
#include "controls/zCommand.h"
#include "foundation/interfaces/IChromaKey.h"
#include "platform/FlatCheckBox.h"
#include "support/WaitUntil.h"

class ChromaKeySourceLiveTest : public ChromaKeyTest {
 protected:
  frmCPBoardCK* start() {
    subsystem::get<IChromaKey>().StartBoard("*");
    subsystem::get<IChromaKey>().StartPanel();
    return frmCPBoardCK::get();
  }
};

TEST_F(ChromaKeySourceLiveTest, WithoutSettingsTheChromaKeySourceIsChosenAndNoCaptureRuns) {
  frmCPBoardCK* p = start();
  EXPECT_EQ(p->CheckCK[0]->Value(), 1);
  EXPECT_EQ(p->CheckCK[1]->Value(), 0);
  EXPECT_EQ(p->zTab[1]->Color(), 65280);  // the tab of the source in green
  EXPECT_EQ(p->zTab[2]->Color(), 16777215);
  EXPECT_EQ(p->CheckCKAspect->Value(), 0);
  EXPECT_FALSE(frmBoardSC::isLoaded());
  EXPECT_FALSE(frmBoardCK::get().isKeyed());
}

TEST_F(ChromaKeySourceLiveTest, TickingScreenCaptureKeysTheBoardOverTheCaptureAndUntickingGoesBack) {
  frmCPBoardCK* p = start();
  p->CheckCK[1]->setValue(1);
  EXPECT_EQ(ini("BOARD_CK", "Use"), "1");
  EXPECT_EQ(p->CheckCK[0]->Value(), 0);
  EXPECT_EQ(p->zTab[2]->Color(), 65280);
  EXPECT_TRUE(frmBoardCK::get().isKeyed());
  ASSERT_TRUE(frmBoardSC::isLoaded());
  EXPECT_TRUE(frmBoardSC::get().TimerDetect.isActive());
  EXPECT_TRUE(frmBoardSC::get().isVisible());
  EXPECT_EQ(frmBoardSC::get().geometry(), QRect(900, 80, 800, 450));

  // Unticking it falls back to chroma key: the board starts again without keying, no capture.
  p->CheckCK[1]->setValue(0);
  EXPECT_EQ(p->CheckCK[0]->Value(), 1);
  EXPECT_EQ(ini("BOARD_CK", "Use"), "0");
  EXPECT_FALSE(frmBoardSC::isLoaded());
  ASSERT_TRUE(frmBoardCK::isLoaded());
  EXPECT_FALSE(frmBoardCK::get().isKeyed());
  EXPECT_TRUE(frmBoardCK::get().isVisible());

  // A click on the ticked chroma-key box leaves it ticked (and restarts the board).
  p->CheckCK[0]->setValue(0);
  EXPECT_EQ(p->CheckCK[0]->Value(), 1);
}

TEST_F(ChromaKeySourceLiveTest, AStoredScreenCaptureSourceStartsKeyedWithTheCaptureAndItsAspect) {
  writeIni("BOARD_CK", "Use", "1");
  writeIni("BOARD_CK", "SC_Aspect", "1");
  modMain::CaptureWidth = 400;
  modMain::CaptureHeight = 300;
  frmCPBoardCK* p = start();
  EXPECT_EQ(p->CheckCK[1]->Value(), 1);
  EXPECT_EQ(p->CheckCKAspect->Value(), 1);
  EXPECT_TRUE(frmBoardCK::get().isKeyed());
  ASSERT_TRUE(frmBoardSC::isLoaded());
  EXPECT_TRUE(frmBoardSC::get().TimerDetect.isActive());
  // 400 x 300 kept in shape over 800 x 450: the width fills, top and bottom are cut.
  EXPECT_EQ(frmBoardSC::get().pDisplay->geometry(), QRect(0, -75, 800, 600));
  // Leaving the chroma-key board takes the capture with it.
  frmBoardCK::unload();
  EXPECT_FALSE(frmBoardSC::isLoaded());
}

// The board rectangle changed in the settings while the capture runs: the board starts again at
// the new place, and the capture beneath goes with it, fitted to the new size as chosen.
TEST_F(ChromaKeySourceLiveTest, TheCaptureFollowsTheBoardToANewRectangle) {
  writeIni("BOARD_CK", "Use", "1");
  writeIni("BOARD_CK", "SC_Aspect", "1");
  modMain::CaptureWidth = 400;
  modMain::CaptureHeight = 300;
  start();
  ASSERT_TRUE(frmBoardSC::isLoaded());
  struct Case {
    QRect board, display;  // the fit: 400 x 300 kept in shape over the board
  };
  const QList<Case> cases = {{{200, 80, 800, 450}, {0, -75, 800, 600}}, {{0, 0, 640, 480}, {0, 0, 640, 480}},
                             {{50, 60, 320, 480}, {-160, 0, 640, 480}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board.x());
    modMain::BoardLeft = c.board.x();
    modMain::BoardTop = c.board.y();
    modMain::BoardWidth = c.board.width();
    modMain::BoardHeight = c.board.height();
    subsystem::get<IChromaKey>().StartBoard("*");
    EXPECT_EQ(frmBoardCK::get().geometry(), c.board);
    EXPECT_EQ(frmBoardSC::get().geometry(), c.board);
    EXPECT_EQ(frmBoardSC::get().pDisplay->geometry(), c.display);
    EXPECT_TRUE(frmBoardSC::get().TimerDetect.isActive());
  }
}
