/*
 * Gives the board tests fixed conditions: a small window rectangle, settings and [BOARD] values
 * read from hashes the test fills, and builders that log each call. Setup runs the program-folder
 * fixture first and then puts its own lookups over the services; teardown undoes this in reverse,
 * so no window outlives its test.
 */
#include "BoardTestSupport.h"

#include <QCoreApplication>
#include <QDir>

#include "boards/pages/PageInputs.h"

#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

void unloadAllBoardWindows() {
  frmBoard::unload();
  frmBoardHTML::unload();
  // Deferred deletions wait in the queue until they are delivered, so they are carried out here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString screenshotPath(const QString& fileName) {
  const QString folder = QDir::tempPath() + "/kexora6-board-shots";
  QDir().mkpath(folder);
  return folder + "/" + fileName;
}

QString waitForSlot(platform::WebBrowser* wb, const QString& name, const QString& expected) {
  QString value;
  // Each reading is kept, so after a timeout the caller gets the last text seen.
  waitUntil([&] { return (value = wb->innerHTMLByName(name)) == expected; });
  return value;
}

void BoardTest::SetUp() {
  ProgramFolderTest::SetUp();  // program context, match record and services at their start
  modMain::BoardLeft = 10;
  modMain::BoardTop = 20;
  modMain::BoardWidth = 320;
  modMain::BoardHeight = 180;
  auto& s = BoardServices::services();
  s.setting = [this](const QString& handle) { return settings.value(handle); };
  // The hash is read at call time, so a test may still change values after setup.
  s.readOpenIni = [this](const QString& section, const QString& key) {
    return section == "BOARD" ? boardIni.value(key) : QString();
  };
}

void BoardTest::TearDown() {
  BoardWindow::setDocumentOverride(nullptr);
  unloadAllBoardWindows();
  ProgramFolderTest::TearDown();
}

void BoardTest::giveBuilder(const QString& name, const QString& html) {
  BoardServices::services().builders[name] = [this, name, html](const BoardServices::PageRequest& r) {
    // The four strings go in with one arg call, so a percent sign in a path is never taken for a
    // place marker.
    built << QString("%1 %2 %3|%4|%5|%6").arg(name).arg(r.boardId).arg(r.backPath, r.layerPath, r.horV, r.sDOM);
    return html;
  };
}
