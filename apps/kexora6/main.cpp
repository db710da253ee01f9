// Kexora6: the stadium scoreboard program.
#include <QApplication>

#include "adscreen/AdScreen.h"
#include "chromakey/ChromaKey.h"
#include "design/Design.h"
#include "foundation/modDatabase.h"
#include "foundation/modStartup.h"
#include "info/InfoSubsystem.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/events/EventsSubsystem.h"
#include "media/MediaInit.h"
#include "platform/EndSignals.h"
#include "platform/ProcessSetup.h"
#include "platform/web/WebGraphics.h"
#include "remote/Remote.h"
#include "stats/Stats.h"
#include "teams/TeamsSubsystem.h"

int main(int argc, char** argv) {
  // A descriptor 0, 1 or 2 closed at start would be handed to the next file or socket opened.
  platform::keepStandardStreamsOpen();
  // Board windows sit at absolute desktop positions, which X11 allows; the user may choose another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // The board pages draw through the GPU, or through Qt Quick's software scene graph where the
  // only OpenGL is a software one (docs/architecture.md).
  platform::chooseWebGraphicsBeforeApp();
  QApplication app(argc, argv);
  platform::confirmWebGraphicsAfterApp();
  QApplication::setApplicationName(QStringLiteral("Kexora6"));
  // The program ends through ApplicationEnd or a fatal error, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  // Captions of the shared dialogs and playlist panels come from the language table.
  modDatabase::InstallLangSource();
  // Each subsystem provides what others call of it, those built on others after them.
  match::init();
  events::init();
  media::init();
  teams::init();
  info::init();
  stats::init();
  chromakey::init();
  remote::init();
  adscreen::init();
  design::init();

  // Shutdown, logout and Ctrl+C end the program as the close button's YES does: the match is
  // saved and the single-copy lock released. Before the start is done (a start-up message
  // waiting for its OK) they end the start, whatever the program was started with.
  platform::onEndSignals([](int) {
    if (modStartup::Started()) MDIMain::get()->ApplicationEnd();
    else modStartup::EndDuringStart();
  });
  if (modStartup::Main() != modStartup::StartResult::Started) return 1;
  return app.exec();
}
