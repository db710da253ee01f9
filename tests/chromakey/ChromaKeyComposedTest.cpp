// The whole chroma-key board with screen capture on a real X server without a compositing
// manager: a window with a known picture is captured beneath the keyed board, and the stadium
// screen (read back from the X server) shows that picture through the magenta with the
// scoreboard on top.
#include "ChromaKeyFixture.h"
#include "foundation/interfaces/IChromaKey.h"
#include "platform/capture/ScreenCapture.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

using x11test::PatternWindow;


class ChromaKeyComposedX11Test : public ChromaKeyTest {};

TEST_F(ChromaKeyComposedX11Test, TheCapturedWindowShowsThroughTheMagentaWithTheScoreboardOnTop) {
  KX_REQUIRE_X11();
  PatternWindow source(QRect(100, 600, 400, 300));  // clear of the panel, top left
  ASSERT_TRUE(x11test::showAndWaitDrawn(source));
  writeIni("BOARD_CK", "Use", "1");
  writeIni("BOARD_CK", "SC_Aspect", "0");
  modMain::CaptureLeft = 100;
  modMain::CaptureTop = 600;
  modMain::CaptureWidth = 400;
  modMain::CaptureHeight = 300;

  subsystem::get<IChromaKey>().StartBoard("*");
  ASSERT_TRUE(frmBoardCK::get().wb->waitForLoaded());
  subsystem::get<IChromaKey>().StartPanel();
  ASSERT_TRUE(frmBoardSC::isLoaded());

  const QRect board(900, 80, 800, 450);
  QImage screen, shown;
  // What the stadium sees, against what the board draws: where the board's pages draw (not
  // magenta) the screen shows the board, everywhere else the capture beneath it.
  auto agreement = [&](int* boardPixels) {
    int same = 0, total = 0;
    for (int y = 0; y < board.height(); y += 2)
      for (int x = 0; x < board.width(); x += 2) {
        const QColor drawn = shown.pixelColor(x, y);
        if (drawn == QColor(255, 0, 255)) continue;
        ++total;
        if (x11test::near(drawn, screen.pixelColor(x, y), 24)) ++same;
      }
    if (boardPixels) *boardPixels = total;
    return total > 0 && same * 100 >= total * 95;
  };
  // No magenta is left on the stadium screen. (The key follows the pages ten times a second: while
  // the page settles after loading, an edge that moved can show for one such step.)
  auto magentaPixels = [&] {
    int magenta = 0;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        if (screen.pixelColor(x, y) == QColor(255, 0, 255)) ++magenta;
    return magenta;
  };
  // The capture is stretched over the board (400 x 300 onto 800 x 450): below the scoreboard the
  // quadrants of the source window show through, blue at the lower left, yellow at the lower right.
  const bool composed = waitUntil(
      [&] {
        screen = platform::ScreenCapture::grabDesktop(board);
        shown = frmBoardCK::get().grab().toImage();
        return x11test::near(screen.pixelColor(100, 400), PatternWindow::quadrantColour(2), 24) &&
               x11test::near(screen.pixelColor(700, 400), PatternWindow::quadrantColour(3), 24) &&
               x11test::near(screen.pixelColor(700, 150), PatternWindow::quadrantColour(1), 24) && agreement(nullptr) &&
               magentaPixels() == 0;
      },
      20000);
  // The stadium screen as a picture, to look at: kept when the composition failed or when
  // KX_PAGE_SHOTS names a folder for screenshots.
  const QString shots = qEnvironmentVariable("KX_PAGE_SHOTS");
  const QString shot = (shots.isEmpty() ? QDir::tempPath() : shots) + "/kexora6-ck-composed.png";
  if (!composed || !shots.isEmpty()) screen.save(shot);
  ASSERT_TRUE(composed) << "see " << shot.toStdString();
  int boardPixels = 0;
  EXPECT_TRUE(agreement(&boardPixels));
  EXPECT_GT(boardPixels, 500) << "the scoreboard is drawn";
  EXPECT_EQ(magentaPixels(), 0);
}
