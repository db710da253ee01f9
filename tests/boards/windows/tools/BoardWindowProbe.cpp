// Starts the scoreboard window on a real X display at the board rectangle given as arguments
// (left top width height, desktop pixels), prints READY with the window id and the page's width
// and height in device pixels once it is shown, then the capture of the board rectangle (its size,
// and the thousandths of its pixels in the page's colour), and runs until it is ended
// (SIGTERM). The placement test looks at the window from outside.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "foundation/modMain.h"
#include "platform/capture/ScreenCapture.h"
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
  // The capture windows' copy of the same desktop rectangle, taken until it shows the page (a
  // large page is drawn a while after its load) or a minute has passed (seven desktops start side by side in the placement test).
  const QRect rect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight);
  platform::ScreenCapture capture([rect] { return rect; });
  QImage shot;
  int pageColour = 0;  // thousandths of the capture in the page's colour
  QObject::connect(&capture, &platform::ScreenCapture::frameCaptured, [&](const QImage& frame) {
    shot = frame;
    int inColour = 0, samples = 0;
    for (int y = 0; y < shot.height(); y += 4)
      for (int x = 0; x < shot.width(); x += 4, ++samples) inColour += QColor(shot.pixel(x, y)) == QColor(0x11, 0x22, 0x33);
    pageColour = samples ? inColour * 1000 / samples : 0;
  });
  QElapsedTimer waited;
  waited.start();
  QTimer look;
  look.setInterval(100);
  QObject::connect(&look, &QTimer::timeout, [&] {
    capture.tick();
    if (pageColour < 990 && !waited.hasExpired(60000)) return;
    look.stop();
    // The page's view in device pixels: what the page is drawn on.
    const QSizeF page = QSizeF(board.wb->size()) * board.wb->devicePixelRatioF();
    const QRgb centre = shot.isNull() ? 0 : shot.pixel(shot.width() / 2, shot.height() / 2);
    std::printf("READY %llu %dx%d %dx%d %d %06x\n", static_cast<unsigned long long>(board.winId()), qRound(page.width()),
                qRound(page.height()), shot.width(), shot.height(), pageColour, unsigned(centre & 0xffffff));
    std::fflush(stdout);
  });
  look.start();
  return app.exec();
}
