/*
 * Drives the running program through its panels by calling the click handlers of its windows
 * directly. startProgram() has to succeed first, since the stops work on the main window and the
 * panels behind it. stops() pairs each name with a function that opens its panel; openStop() runs
 * one and then waits in settle() until the event queue is empty and the shown windows are drawn.
 * writeSampleMatch() stands apart from the walk and fills the database, the pictures and the
 * sponsor list with sample data.
 */
#include "tour/ProgramTour.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "adscreen/AdPanelPages.h"
#include "adscreen/AdScreen.h"
#include "adscreen/frmCPBoardAd.h"
#include "chromakey/ChromaKey.h"
#include "chromakey/frmCPBoardCK.h"
#include "design/Design.h"
#include "design/frmCPSettings.h"
#include "foundation/SponsorFile.h"
#include "foundation/modDatabase.h"
#include "foundation/frmSplash.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/modStartup.h"
#include "info/InfoSubsystem.h"
#include "info/frmCPInfo.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/events/EventsSubsystem.h"
#include "media/MediaInit.h"
#include "platform/database/Database.h"
#include "remote/Remote.h"
#include "remote/frmCP_S_Remote.h"
#include "stats/Stats.h"
#include "stats/frmCPStats.h"
#include "teams/TeamsSubsystem.h"
#include "teams/frmCP_I_Teams.h"

#include "Subsystems.h"
#include "support/WaitUntil.h"

namespace tour {

void registerSubsystems() { initSubsystems(); }

namespace {

// One pass of the event loop after the posted events (layouts, resizes, polish) and the deferred
// deletes have run; true when it found nothing left to do.
bool nothingQueued() {
  QCoreApplication::sendPostedEvents();
  // Objects given to deleteLater() are destroyed by asking for this event type by name; the
  // general flush above may leave them waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // processEvents() returns true when it handled something, so a busy pass gives false and
  // settle() tries again.
  return !QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
}

// Every window on the screen is mapped and drawn (an X server maps it some time after the show).
bool shownWindowsExposed() {
  // A widget without a native window yet counts as not drawn. With no window at all the answer is
  // true.
  for (QWidget* w : shownWindows())
    if (!w->windowHandle() || !w->windowHandle()->isExposed()) return false;
  return true;
}

}  // namespace

// The windows are looked at only after a pass that found the queue empty. The result is false when
// the time limit passes first, and callers have to check it.
bool settle() { return waitUntil([] { return nothingQueued() && shownWindowsExposed(); }, 10000); }

// Events are still handled during the wait, but the full time always passes, while settle()
// returns as soon as things are quiet.
void runFor(int ms) { QTest::qWait(ms); }

void openStop(const QString& name) {
  for (const Stop& stop : stops())
    if (stop.name == name) {
      stop.open();
      // The failure is recorded without ending the test, so the caller goes on with the panel as
      // it stands.
      if (!settle()) ADD_FAILURE() << "the stop " << name.toStdString() << " did not settle";
      return;
    }
  ADD_FAILURE() << "no stop " << name.toStdString();
}

bool startProgram() {
  registerSubsystems();
  // The subsystems are registered before this call; any result other than Started ends the attempt
  // before the splash is touched.
  if (modStartup::Main() != modStartup::StartResult::Started) return false;
  // The splash's fixed wait is skipped: its timer fires at once.
  frmSplash::get()->TimerFake_Timer();
  return settle() && MDIMain::isLoaded() && MDIMain::get()->isVisible();
}

QWidget* mainWindow() { return MDIMain::isLoaded() ? MDIMain::get() : nullptr; }

QList<QWidget*> shownWindows() {
  QList<QWidget*> out;
  // The main window is added whenever it is loaded, visible or not, so settle() waits for it to be
  // drawn as well. The loop below leaves it out to avoid listing it twice.
  if (QWidget* main = mainWindow()) out << main;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != mainWindow()) out << w;
  return out;
}

namespace {

MDIMain* main() { return MDIMain::get(); }
void tab(int index) { main()->zCommand_Click(index); }
// A button of the INFO hub, with the hub in front first.
void hub(int index) {
  tab(2);
  frmCPInfo::get()->zCmd_Click(index);
}
void statsPage(int index) {
  tab(3);
  frmCPStats::get()->zTab_Click(index);
}
// The panel is started before its pages are used, so the order of these three steps matters.
void adPage(int index) {
  tab(4);
  subsystem::get<IAdScreen>().StartPanel();  // as the fifth tab does on the ad-screen display type
  frmCPBoardAd::get()->pages->zTab_Click(index);
}
// No main tab is clicked here, unlike in the other helpers: the chroma key subsystem brings up its
// own panel.
void ckPage(int index) {
  subsystem::get<IChromaKey>().StartPanel();
  frmCPBoardCK::get()->zTab_Click(index);
}
void settings(int index) {
  tab(5);
  frmCPSettings::get()->zCmd_Click(index);
}

}  // namespace

// Building the list opens nothing; a panel is touched only when its open() runs. Each function
// starts from a main tab or starts its panel itself, so the stops do not depend on the order of
// the walk. The numbers are the indexes the click handlers take.
QList<Stop> stops() {
  return {
      {"match", [] { tab(0); }},
      {"media_player", [] { tab(1); }},
      {"info_hub", [] { tab(2); }},
      {"info_display", [] { hub(0); }},
      {"home_player_list", [] { hub(1); }},
      {"visitor_player_list", [] { hub(2); }},
      {"referee_list", [] { hub(3); }},
      {"goal", [] { hub(4); }},
      {"yellow_card", [] { hub(5); }},
      {"red_card", [] { hub(6); }},
      {"substitution", [] { hub(7); }},
      {"event_text", [] { hub(8); }},
      {"team_database", [] { hub(9); }},
      {"team_player_list", [] { hub(9); frmCP_I_Teams::get()->l_tab_com_Click(1); }},
      {"var", [] { hub(10); }},
      {"multiple_substitution", [] { hub(11); }},
      {"sponsor_list", [] { hub(12); }},
      {"picture_show", [] { tab(2); frmCPInfo::get()->zCmdAct_Click(5); }},
      {"stats_events", [] { statsPage(0); }},
      {"stats_match", [] { statsPage(1); }},
      {"stats_results", [] { statsPage(2); }},
      {"stats_table", [] { statsPage(3); }},
      {"ad_media_player", [] { adPage(0); }},
      {"ad_banner", [] { adPage(1); }},
      {"ad_chroma_key", [] { adPage(2); }},
      {"ad_screen_capture", [] { adPage(3); }},
      {"ck_events", [] { ckPage(0); }},
      {"ck_announcements", [] { ckPage(1); }},
      {"ck_capture", [] { ckPage(2); }},
      {"settings", [] { settings(1); }},
      {"board_design", [] { settings(2); }},
      {"ad_board_design", [] { settings(3); }},
      {"ck_board_design", [] { settings(4); }},
      {"language", [] { settings(5); }},
      {"remote_control", [] { settings(6); }},
      {"remote_internet", [] { settings(6); frmCP_S_Remote::get()->zTab_Click(1); }},
      {"remote_log", [] { settings(6); frmCP_S_Remote::get()->zTab_Click(2); }},
  };
}

namespace {

// A small picture: a coloured field with a lighter disc, enough to show where pictures go.
QString samplePicture(const QString& folder, const QString& name, QColor colour) {
  QImage image(160, 200, QImage::Format_RGB32);
  image.fill(colour);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour.lighter(160));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(80, 70), 40, 40);
  // The shape runs from y 120 to 210 on a picture 200 high, so its lower end is cut off by the
  // edge.
  p.drawRoundedRect(QRect(30, 120, 100, 90), 30, 30);
  // Painting has to be finished before the image is saved.
  p.end();
  const QString path = folder + "/pictures/" + name;
  QDir().mkpath(folder + "/pictures");
  image.save(path);
  return path;
}

}  // namespace

// The caller opens the database first and closes it afterwards; nothing here does either.
void writeSampleMatch(const QString& folder) {
  const QStringList home = {"Rios", "Adeyemi", "Kowalski", "Tanaka", "Moreau", "Silva", "Novak", "Haddad", "Ortega", "Lind", "Costa"};
  const QStringList guest = {"Berg", "Okafor", "Rossi", "Yilmaz", "Petrov", "Dubois", "Kim", "Nagy", "Santos", "Weber", "Ali"};
  QStringList rows;
  // One index serves both lists, so guest needs at least as many names as home.
  for (int i = 0; i < home.size(); ++i) {
    const QString h = samplePicture(folder, QString("h%1.png").arg(i + 1), QColor(40, 90, 170));
    const QString g = samplePicture(folder, QString("v%1.png").arg(i + 1), QColor(170, 50, 40));
    // The first arg() fills %1, the second fills %2 and both %3 in one go, so a percent sign in a
    // name or path is not taken for a place to fill. For i = 0 the home row is 'H', '1', 'Rios',
    // 'P' and the path of h1.png twice.
    rows << QString("('H','%1','%2','P','%3','%3')").arg(i + 1).arg(home[i], h)
         << QString("('V','%1','%2','P','%3','%3')").arg(i + 1).arg(guest[i], g);
  }
  rows << "('HB','12','Marin','S','','')" << "('HA','-','J. Ferreira','T','','')"
       << "('VB','13','Lopez','S','','')" << "('VA','-','A. Koenig','T','','')";
  // All 26 rows, 11 for each side and the 4 above, go in with a single statement.
  db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) VALUES " + rows.join(','));
  db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('M. Laurent'), ('P. Varga'), ('S. Demir'), ('E. Novak')");
  db::execute("INSERT INTO TBL_TEAM (team) VALUES ('Riverside FC'), ('Hill Town')");
  // The players name their team by the number 1, not by its text, so they belong to whichever team
  // has that id.
  db::execute("INSERT INTO TBL_PLAYER (id_team,bnum,nme,duty,imgpath,imgpath2) VALUES "
              "(1,'1','Rios','P','',''),(1,'4','Kowalski','P','',''),(1,'12','Marin','S','','')");
  QList<SponsorFile::Entry> sponsors;
  const QColor colours[3] = {QColor(230, 180, 20), QColor(20, 160, 120), QColor(120, 60, 180)};
  for (int i = 0; i < 3; ++i) {
    const QString p = samplePicture(folder, QString("sponsor%1.png").arg(i + 1), colours[i]);
    // The first sponsor gets "-1" and the other two "0"; each uses one picture for both paths.
    sponsors << SponsorFile::Entry{QString::number(i + 1), i == 0 ? "-1" : "0", p, p};
  }
  SponsorFile::Write(sponsors);
}

}  // namespace tour
