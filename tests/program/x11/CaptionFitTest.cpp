// In every language each caption of every panel fits its control (grid heads included),
// measured with the control's own font on a real X display: the fonts an operator sees there are
// wider than the offscreen platform's, so a caption that fits offscreen may be cut on screen.
// And at the main window's start size every control of every panel can be seen and reached:
// none cut off by its window or panel, none over another (support/captions/Reach).
#include "controls/zCommand.h"
#include "design/frmCPSettings.h"
#include "match/MDIMain.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "support/captions/Captions.h"
#include "support/captions/Reach.h"
#include "support/x11/XvfbDisplay.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

class CaptionFitTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptionFitTest, CaptionsFitTheirControls) {
  const QString lang = GetParam();
  ASSERT_TRUE(xvfb::running()) << "the caption fit is measured on an X display: Xvfb (scripts/install-deps.sh) did not start";
  ASSERT_NO_FATAL_FAILURE(startIn(lang));
  MDIMain* main = MDIMain::get();

  QStringList cut;
  for (const tour::Stop& stop : tour::stops()) {
    stop.open();
    ASSERT_TRUE(tour::settle()) << stop.name.toStdString();
    for (QWidget* window : tour::shownWindows())
      for (const captions::Caption& c : captions::shown(window))
        if (!c.fits()) cut << QString("%1: %2 \"%3\" %4>%5").arg(stop.name, c.where, c.text).arg(c.need).arg(c.room);
    for (QWidget* window : tour::shownWindows())
      for (const QString& m : reach::problems(window)) cut << stop.name + ": " + m;
  }
  cut.removeDuplicates();
  EXPECT_TRUE(cut.isEmpty()) << lang.toStdString() << "\n" << cut.join("\n").toStdString();

  // The five left tabs end before the SETTINGS tab begins.
  EXPECT_LT(main->zCommand[4]->geometry().right(), main->zCommand[5]->x())
      << main->zCommand[4]->Text().toStdString() << " / " << main->zCommand[5]->Text().toStdString();
  for (::zCommand* t : main->zCommand) EXPECT_NE(t->Text(), QString()) << "empty tab caption";
  // The row captions of the display properties fit their column, and the settings buttons stay
  // left of the page they open.
  main->zCommand_Click(5);
  frmCPSettings* settings = frmCPSettings::get();
  settings->zCmd_Click(1);
  const QFontMetrics grid(settings->fgProp->font());
  for (int r = 0; r < frmCPSettings::kPropRows; ++r)
    EXPECT_LE(grid.horizontalAdvance(settings->fgProp->TextMatrix(r, 0)) + 6, settings->fgProp->columnWidth(0))
        << settings->fgProp->TextMatrix(r, 0).toStdString();
  for (int i = 1; i <= 6; ++i) EXPECT_LE(settings->zCmd[i]->geometry().right(), settings->pWork[1]->x()) << i;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest,
                         ::testing::Values("EN", "DE", "RU", "ES", "PT", "IT", "FR", "TR", "SA", "BE", "CN", "HU"));
