// The player as the program starts it, on a real X display, driven through stdin. Not a test by
// itself.
// - "click <n>" clicks button n of the main window's strip, then the probe prints the output
//   window's X window id ("OK <id>").
// - "start" and "end" are the playlist panel's Start Playlist and End Playlist ("OK <id>").
// While a list runs, the probe prints "ROW <n>" when row n becomes the playing row and
// "PLAYING <n>" once the status column of that row reads it playing.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "controls/zCommand.h"
#include "foundation/modMain.h"
#include "player/MDIMain.h"
#include "player/frmBoardMedia.h"
#include "player/frmCPMediaPlayer.h"
#include "player/modCore.h"

int main(int argc, char** argv) {
  player::modCore::BeforeApplication();
  QApplication app(argc, argv);
  player::modCore::AfterApplication();
  QApplication::setQuitOnLastWindowClosed(false);
  player::modCore::init();
  player::modCore::Main();
  const auto say = [](const char* word, unsigned long long value) {
    std::printf("%s %llu\n", word, value);
    std::fflush(stdout);
  };
  auto report = [&](const char* word) { say(word, player::frmBoardMedia::get()->winId()); };
  // Ready once the splash has opened the main window.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!player::MDIMain::isLoaded() || !player::MDIMain::get()->isVisible()) return;
    poll.stop();
    report("READY");
  });
  poll.start(50);
  // The rows of a running list, read back from the panel's grid as the operator sees them.
  int row = 0;
  bool playing = false;
  QTimer rows;
  QObject::connect(&rows, &QTimer::timeout, [&] {
    if (!modMain::MediaPlaylistRunning || !player::frmCPMediaPlayer::isLoaded()) {
      row = 0;  // the next start's first row is told again
      return;
    }
    player::frmCPMediaPlayer* panel = player::frmCPMediaPlayer::get();
    if (panel->PlayingRow != row) {
      row = panel->PlayingRow;
      playing = false;
      say("ROW", row);
    }
    if (!playing && row >= 1 && row < panel->fgAds->Rows() &&
        panel->fgAds->TextMatrix(row, PlaylistPanel::ColStatus).contains(QLatin1String("Playing"))) {
      playing = true;
      say("PLAYING", row);
    }
  });
  rows.start(20);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin)) {
      input.setEnabled(false);
      player::modCore::EndProgram(0);
      return;
    }
    int n = -1;
    const QByteArray command = QByteArray(line).trimmed();
    if (std::sscanf(line, "click %d", &n) == 1) player::MDIMain::get()->zCommand_Click(n);
    else if (command == "start") player::frmCPMediaPlayer::get()->PlayListStart();
    else if (command == "end") player::frmCPMediaPlayer::get()->PlayListEnd();
    QTimer::singleShot(300, [&] { report("OK"); });
  });
  const int code = app.exec();
  player::modCore::Shutdown();
  return code;
}
