// Starts the scoreboard window on a real X display at the board rectangle given as arguments
// (left top width height, desktop pixels), prints READY with the window id and the page's width
// and height in device pixels once it is shown, and runs until its standard input closes. The
// placement test looks at the window from outside.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "foundation/modMain.h"
#include "platform/web/WebBrowser.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) return 2;
  modMain::BoardLeft = args[1].toInt();
  modMain::BoardTop = args[2].toInt();
  modMain::BoardWidth = args[3].toInt();
  modMain::BoardHeight = args[4].toInt();

  auto& s = BoardServices::services();
  s.setting = [](const QString&) { return QStringLiteral("1"); };
  s.readOpenIni = [](const QString&, const QString&) { return QString(); };
  s.builders["BuildScoreboardPage"] = [](const BoardServices::PageRequest&) {
    return QStringLiteral("<html><body style='background:#123'><div name='text_chronometer'></div></body></html>");
  };

  frmBoard& board = frmBoard::get();
  board.StartForm(QStringLiteral("*"));
  board.wb->waitForLoaded();
  QTimer::singleShot(300, [&] {
    // The page's view in device pixels: what the page is drawn on.
    const QSizeF page = QSizeF(board.wb->size()) * board.wb->devicePixelRatioF();
    std::printf("READY %llu %dx%d\n", static_cast<unsigned long long>(board.winId()), qRound(page.width()), qRound(page.height()));
    std::fflush(stdout);
  });
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, &QApplication::quit);
  return app.exec();
}
