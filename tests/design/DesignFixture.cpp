/*
 * Prepares the state the design tests share, with the database open before settings load and board
 * output diverted into the fixture's document. Teardown unloads the windows before removing that
 * diversion and closing the database. The helpers write INI files and read stored values back.
 */
#include "DesignFixture.h"

#include <QCoreApplication>

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "design/Design.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Design.h"
#include "design/frmCP_S_DesignRecord.h"
#include "design/frmCP_S_Lang.h"
#include "match/MatchSubsystem.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"

void DesignTest::SetUp() {
  ProgramFolderTest::SetUp();
  // A failure here returns from this function only, so a derived SetUp that called it still
  // continues.
  ASSERT_TRUE(db::open(path("kx6.db")));
  modSettings::LoadSettings();
  modMain::DisplayType = 0;
  match::init();
  design::init();
  BoardServices::resetServices();
  BoardWindow::setDocumentOverride(&doc);
  MDIMain::get()->resize(1280, 760);
}

void DesignTest::TearDown() {
  frmCP_S_DesignRecord::unload();
  frmCP_S_Design::unload();
  frmCP_S_Lang::unload();
  frmCPSettings::unload();
  frmBoard::unload();
  MDIMain::unload();
  // Deletions queued with deleteLater wait for an event loop, so they are delivered here while the
  // document and database still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  BoardWindow::setDocumentOverride(nullptr);
  BoardServices::resetServices();
  frmCPSettings::setShellOpener(nullptr);
  db::close();
  ProgramFolderTest::TearDown();
}

void DesignTest::writeIni(const QString& file, const QString& text) {
  QString t = text;
  // Reducing to LF first keeps an existing CRLF from becoming CR CR LF.
  t.replace("\r\n", "\n").replace("\n", "\r\n");
  QByteArray out("\xFF\xFE", 2);
  // Each UTF-16 unit takes two bytes, so three units append six.
  out.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  writeBytes(file, out);
}

QString DesignTest::settingsRow(const QString& handle) const {
  return modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE=" + db::sqlText(handle));
}

QString DesignTest::iniValue(const QString& key) const {
  return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", key);
}

QString firstText(const QString& sql) {
  db::Recordset rs;
  // A failed query and an empty result both give an empty string.
  if (!rs.open(sql) || rs.eof()) return {};
  return rs.text(rs.columnName(0));
}
