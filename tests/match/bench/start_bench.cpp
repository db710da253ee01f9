// Start-up benchmark: runs the program's real start in the program folder named by KEXORA_HOME
// and exits when the splash is shown ("splash"), or when the main window is shown ("main"; the
// splash's fixed two-second wait is skipped by firing its timer at once), or shows one bare
// window and exits ("bare", the yardstick of Qt's own start). Time it from outside.
#include <QApplication>
#include <QWidget>
#include <cstring>

#include "foundation/frmSplash.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "platform/web/WebGraphics.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "main";
  // The program's own choice of how web views draw (the bare window makes none of it).
  if (std::strcmp(mode, "bare") != 0) platform::chooseWebGraphicsBeforeApp();
  QApplication app(argc, argv);
  platform::confirmWebGraphicsAfterApp();
  if (std::strcmp(mode, "bare") == 0) {
    QWidget w;
    w.show();
    QApplication::processEvents();
    return 0;
  }
  QApplication::setQuitOnLastWindowClosed(false);
  match::init();
  if (modStartup::Main() != modStartup::StartResult::Started) return 1;
  if (std::strcmp(mode, "splash") == 0) return frmSplash::get()->isVisible() ? 0 : 2;
  frmSplash::get()->TimerFake_Timer();
  QApplication::processEvents();
  return MDIMain::get()->isVisible() ? 0 : 3;
}
