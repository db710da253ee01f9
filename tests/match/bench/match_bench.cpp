// Match benchmarks (not a test), run in the program folder named by KEXORA_HOME:
//   tick            one chronometer tick plus one scoreboard fill with a running clock (Google Benchmark)
//   match SECONDS   the program's real start, the scoreboard showing and the clock running, then exit
//   idle SECONDS    the same with the clock stopped
//   page SECONDS    the same scoreboard page alone in a browser control, the yardstick
// Time the last two from outside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstring>

#include "boards/windows/frmBoard.h"
#include "foundation/frmSplash.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "platform/web/WebGraphics.h"
#include "match/frmCPBoard.h"
#include "platform/Clock.h"
#include "platform/database/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/web/WebBrowser.h"

namespace {

void TickAndFill(benchmark::State& state) {
  frmCPBoard* p = frmCPBoard::get();
  frmBoard& board = frmBoard::get();
  for (auto _ : state) {
    Clock::advanceMs(1000);
    p->TimerCounter_Timer();
    board.TimerBoard_Timer();
    state.PauseTiming();
    QCoreApplication::processEvents();  // hands the queued page writes to the browser
    state.ResumeTiming();
  }
}

int runFor(int seconds) {
  QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "tick";
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  // The program's own choice of how web views draw (the bare window makes none of it).
  if (std::strcmp(mode, "bare") != 0) platform::chooseWebGraphicsBeforeApp();
  QApplication app(argc, argv);
  platform::confirmWebGraphicsAfterApp();
  QApplication::setQuitOnLastWindowClosed(false);

  if (std::strcmp(mode, "page") == 0) {
    if (!db::open(platform::programPath("kx6.db"))) return 2;
    modSettings::LoadSettings();
    db::close();
    platform::WebBrowser browser;
    browser.setGeometry(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight);
    browser.navigate(platform::programPath("kx_common/html/board_st.html"));
    browser.show();
    return runFor(seconds);
  }

  match::init();
  if (std::strcmp(mode, "match") == 0 || std::strcmp(mode, "idle") == 0) {
    if (modStartup::Main() != modStartup::StartResult::Started) return 1;
    frmSplash::get()->TimerFake_Timer();
    if (std::strcmp(mode, "match") == 0) frmCPBoard::get()->ai_time_Click(1);
    return runFor(seconds);
  }

  // tick
  if (!db::open(platform::programPath("kx6.db"))) return 2;
  modSettings::LoadSettings();
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  frmCPBoard* p = frmCPBoard::get();
  if (!frmBoard::get().wb->waitForLoaded()) return 3;
  p->zCommand_Click(1);
  p->ai_time_Click(1);
  benchmark::RegisterBenchmark("TickAndFill", TickAndFill);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
