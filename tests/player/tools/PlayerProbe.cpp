// The player as the program starts it, on a real X display, driven through stdin for the
// placement test: "click <n>" clicks button n of the main window's strip, then the probe
// prints the output window's X window id ("OK <id>"). Not a test by itself.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "controls/zCommand.h"
#include "player/MDIMain.h"
#include "player/frmBoardMedia.h"
#include "player/modCore.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  player::modCore::init();
  player::modCore::Main();
  auto report = [](const char* word) {
    std::printf("%s %llu\n", word, static_cast<unsigned long long>(player::frmBoardMedia::get()->winId()));
    std::fflush(stdout);
  };
  // Ready once the splash has opened the main window.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!player::MDIMain::isLoaded() || !player::MDIMain::get()->isVisible()) return;
    poll.stop();
    report("READY");
  });
  poll.start(50);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin)) {
      input.setEnabled(false);
      player::modCore::EndProgram(0);
      return;
    }
    int n = -1;
    if (std::sscanf(line, "click %d", &n) == 1) player::MDIMain::get()->zCommand_Click(n);
    QTimer::singleShot(300, [&] { report("OK"); });
  });
  const int code = app.exec();
  player::modCore::Shutdown();
  return code;
}
