#pragma once

// The executables built with support/x11/XvfbMain.cpp run on their own Xvfb.
namespace xvfb {

// True when the executable's own X server runs (the X11 cases skip themselves otherwise).
bool running();

// The process id of that server (0 when none runs).
long serverPid();

}  // namespace xvfb

#define KX_REQUIRE_X11()                                                         \
  do {                                                                           \
    if (!xvfb::running()) GTEST_SKIP() << "no Xvfb: the X11 cases need one"; \
  } while (0)
