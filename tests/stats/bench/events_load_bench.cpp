// Events list load benchmark (not a test), run in the program folder named by KEXORA_HOME: the
// statistics panel loads an i_events.txt of N rows (Google Benchmark, N from 1,000 to 10,000);
// the time per load grows in step with N.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "foundation/GridRowFile.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "platform/FlexGrid.h"
#include "platform/ProgramFolder.h"
#include "platform/database/Database.h"
#include "stats/Stats.h"
#include "stats/StatsLists.h"
#include "stats/frmCPStats.h"

namespace {

void writeEvents(int rows) {
  QList<QStringList> lines;
  for (int i = 0; i < rows; ++i)
    lines << QStringList{QString::number(i + 1), QStringLiteral("Scorer %1").arg(i), QStringLiteral("%1'").arg(i % 90),
                         QString::number(i % 8), QString(), QString(), QString(), QString(), QString(), QString()};
  StatsLists::WriteEvents(StatsLists::EventsPath(), lines);
}

void LoadEvents(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  writeEvents(rows);
  frmCPStats* panel = frmCPStats::get();
  for (auto _ : state) {
    panel->LoadEvents();
    if (panel->fgEvents->Rows() != rows + 1) state.SkipWithError("rows missing");
  }
  state.SetComplexityN(rows);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (!db::open(platform::programPath(QStringLiteral("kx6.db")))) return 2;
  modSettings::LoadSettings();
  match::init();
  stats::init();
  MDIMain::get()->show();
  benchmark::RegisterBenchmark("LoadEvents", LoadEvents)
      ->RangeMultiplier(10)
      ->Range(1000, 10000)
      ->Arg(5000)
      ->Unit(benchmark::kMillisecond)
      ->Complexity();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  frmCPStats::unload();
  return 0;
}
