// Fitting figures (not a test): in the program folder named by KEXORA_HOME, the scoreboard of the
// shipped design at 1920 x 1080 and at 768 x 1366 takes a new name of 300 characters ROUNDS
// times, and for each board prints the median and the slowest time from the write to the page at
// rest with the name fitted, and the median and the slowest time of the fit itself (measured in
// the page: one text's fit), in milliseconds.
//   fit_bench [ROUNDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../PageTestScripts.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ScoreboardPage.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/database/Database.h"

namespace {

// A name of 300 characters, another each round (the fitting has something new to do).
QString longName(int n) {
  QString name = QStringLiteral("Name %1 ").arg(n);
  const QString words[] = {"Bartholomew", "Fitzgerald-Montgomery", "Athletic", "Wanderers", "Sporting", "Reserves"};
  for (int i = 0; name.size() < 300; ++i) name += words[(i + n) % 6] + ' ';
  return name.left(300);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  if (!db::open(platform::programPath("kx6.db"))) return 2;
  modSettings::LoadSettings();
  modMain::DisplayType = 0;
  for (const QSize size : {QSize(1920, 1080), QSize(768, 1366)}) {
    modMain::BoardWidth = size.width();
    modMain::BoardHeight = size.height();
    const QString file = platform::programPath("kx_common/html/board_fit_bench.html");
    const int board = boardId(QStringLiteral("ST_Scoreboard"));
    if (!modHTML::WritePageFile(file, modHTML::BuildScoreboardPage(1, board, "", "", "*"))) return 3;
    platform::WebBrowser browser;
    browser.view()->page()->scripts().insert(restWatcher());
    browser.view()->page()->scripts().insert(fitCostReader());
    browser.resize(size);
    browser.show();
    browser.navigate(file);
    if (!browser.waitForLoaded(60000) || !waitForRest(browser)) return 4;
    std::vector<double> atRest, fit;
    for (int i = 0; i < rounds + 2; ++i) {
      QElapsedTimer t;
      t.start();
      browser.setInnerHTMLByName(QStringLiteral("text_team_home"), longName(i));
      if (!waitForRest(browser)) return 5;
      if (i < 2) continue;  // the first two warm the caches
      atRest.push_back(t.nsecsElapsed() / 1e6);
      fit.push_back(fitCost(browser).value(QStringLiteral("text")).toDouble());
    }
    std::printf("fit %dx%d: a 300-character name to its fitted look at rest median %.0f ms, max %.0f ms; "
                "the fit itself median %.1f ms, max %.1f ms\n",
                size.width(), size.height(), median(atRest), *std::max_element(atRest.begin(), atRest.end()), median(fit),
                *std::max_element(fit.begin(), fit.end()));
  }
  db::close();
  return 0;
}
