// Kexora6: the stadium scoreboard program.
#include <QApplication>

#include "foundation/modStartup.h"
#include "match/MatchSubsystem.h"

int main(int argc, char** argv) {
  // Board windows sit at absolute desktop positions, which X11 allows; the user may choose another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kexora6"));
  // The program ends through ApplicationEnd or a fatal error, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  // Each subsystem provides what others call of it, those built on others after them.
  match::init();

  if (modStartup::Main() != modStartup::StartResult::Started) return 1;
  return app.exec();
}
