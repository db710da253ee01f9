// Kexora6: the stadium scoreboard program.
#include <QApplication>

#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "media/MediaInit.h"

int main(int argc, char** argv) {
  // Board windows sit at absolute desktop positions, which X11 allows; the user may choose another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kexora6"));
  // The program ends through ApplicationEnd or a fatal error, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  // Forms of the subsystems the start sequence reaches by name.
  MDIMain::Register();
  frmCPBoard::Register();
  media::init();

  if (modStartup::Main() != modStartup::StartResult::Started) return 1;
  return app.exec();
}
