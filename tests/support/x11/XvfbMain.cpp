// Entry point of the test executables that need a real X display (screen capture, window
// picking, the capture-rectangle overlay): the executable starts its own Xvfb on a free display
// number, with a deadline, and runs Qt on it through xcb. Without Xvfb (or when it does not come
// up in time) the tests run on the offscreen platform and the X11 cases skip themselves.
//
// KX_XVFB_SCREEN chooses the screen size ("1920x1080" by default, or the target's
// KX_XVFB_DEFAULT_SCREEN).
#include <QApplication>
#include <gtest/gtest.h>

#ifndef KX_XVFB_DEFAULT_SCREEN
#define KX_XVFB_DEFAULT_SCREEN "1920x1080"
#endif

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/ProcessSetup.h"
#include "support/ProgramFolderFixture.h"
#ifdef KX_WEB_GRAPHICS_AS_PROGRAMS
#include "platform/web/WebGraphics.h"
#endif
#include "support/x11/XvfbDisplay.h"

namespace {

pid_t server = 0;

// Whether the process ends within the time given (false also when its end cannot be watched).
bool endsWithin(pid_t pid, int timeoutMs) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  const bool ended = poll(&p, 1, timeoutMs) > 0;
  close(fd);
  return ended;
}

void stopServer() {
  if (server <= 0) return;
  kill(server, SIGTERM);
  // Xvfb ends on SIGTERM; it gets 5 s before it is killed.
  if (!endsWithin(server, 5000)) kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  server = 0;
}

// Starts Xvfb and returns its display (":N"), or "" when it could not be started in time.
std::string startServer() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset"};
  // A server as Xorg comes unconfigured: no backing store (an entry of its own asks for it).
  if (const char* store = std::getenv("KX_XVFB_BACKING_STORE"); store && std::strcmp(store, "off") == 0) args.push_back("-bs");
  const char* size = std::getenv("KX_XVFB_SCREEN");
  args.insert(args.end(), {"-screen", "0", std::string(size && *size ? size : KX_XVFB_DEFAULT_SCREEN) + "x24"});
  server = fork();
  if (server < 0) return {};
  if (server == 0) {
    close(fds[0]);
    // The server ends with the test executable, also when that dies without stopping it, and
    // holds none of its output: a runner waiting for the output's end would wait for ever.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  close(fds[1]);
  // The server writes its display number when it is ready: wait for it, 15 s at most.
  std::string number;
  char c;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    stopServer();
    return {};
  }
  return ":" + number;
}

}  // namespace

namespace xvfb {
bool running() { return server > 0; }
}  // namespace xvfb

int main(int argc, char** argv) {
  // Only the list of cases (the entries' check reads every program's): no X server to start.
  if (listsCasesOnly(argc, argv)) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  const std::string display = startServer();
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  int rc = 0;
  {
#ifdef KX_WEB_GRAPHICS_AS_PROGRAMS
    // Pages drawn the way both programs draw them (platform/web/WebGraphics).
    platform::chooseWebGraphicsBeforeApp();
#endif
    platform::addWebEngineFlags();
    useBuiltFontconfig();
    QApplication app(argc, argv);
#ifdef KX_WEB_GRAPHICS_AS_PROGRAMS
    platform::confirmWebGraphicsAfterApp();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    rc = RUN_ALL_TESTS();
  }
  stopServer();
  return rc;
}
