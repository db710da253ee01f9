// Shows the page given as its argument in the program's web-browser control, as a board window
// shows its page, and prints one line of how it loaded and how each element of it that names a
// file (its data-role) came out, then ends as the program ends (the event loop returns and the
// application goes):
//   loaded=1 ok=1 img=missing video=missing style=missing script=missing control=shown
// shown: the element loaded its file; missing: its load failed, as for a file that is not there.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "platform/web/WebBrowser.h"

namespace {

// The state of every element with a data-role, "role=state" joined by blanks: the element's own
// record of its load (data-state, which the page sets from its load and error events), or
// "waiting" while it has neither.
const char* const kReport =
    "var out=[];document.querySelectorAll('[data-role]').forEach(function(e){"
    "out.push(e.getAttribute('data-role')+'='+(e.dataset.state||'waiting'));});return out.join(' ');";

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  platform::WebBrowser browser;
  bool ok = false;
  QObject::connect(&browser, &platform::WebBrowser::documentComplete, [&](const QUrl&, bool done) { ok = done; });
  browser.resize(320, 180);
  browser.show();
  browser.navigate(QString::fromLocal8Bit(argv[1]));
  const bool loaded = browser.waitForLoaded(10000);
  QString report;
  if (loaded && ok) {
    // A video tells its load or failure after the page's; wait for every element's answer.
    QElapsedTimer waited;
    waited.start();
    do {
      report = browser.evaluate(QString::fromLatin1(kReport)).toString();
      if (!report.contains(QLatin1String("waiting"))) break;
      QEventLoop pause;
      QTimer::singleShot(50, &pause, &QEventLoop::quit);
      pause.exec();
    } while (waited.elapsed() < 5000);
  }
  std::printf("loaded=%d ok=%d %s\n", loaded ? 1 : 0, ok ? 1 : 0, qPrintable(report));
  std::fflush(stdout);
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
