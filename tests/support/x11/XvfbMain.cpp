// Entry point of the test executables that need a real X display (screen capture, window
// picking, the capture-rectangle overlay): the executable starts its own Xvfb on a free display
// number, with a deadline, and runs Qt on it through xcb. Without Xvfb (or when it does not come
// up in time) the tests run on the offscreen platform and the X11 cases skip themselves.
//
// KX_XVFB_SCREEN chooses the screen size ("1920x1080" by default, or the target's
// KX_XVFB_DEFAULT_SCREEN).
//
// KX_X_MONITORS (or the target's KX_X_DEFAULT_MONITORS), "1920x1080,1920x1080" for instance, asks
// for monitors side by side on one X screen, as a PC with the stadium output beside the operator's
// monitor has them: Xvfb has one monitor whatever it is told, so the server is then Xorg with its
// dummy video driver (Debian's xserver-xorg-video-dummy, installed by scripts/install-deps.sh), its
// outputs set by xrandr, the first the primary one.
#include <QApplication>
#include <gtest/gtest.h>

#ifndef KX_XVFB_DEFAULT_SCREEN
#define KX_XVFB_DEFAULT_SCREEN "1920x1080"
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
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
#include "support/CrashStacks.h"

namespace {

pid_t server = 0;
std::string serverFolder;  // Xorg's configuration and log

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
  if (!serverFolder.empty()) std::filesystem::remove_all(serverFolder);
  serverFolder.clear();
}

// In a child just forked: runs the program with its input and output on /dev/null (a runner
// waiting for the output's end would wait for a server that holds it).
[[noreturn]] void execQuietly(std::vector<std::string>& args) {
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Runs a program to its end (10 s at most); true when it ended with 0.
bool runToEnd(std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) execQuietly(args);
  if (!endsWithin(pid, 10000)) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Monitor {
  int width = 0, height = 0;
};

std::vector<Monitor> monitorsAsked(const char* text) {
  std::vector<Monitor> monitors;
  std::stringstream list(text);
  std::string one;
  while (std::getline(list, one, ',')) {
    Monitor m;
    if (std::sscanf(one.c_str(), "%dx%d", &m.width, &m.height) == 2 && m.width > 0 && m.height > 0) monitors.push_back(m);
  }
  return monitors;
}

std::string modeName(const Monitor& m) { return "kx" + std::to_string(m.width) + "x" + std::to_string(m.height); }

// Xorg's configuration: the dummy driver, one mode per monitor size (only their sizes matter to it),
// a screen as wide as the monitors side by side; no input devices.
bool writeXorgConfig(const std::vector<Monitor>& monitors, const std::string& path) {
  int width = 0, height = 0;
  std::map<std::string, Monitor> modes;
  for (const Monitor& m : monitors) {
    width += m.width;
    height = std::max(height, m.height);
    modes[modeName(m)] = m;
  }
  std::ofstream conf(path);
  conf << "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n  Option \"AutoEnableDevices\" \"false\"\n"
          "  Option \"DontVTSwitch\" \"true\"\nEndSection\n"
          "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam 512000\nEndSection\n"
          "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 1.0-2000.0\n  VertRefresh 1.0-500.0\n";
  for (const auto& [name, m] : modes)
    conf << "  Modeline \"" << name << "\" 300.0 " << m.width << " " << m.width + 8 << " " << m.width + 16 << " " << m.width + 24 << " "
         << m.height << " " << m.height + 1 << " " << m.height + 2 << " " << m.height + 3 << "\n";
  conf << "EndSection\n"
          "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n  Monitor \"monitor\"\n  DefaultDepth 24\n"
          "  SubSection \"Display\"\n    Depth 24\n    Virtual "
       << width << " " << height << "\n  EndSubSection\nEndSection\n";
  return bool(conf);
}

// The dummy driver's outputs DUMMY0, DUMMY1... each given its monitor's mode, side by side.
bool setMonitors(const std::vector<Monitor>& monitors) {
  int width = 0, height = 0;
  for (const Monitor& m : monitors) width += m.width, height = std::max(height, m.height);
  std::vector<std::string> args{"xrandr", "--fb", std::to_string(width) + "x" + std::to_string(height)};
  for (size_t i = 1; i < monitors.size(); ++i)
    if (!runToEnd({"xrandr", "--addmode", "DUMMY" + std::to_string(i), modeName(monitors[i])})) return false;
  int x = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    args.insert(args.end(), {"--output", "DUMMY" + std::to_string(i), "--mode", modeName(monitors[i]), "--pos", std::to_string(x) + "x0"});
    if (i == 0) args.push_back("--primary");
    x += monitors[i].width;
  }
  return runToEnd(args);
}

// Starts Xvfb and returns its display (":N"), or "" when it could not be started in time.
std::string startServer(const std::vector<Monitor>& monitors) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset"};
  if (!monitors.empty()) {
    char folder[] = "/tmp/kx_xorg_XXXXXX";
    if (!mkdtemp(folder)) return {};
    serverFolder = folder;
    if (!writeXorgConfig(monitors, serverFolder + "/dummy.conf")) return {};
    args = {"Xorg", "-displayfd", std::to_string(fds[1]), "-config", serverFolder + "/dummy.conf", "-logfile",
            serverFolder + "/xorg.log", "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"};
  } else {
    // A server as Xorg comes unconfigured: no backing store (an entry of its own asks for it).
    if (const char* store = std::getenv("KX_XVFB_BACKING_STORE"); store && std::strcmp(store, "off") == 0) args.push_back("-bs");
    const char* size = std::getenv("KX_XVFB_SCREEN");
    args.insert(args.end(), {"-screen", "0", std::string(size && *size ? size : KX_XVFB_DEFAULT_SCREEN) + "x24"});
  }
  server = fork();
  if (server < 0) return {};
  if (server == 0) {
    close(fds[0]);
    // The server ends with the test executable, also when that dies without stopping it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execQuietly(args);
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
  if (!monitors.empty()) {
    setenv("DISPLAY", (":" + number).c_str(), 1);
    if (!setMonitors(monitors)) {
      stopServer();
      return {};
    }
  }
  return ":" + number;
}

}  // namespace

namespace xvfb {
bool running() { return server > 0; }
long serverPid() { return server; }
}  // namespace xvfb

int main(int argc, char** argv) {
  // Only the list of cases (the entries' check reads every program's): no X server to start.
  if (listsCasesOnly(argc, argv)) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  crashstacks::sayWhereACrashIs();
  const char* asked = std::getenv("KX_X_MONITORS");
#ifdef KX_X_DEFAULT_MONITORS
  if (!asked || !*asked) asked = KX_X_DEFAULT_MONITORS;
#endif
  const std::string display = startServer(monitorsAsked(asked ? asked : ""));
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
    rc = endThroughTheEventLoop(RUN_ALL_TESTS());
  }
  stopServer();
  return rc;
}
