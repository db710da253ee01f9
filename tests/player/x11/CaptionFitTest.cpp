// Every caption of the player's windows fits its control (grid heads included), measured with
// the control's own font on a real X display: the fonts an operator sees there are wider than
// the offscreen platform's, so a caption that fits offscreen may be cut on screen. And at the
// windows' start size every control can be seen and reached: none cut off, none over another.
#include <QApplication>

#include "PlayerFixture.h"
#include "support/captions/Captions.h"
#include "support/captions/Contrast.h"
#include "platform/FlatLabel.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "support/captions/Reach.h"
#include "support/x11/XvfbDisplay.h"

namespace {

class PlayerCaptionFitTest : public PlayerTest {};

// The first window on each of the four playlist pages and the settings page, with every other
// window the player shows by then.
TEST_F(PlayerCaptionFitTest, CaptionsFitTheirControls) {
  ASSERT_TRUE(xvfb::running()) << "the caption fit is measured on an X display: Xvfb (scripts/install-deps.sh) did not start";
  MDIMain* main = start();
  QStringList cut;
  for (int tab : {0, 1, 2, 3, MDIMain::SettingsButton, 0}) {
    main->zCommand_Click(tab);
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      for (const captions::Caption& c : captions::shown(window))
        if (!c.fits()) cut << QString("tab %1: %2 \"%3\" %4>%5").arg(tab).arg(c.where, c.text).arg(c.need).arg(c.room);
      for (const QString& m : reach::problems(window)) cut << QString("tab %1: %2").arg(tab).arg(m);
    }
  }
  cut.removeDuplicates();
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

// The reader sees the colours a window draws: white on the system's green reads 4.39:1, the
// switches' old dark green on grey 1.43:1, white on grey 10.4:1.
TEST(CaptionContrast, ReadsTheColoursAWindowDraws) {
  QWidget window;
  window.resize(300, 120);
  WinColor::fillBackground(&window, Palette::PanelGrey);
  zCommand* green = zCommand::place(&window, {10, 10, 120, 25}, 2263842);
  green->setText("MATCH");
  zCommand* dark = zCommand::place(&window, {10, 45, 120, 25}, Palette::PanelGrey);
  dark->setText("Loop");
  dark->setColor(26112);
  FlatLabel* label = new FlatLabel("Top", &window);
  label->setForeColor(Palette::White);
  label->setTransparent(true);
  label->setGeometry(10, 80, 120, 25);
  window.show();
  QCoreApplication::processEvents();
  QHash<QString, double> read;
  for (const contrast::Reading& r : contrast::readings(&window)) read[r.text] = r.ratio;
  EXPECT_NEAR(read.value("MATCH"), 4.39, 0.05);
  EXPECT_NEAR(read.value("Loop"), 1.43, 0.05);
  EXPECT_NEAR(read.value("Top"), 10.4, 0.1);
  EXPECT_EQ(contrast::problems(&window).size(), 2);
}

// Every caption of the player's windows reads against what it stands on at 4.5:1 or more, on each
// page, with the playlist switches off and on.
TEST_F(PlayerCaptionFitTest, CaptionsReadAgainstTheirBackgrounds) {
  ASSERT_TRUE(xvfb::running()) << "the captions are read on an X display: Xvfb (scripts/install-deps.sh) did not start";
  MDIMain* main = start();
  QStringList faint;
  const auto read = [&](const QString& where) {
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible())
        for (const QString& m : contrast::problems(window)) faint << where + ": " + m;
  };
  for (int tab : {0, 1, MDIMain::SettingsButton, 0}) {
    main->zCommand_Click(tab);
    read(QString("tab %1").arg(tab));
  }
  frmCPMediaPlayer* panel = frmCPMediaPlayer::get();
  for (int i = 0; i < 3; ++i) panel->zCmdExt_Click(i);
  read("switches on");
  main->zCommand_Click(MDIMain::DisplayButton);  // Hide Display, then Show Display in its red
  main->zCommand_Click(MDIMain::DisplayButton);
  read("display button");
  faint.removeDuplicates();
  EXPECT_TRUE(faint.isEmpty()) << faint.join("\n").toStdString();
}

// At the start size the playlist's type and status cells show their texts whole, the longest
// ones included (a page's type, a row that cannot be played, a clip playing on a hidden display).
TEST_F(PlayerCaptionFitTest, TypeAndStatusCellsShowWhole) {
  ASSERT_TRUE(xvfb::running()) << "the fit is measured on an X display: Xvfb (scripts/install-deps.sh) did not start";
  const QString page = testclips::page("long.html", "");
  const QString clip = testclips::file("long.mp4", "x");
  writeList(0, 0, line(1, page, "HTML document", "5") + line(2, clip, "MPEG-4 video", "") + line(3, clip, "MPEG-4 video", ""));
  start();
  frmCPMediaPlayer* p = panel();
  p->fgAds->setTextMatrix(2, 4, "cannot be played");
  p->fgAds->setTextMatrix(3, 4, "00:00 - Playing - Display Hidden");
  QCoreApplication::processEvents();
  QStringList cut;
  for (int r = 1; r < p->fgAds->Rows(); ++r)
    for (int c : {2, 4}) {
      const captions::Caption cell = captions::gridCell(p->fgAds, r, c);
      if (!cell.fits()) cut << QString("%1 \"%2\" %3>%4").arg(cell.where, cell.text).arg(cell.need).arg(cell.room);
    }
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

}  // namespace
