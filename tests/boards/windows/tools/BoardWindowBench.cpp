// Figures of the scoreboard window.
//   board_window_bench [benchmark flags]  in-process: StartForm until the page is loaded and
//                                         filled, and the main process's CPU per live tick.
//   board_window_bench idle SECONDS [notick|clock]  keeps a loaded scoreboard for SECONDS with
//                                         its live timer (stopped: notick; with the chronometer
//                                         running: clock) and prints the CPU of every process of
//                                         the program and its engine meanwhile.
#include <QApplication>
#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFile>

#include "../SamplePages.h"
#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "platform/web/WebBrowser.h"

namespace {

// CPU seconds (user + system) of the process pid and of every process below it, from /proc.
double treeCpuSeconds(qint64 pid) {
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  double total = 0;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (stat.open(QIODevice::ReadOnly)) {
    // The fields after the command name (which may hold blanks) in parentheses.
    const QList<QByteArray> f = stat.readAll().split(')').last().trimmed().split(' ');
    if (f.size() > 12) total += (f[11].toDouble() + f[12].toDouble()) / tick;
  }
  QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
  if (children.open(QIODevice::ReadOnly))
    for (const QByteArray& child : children.readAll().trimmed().split(' '))
      if (!child.isEmpty()) total += treeCpuSeconds(child.toLongLong());
  return total;
}

void setUp() {
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 270;
  auto& s = BoardServices::services();
  s.setting = [](const QString&) { return QStringLiteral("1"); };
  s.readOpenIni = [](const QString&, const QString&) { return QString(); };
  s.builders["BuildScoreboardPage"] = [](const BoardServices::PageRequest&) { return QString(kScoreboardPage); };
  MatchState::set(MatchState::HomeName, "Riverside");
  MatchState::set(MatchState::GuestName, "Hilltop");
  MatchState::set(MatchState::HomeScore, "2");
  MatchState::set(MatchState::GuestScore, "1");
  MatchState::set(MatchState::Clock, "67:12");
}

// Start until the loaded page has been filled again by the page-loaded handler.
void BM_StartFormToLoadedAndFilled(benchmark::State& state) {
  frmBoard& board = frmBoard::get();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    auto c = QObject::connect(board.wb, &platform::WebBrowser::documentComplete, &loop, [&] {
      // The window's own handler (connected first) has filled the page; wait for the writes to land.
      board.wb->evaluate(QStringLiteral("return 0;"));
      loop.quit();
    });
    board.StartForm(QStringLiteral("*"));
    if (!board.wb->isLoaded()) loop.exec();
    QObject::disconnect(c);
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_StartFormToLoadedAndFilled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

// The CPU one tick costs this process (building the values and handing them to the engine).
void BM_LiveTick(benchmark::State& state) {
  frmBoard& board = frmBoard::get();
  board.TimerBoard.stop();
  for (auto _ : state) {
    board.TimerBoard_Timer();
    QCoreApplication::processEvents();
  }
  board.wb->evaluate(QStringLiteral("return 0;"));
  board.TimerBoard.start();
}
BENCHMARK(BM_LiveTick)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir home;
  QDir().mkpath(home.path() + "/kx_common/html");
  qputenv("KEXORA_HOME", home.path().toUtf8());
  setUp();

  if (argc >= 3 && QString(argv[1]) == "idle") {
    QElapsedTimer first;
    first.start();
    frmBoard& board = frmBoard::get();
    board.StartForm(QStringLiteral("*"));
    board.wb->waitForLoaded();
    board.wb->evaluate(QStringLiteral("return 0;"));  // the refill after loading has landed
    std::printf("first start to loaded and filled: %lld ms\n", static_cast<long long>(first.elapsed()));
    if (argc >= 4 && QString(argv[3]) == "notick") board.TimerBoard.stop();
    // "clock": the chronometer runs, so one slot changes every second as in a match.
    QTimer chrono;
    int seconds = 0;
    QObject::connect(&chrono, &QTimer::timeout, [&] {
      ++seconds;
      MatchState::set(MatchState::Clock, QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0')));
    });
    if (argc >= 4 && QString(argv[3]) == "clock") chrono.start(1000);
    const double before = treeCpuSeconds(getpid());
    QTimer::singleShot(QString(argv[2]).toInt() * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    // Every process of the program and its engine, while the loaded board stood there.
    std::printf("cpu seconds of all processes while loaded: %.3f\n", treeCpuSeconds(getpid()) - before);
    frmBoard::unload();
    return rc;
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  frmBoard::unload();
  return 0;
}
