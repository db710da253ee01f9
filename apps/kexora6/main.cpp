// Kexora6: the stadium scoreboard program.
#include <QApplication>

#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "platform/EndSignals.h"
#include "platform/ProcessSetup.h"
#include "platform/web/WebGraphics.h"

#include "Subsystems.h"

int main(int argc, char** argv) {
  // A descriptor 0, 1 or 2 closed at start would be handed to the next file or socket opened.
  platform::keepStandardStreamsOpen();
  // Media players come and go (the ad screen's with each ad period): their threads' memory stays
  // within two arenas rather than piling up in dozens.
  platform::boundMemoryArenas();
  // Board windows sit at absolute desktop positions, which X11 allows; the user may choose another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // The board pages draw through the GPU, or through Qt Quick's software scene graph where the
  // only OpenGL is a software one (docs/architecture.md).
  platform::chooseWebGraphicsBeforeApp();
  platform::addWebEngineFlags();
  // Run as root, the web engine would end the program at its first page, without a word.
  platform::allowWebEngineAsRoot();
  QApplication app(argc, argv);
  platform::confirmWebGraphicsAfterApp();
  QApplication::setApplicationName(QStringLiteral("Kexora6"));
  // The program ends through ApplicationEnd or a fatal error, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  initSubsystems();

  // Shutdown, logout and Ctrl+C end the program as the close button's YES does: the match is
  // saved and the single-copy lock released. Before the start is done (a start-up message
  // waiting for its OK) they end the start, whatever the program was started with. A question
  // open at that moment is closed as cancelled first.
  platform::onEndSignals([](int) { MDIMain::EndSignal(); });
  if (modStartup::Main() != modStartup::StartResult::Started) return 1;
  return app.exec();
}
