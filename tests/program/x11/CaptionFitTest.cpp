// In every language each caption of every panel fits its control (grid heads included),
// measured with the control's own font on a real X display: the fonts an operator sees there are
// wider than the offscreen platform's, so a caption that fits offscreen may be cut on screen.
// And at the main window's start size every control of every panel can be seen and reached:
// none cut off by its window or panel, none over another (support/captions/Reach).
#include <QFile>
#include <QFontInfo>
#include <QLabel>

#include "controls/frmGuard.h"
#include "controls/frmSelectColor.h"
#include "controls/frmSelectFont.h"
#include "controls/zCommand.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "design/frmCPSettings.h"
#include "match/MDIMain.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "adscreen/AdPanelPages.h"
#include "adscreen/frmCPBoardAd.h"
#include "foundation/MatchState.h"
#include "media/PlaylistPanel.h"
#include "platform/FlatCheckBox.h"
#include "platform/Mirror.h"
#include "support/PlaylistFiles.h"
#include "support/captions/Captions.h"
#include "support/captions/Contrast.h"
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

  // One walk for the three checks: each caption fits, can be reached, and reads against its
  // background in this language (a longer text may stand on another face, a list opens with its
  // section rows pale).
  QStringList cut, faint;
  for (const tour::Stop& stop : tour::stops()) {
    stop.open();
    ASSERT_TRUE(tour::settle()) << stop.name.toStdString();
    for (QWidget* window : tour::shownWindows()) {
      for (const captions::Caption& c : captions::shown(window))
        if (!c.fits()) cut << QString("%1: %2 \"%3\" %4>%5").arg(stop.name, c.where, c.text).arg(c.need).arg(c.room);
      for (const QString& m : reach::problems(window)) cut << stop.name + ": " + m;
      for (const QString& m : contrast::problems(window)) faint << stop.name + ": " + m;
      // A column's head reads at its grid's size, or half a point smaller where its column is narrow:
      // the Russian "Длительность" of the playlists shrank to unreadable at the start size.
      for (FlexGrid* grid : window->findChildren<FlexGrid*>()) {
        if (!grid->isVisibleTo(window) || grid->FixedRows() < 1 || grid->Rows() < 1) continue;
        for (int c = 0; c < grid->Cols(); ++c) {
          const QString head = grid->TextMatrix(0, c);
          if (grid->isColumnHidden(c) || head.isEmpty()) continue;
          const double drawn = QFontInfo(grid->CaptionFont(0, c)).pointSizeF(), own = QFontInfo(grid->font()).pointSizeF();
          if (drawn < own - 0.51)
            cut << QString("%1: %2 head \"%3\" drawn at %4 pt, its grid's letters %5 pt").arg(stop.name, captions::where(grid), head).arg(drawn).arg(own);
        }
      }
    }
  }
  cut.removeDuplicates();
  EXPECT_TRUE(cut.isEmpty()) << lang.toStdString() << "\n" << cut.join("\n").toStdString();
  faint.removeDuplicates();
  EXPECT_TRUE(faint.isEmpty()) << lang.toStdString() << " reads below 4.5:1:\n" << faint.join("\n").toStdString();

  // The five left tabs end before the SETTINGS tab begins (where the code places them: a language
  // that reads right to left shows them mirrored).
  EXPECT_LT(platform::logicalGeometry(main->zCommand[4]).right(), platform::logicalX(main->zCommand[5]))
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
  for (int i = 1; i <= 6; ++i)
    EXPECT_LE(platform::logicalGeometry(settings->zCmd[i]).right(), platform::logicalX(settings->pWork[1])) << i;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest,
                         ::testing::Values("EN", "DE", "RU", "ES", "PT", "IT", "FR", "TR", "SA", "BE", "CN", "HU"));

// Every caption reads against what it stands on at 4.5:1 or more, as the window draws it on the X
// display (support/captions/Contrast), in the states the language walk above does not reach: the
// switches of both playlist panels on (each state has its own face), the player lists holding
// players (their section rows in full colour), the tabs marked, the dialogs.
TEST_F(ProgramTest, CaptionsReadAgainstTheirBackgrounds) {
  ASSERT_TRUE(xvfb::running()) << "the captions are read on an X display: Xvfb (scripts/install-deps.sh) did not start";
  // Lists with clips, so that the playlist tabs show their counts.
  for (const char* list : {"i_playlist_", "i_addlist_"})
    for (int n = 0; n < 3; ++n) {
      QFile file(path(QString("%1%2.txt").arg(list).arg(n)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(playlistFiles::listBytes(playlistFiles::line(1, path("kx_common/html/img/b.png"), "PNG", "5")));
    }
  ASSERT_TRUE(db::open(path("kx6.db")));
  tour::writeSampleMatch(folder());
  db::close();
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  QStringList faint;
  const auto read = [&](const QString& where) {
    for (QWidget* window : tour::shownWindows())
      for (const QString& m : contrast::problems(window)) faint << where + ": " + m;
  };
  for (const char* stop : {"home_player_list", "visitor_player_list", "team_player_list", "yellow_card", "red_card"}) {
    tour::openStop(stop);
    read(QString(stop) + " (a match with players)");
  }
  for (const char* stop : {"media_player", "ad_media_player"}) {
    tour::openStop(stop);
    const auto flip = [] {
      for (PlaylistPanel* panel : MDIMain::get()->findChildren<PlaylistPanel*>())
        for (int i = 0; i < 3; ++i) panel->zCmdExt_Click(i);
    };
    flip();
    ASSERT_TRUE(tour::settle());
    read(QString(stop) + " (switches on)");
    flip();
  }
  // The MATCH tab in its green of changes not sent, seen from another tab.
  MatchState::set(MatchState::HomeEvents, "12' Rios");
  tour::openStop("info_hub");
  read("info_hub (changes not sent)");
  // The source of the ad screen's media area in use, marked on its tab.
  for (int source : {2, 3}) {
    tour::openStop("ad_media_player");
    frmCPBoardAd::get()->pages->CheckCK[source]->setValue(1);
    ASSERT_TRUE(tour::settle());
    read(QString("ad_media_player (source %1)").arg(source));
    frmCPBoardAd::get()->pages->CheckCK[source]->setValue(0);
  }
  // The dialogs, shown as their callers show them (the picker finds its settings file).
  QFile picker(path("Colorpicker.ini"));
  ASSERT_TRUE(picker.open(QIODevice::WriteOnly));
  picker.write("255\r\n\"objOption0\"\r\n\"NumberOfPaths0\"\r\n");
  picker.close();
  frmGuard::get()->LoadFormDefaults();
  WinColor::apply(frmGuard::get()->lTitle, Palette::TabRed, Palette::White);
  frmGuard::get()->L->setText("Application will be closed !");
  for (QDialog* dialog : std::initializer_list<QDialog*>{frmSelectColor::get(), frmSelectFont::get(), frmGuard::get()}) {
    dialog->show();
    ASSERT_TRUE(tour::settle());
    for (const QString& m : contrast::problems(dialog)) faint << dialog->objectName() + ": " + m;
    dialog->hide();
  }
  frmSelectColor::unload();
  frmSelectFont::unload();
  frmGuard::unload();
  faint.removeDuplicates();
  EXPECT_TRUE(faint.isEmpty()) << faint.join("\n").toStdString();
}
