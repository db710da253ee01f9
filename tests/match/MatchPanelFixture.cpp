#include "MatchPanelFixture.h"

#include <QCoreApplication>

#include "boards/windows/BoardServices.h"
#include "boards/windows/FormRegistry.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/frmGuard.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "platform/Clock.h"
#include "platform/Database.h"

namespace {

void resetMatchValues() {
  modMain::DisplayType = 0;
  modMain::SponsorType = 0;
  modMain::CurrentPeriod = 0;
  modMain::ChronoRunning = 0;
  modMain::ChronoStart = 0;
  modMain::AddedTimeShown = false;
  modMain::PendingChanges = false;
  modMain::PanelLoading = false;
  modMain::NonStopChronometer = 0;
  modMain::ShowCKMPShift = 0;
  modMain::BoardRestartPending = false;
  modMain::MediaPlaylistRunning = modMain::PicturePlaylistRunning = modMain::AdPlaylistRunning = false;
}

}  // namespace

void MatchPanelTest::SetUp() {
  ProgramFolderTest::SetUp();
  ASSERT_TRUE(db::open(path("kx6.db")));
  modSettings::LoadSettings();
  resetMatchValues();
  modMain::PeriodEnd = {0, 45, 90, 105, 120};
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = 320;
  modMain::BoardHeight = 180;
  FormRegistry::clear();
  MDIMain::Register();
  frmCPBoard::Register();
  BoardServices::resetServices();  // the program's own lookups and page builders
  BoardWindow::setDocumentOverride(&doc);
  modStartup::setEndHandler([this](int code) { ended.push_back(code); });
  MDIMain::get()->LoadFormDefaults();  // captions and their Tags, as the start sets them
}

void MatchPanelTest::TearDown() {
  frmCPBoard::unload();
  MDIMain::unload();
  frmBoard::unload();
  frmBoardHTML::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  BoardWindow::setDocumentOverride(nullptr);
  FormRegistry::clear();
  BoardServices::resetServices();
  MatchState::install(nullptr);
  modStartup::setEndHandler(nullptr);
  Clock::useRealTime();
  resetMatchValues();
  db::close();
  ProgramFolderTest::TearDown();
}

void MatchPanelTest::writeIni(const QString& file, const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n").replace("\n", "\r\n");
  QByteArray out("\xFF\xFE", 2);
  out.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  writeBytes(file, out);
}

void MatchPanelTest::fakeForm(const QString& name, const QStringList& members) {
  FormRegistry::Form form;
  for (const QString& m : members)
    form.members.insert(m, [this, name, m](const QString& arg) { log << QString("%1.%2(%3)").arg(name, m, arg); });
  form.unload = [this, name] { log << name + ".unload"; };
  FormRegistry::add(name, form);
}

frmCPBoard* MatchPanelTest::panel() { return frmCPBoard::get(); }

void MatchPanelTest::whileGuard(std::function<void()> step) {
  QTimer::singleShot(0, [step] {
    step();
    if (frmGuard::isLoaded() && frmGuard::get()->isVisible()) frmGuard::get()->done(QDialog::Rejected);
  });
}
