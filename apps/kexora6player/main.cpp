// Kexora6Player: the stand-alone media player. It opens no database: its settings and
// playlists are the kxplayer_*.ini and i_mp_playlist_*.txt files of its program folder.
#include <QApplication>

#include "platform/EndSignals.h"
#include "platform/ProcessSetup.h"
#include "platform/web/WebViewEnd.h"
#include "player/MDIMain.h"
#include "player/modCore.h"

int main(int argc, char** argv) {
  // A descriptor 0, 1 or 2 closed at start would be handed to the next file or socket opened.
  platform::keepStandardStreamsOpen();
  // Media players come and go: their threads' memory stays within two arenas rather than piling
  // up in dozens.
  platform::boundMemoryArenas();
  player::modCore::BeforeApplication();
  QApplication app(argc, argv);
  player::modCore::AfterApplication();
  QApplication::setApplicationName(QStringLiteral("Kexora6Player"));
  // The program ends through ApplicationEnd or a fatal error, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  player::modCore::init();
  if (!player::modCore::Main()) return 1;  // the program folder cannot be made: said already
  // Shutdown, logout and Ctrl+C end the player as the close button's YES does.
  platform::onEndSignals([](int) { player::MDIMain::EndSignal(); });
  const int code = app.exec();
  player::modCore::Shutdown();
  // The forms' web views, ended with them after the event loop, go while the application stands.
  platform::endHeldWebViews();
  return code;
}
