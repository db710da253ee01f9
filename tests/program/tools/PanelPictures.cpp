// Pictures of the main program's panels as the operator sees them, for a look by eye and for the
// README: starts the real program in a fresh copy of the built program folder with a sample
// match, visits every stop of the tour (or the ones named) and saves the main window of each as
// <folder>/<stop>.png.
//
//   panel_pictures <folder> [--lang DE] [--boards] [stop ...]
//
// With --boards it also copies what the crowd sees from the screen at the board rectangle: the
// scoreboard (scoreboard.png), a goal announcement (goal.png) and the ad screen with its banners and
// a playing ad playlist (ad_screen.png).
// That needs an X server (scripts/pictures.sh starts one); the offscreen platform has no screen
// to copy. KX_BUILD_BIN names the built program folder (default ../bin from the working folder).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

#include "adscreen/BannerListFile.h"
#include "adscreen/frmCPBoardAd.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoardGoal.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/frmCPBoard.h"
#include "media/PlaylistFile.h"
#include "platform/database/Database.h"
#include "platform/web/WebGraphics.h"
#include "support/ProgramFolderFixture.h"
#include "tour/ProgramTour.h"

namespace {

// A picture of the sample ads: a field of colour growing lighter, and a text.
QString adPicture(const QString& folder, const QString& name, QSize size, QColor colour, const QString& text) {
  QImage image(size, QImage::Format_RGB32);
  QLinearGradient fill(0, 0, size.width(), size.height());
  fill.setColorAt(0, colour.darker(140));
  fill.setColorAt(1, colour.lighter(130));
  QPainter p(&image);
  p.fillRect(image.rect(), fill);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::white);
  QFont font("DejaVu Sans", 10, QFont::Bold);
  font.setPixelSize(qMax(10, qMin(size.height() / 3, size.width() / qMax<int>(8, text.size()))));
  p.setFont(font);
  p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
  p.end();
  const QString path = folder + "/pictures/" + name;
  QDir().mkpath(folder + "/pictures");
  image.save(path);
  return path;
}

// What the ad screen shows besides its scoreboard: a picture in the first ad playlist and one in
// each banner list (the first picture of a banner list is in its strip from the start).
void writeSampleAds(const QString& home) {
  const QString media = adPicture(home, "matchday.png", QSize(1280, 720), QColor(20, 90, 60), "NEXT HOME MATCH\nSATURDAY 18:00");
  const QString banner1 = adPicture(home, "banner1.png", QSize(1600, 120), QColor(200, 120, 20), "NORTHWIND ENERGY");
  const QString banner2 = adPicture(home, "banner2.png", QSize(240, 500), QColor(40, 70, 160), "HARBOUR BANK");
  const auto row = [](const QString& path, const QString& seconds) {
    return QStringList{"1", QFileInfo(path).fileName(), "PNG", seconds, "", "", "", path, "", ""};
  };
  PlaylistFile::Save(PlaylistFile::Path("i_addlist_", 0), {row(media, "10")});  // the first ad playlist
  BannerListFile::Save(0, {row(banner1, "10")});
  BannerListFile::Save(1, {row(banner2, "10")});
  modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD_AD", {{"BannerPath_1", banner1}, {"BannerPath_2", banner2}});
}

// The board rectangle as the screen shows it now.
void saveBoard(const QString& file) {
  tour::runFor(3000);
  QScreen* screen = QGuiApplication::primaryScreen();
  screen->grabWindow(0, int(modMain::BoardLeft), int(modMain::BoardTop), int(modMain::BoardWidth), int(modMain::BoardHeight))
      .save(file);
  std::printf("%s\n", qPrintable(file));
}

void pictureBoards(const QString& home, const QString& out) {
  tour::stops().first().open();  // the match panel, the scoreboard behind it
  MatchState::set(MatchState::HomeName, "RIVERSIDE");
  MatchState::set(MatchState::GuestName, "HILL TOWN");
  MatchState::set(MatchState::HomeScore, "2");
  MatchState::set(MatchState::GuestScore, "1");
  BoardSwitching::SendChangesToBoard();
  saveBoard(out + "/scoreboard.png");
  frmBoardGoal::get().StartForm("H", "9", "Ortega", home + "/pictures/h9.png", "67'", false, "", "*", true, true);
  saveBoard(out + "/goal.png");
  BoardSwitching::CloseOverlayBoards(QString());
  frmCPBoard::get()->zBoard_Click(1);  // the ad screen, its banners and its first playlist
  frmCPBoardAd::get()->PlayListStart(0);
  saveBoard(out + "/ad_screen.png");
}

}  // namespace

int main(int argc, char** argv) {
  platform::chooseWebGraphicsBeforeApp();
  QApplication app(argc, argv);
  platform::confirmWebGraphicsAfterApp();
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: panel_pictures <folder> [--lang XX] [stop ...]\n");
    return 2;
  }
  const QString out = QDir(args.takeFirst()).absolutePath();
  QString lang = "EN";
  if (args.size() >= 2 && args[0] == "--lang") {
    lang = args[1].toUpper();
    args = args.mid(2);
  }
  const bool boards = args.removeAll("--boards") > 0;
  QDir().mkpath(out);

  QTemporaryDir home;
  copyBuiltProgramFolder(home.path());
  qputenv("KEXORA_HOME", home.path().toUtf8());
  // The language and the sample match go into the database before the program reads it.
  if (!db::open(home.path() + "/kx6.db")) return 1;
  if (lang != "EN" && !db::execute("UPDATE TBL_LANG SET DATA=" + lang)) {
    std::fprintf(stderr, "no language column %s\n", qPrintable(lang));
    return 2;
  }
  tour::writeSampleMatch(home.path());
  db::close();
  writeSampleAds(home.path());

  if (!tour::startProgram()) {
    std::fprintf(stderr, "the program did not start\n");
    return 1;
  }
  QWidget* window = tour::mainWindow();
  for (const tour::Stop& stop : tour::stops()) {
    if (!args.isEmpty() && !args.contains(stop.name)) continue;
    stop.open();
    tour::runFor(400);
    const QString file = out + "/" + stop.name + ".png";
    window->grab().save(file);
    std::printf("%s\n", qPrintable(file));
  }
  if (boards) pictureBoards(home.path(), out);
  std::fflush(stdout);
  // The program's own end would save the match into the temporary folder; nothing is kept.
  std::_Exit(0);
}
