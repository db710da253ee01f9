#include "MatchPanelFixture.h"

#include <QCoreApplication>

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/frmGuard.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/frmCPBoard.h"
#include "platform/Clock.h"
#include "platform/database/Database.h"

void MatchPanelTest::SetUp() {
  ProgramFolderTest::SetUp();
  ASSERT_TRUE(db::open(path("kx6.db")));
  modSettings::LoadSettings();
  // The match values start as the program starts them, whatever the shipped settings say.
  modMain::DisplayType = 0;
  modMain::SponsorType = 0;
  modMain::NonStopChronometer = 0;
  modMain::ShowCKMPShift = 0;
  modMain::PeriodEnd = {0, 45, 90, 105, 120};
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = 320;
  modMain::BoardHeight = 180;
  fakes.install();
  match::init();  // the real main window and match panel over the stand-ins
  BoardWindow::setDocumentOverride(&doc);
  modStartup::setEndHandler([this](int code) { ended.push_back(code); });
  MDIMain::get()->LoadFormDefaults();  // captions and their Tags, as the start sets them
  log.clear();
}

void MatchPanelTest::TearDown() {
  frmCPBoard::unload();
  MDIMain::unload();
  frmBoard::unload();
  frmBoardHTML::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  BoardWindow::setDocumentOverride(nullptr);
  subsystem::forgetAll();  // nothing may call the stand-ins once they are gone
  MatchState::install(nullptr);
  modStartup::setEndHandler(nullptr);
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

frmCPBoard* MatchPanelTest::panel() { return frmCPBoard::get(); }

void MatchPanelTest::whileGuard(std::function<void()> step) {
  QTimer::singleShot(0, [step] {
    step();
    if (frmGuard::isLoaded() && frmGuard::get()->isVisible()) frmGuard::get()->done(QDialog::Rejected);
  });
}
