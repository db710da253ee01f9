// Page build figures (not a test): in the program folder named by KEXORA_HOME, builds every page
// of the shipped designs as its window does and writes it to kx_common/html, ROUNDS times each,
// and prints the median and the slowest build-and-write time of each page in milliseconds, and
// the median of the build alone.
//   page_build_bench [ROUNDS]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "../ShippedPageCases.h"
#include "foundation/modSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/database/Database.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  if (!db::open(platform::programPath("kx6.db"))) return 2;
  modSettings::LoadSettings();
  auto& s = BoardServices::services();
  double worstMedian = 0;
  for (const ShippedPageCase& c : shippedPageCases()) {
    std::vector<double> ms, buildMs;
    const QString file = platform::programPath("kx_common/html/" + c.file);
    for (int i = 0; i < rounds + 2; ++i) {
      QElapsedTimer t;
      t.start();
      const BoardServices::BuiltPage built = buildShippedPage(c);
      const double buildTime = t.nsecsElapsed() / 1e6;
      const bool written = built.ok() && s.writeTextFile(file, built.page);
      const double elapsed = t.nsecsElapsed() / 1e6;
      if (!written) {
        std::printf("%s: not built\n", qPrintable(c.name));
        return 3;
      }
      if (i >= 2) {  // the first two warm the caches
        ms.push_back(elapsed);
        buildMs.push_back(buildTime);
      }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(buildMs.begin(), buildMs.end());
    const double median = ms[ms.size() / 2];
    worstMedian = std::max(worstMedian, median);
    std::printf("page %-20s median %6.2f ms  max %6.2f ms  (build alone %6.2f ms)\n", qPrintable(c.name), median,
                ms.back(), buildMs[buildMs.size() / 2]);
  }
  std::printf("page build slowest median: %.2f ms\n", worstMedian);
  db::close();
  return 0;
}
