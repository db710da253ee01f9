// Starts as Kexora6 starts (the choice of how web views draw, then the application), shows the
// page given as its argument in a web view until it has loaded and drawn, then prints one line
// of what of OpenGL the process holds:
//   loaded=1 path=software driver=0 llvm=0 llvmpipe=0 integration=
// driver: an OpenGL driver (*_dri.so) is mapped; llvm: libLLVM is mapped; llvmpipe: threads of
// the software rasteriser; integration: QT_XCB_GL_INTEGRATION as the process leaves it.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QTextStream>
#include <cstdio>

#include "platform/web/WebBrowser.h"
#include "platform/web/WebGraphics.h"

int main(int argc, char** argv) {
  platform::chooseWebGraphicsBeforeApp();
  QApplication app(argc, argv);
  platform::confirmWebGraphicsAfterApp();
  if (argc < 2) return 2;

  platform::WebBrowser browser;
  browser.resize(320, 180);
  browser.show();
  browser.navigate(QString::fromLocal8Bit(argv[1]));
  const bool loaded = browser.waitForLoaded(30000);
  // The page's first frames are drawn after the load: give the engine's threads a moment to
  // settle (they load what they load while drawing).
  // (An event loop that sleeps between events: processEvents with a time turns at once when none
  // is waiting.)
  QEventLoop settle;
  QTimer::singleShot(1500, &settle, &QEventLoop::quit);
  settle.exec();

  QFile maps(QStringLiteral("/proc/self/maps"));
  maps.open(QIODevice::ReadOnly);
  const QString mapped = QString::fromLatin1(maps.readAll());
  int llvmpipe = 0;
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("llvmpipe")) ++llvmpipe;
  }
  std::printf("loaded=%d path=%s driver=%d llvm=%d llvmpipe=%d integration=%s\n", loaded ? 1 : 0,
              platform::webGraphics() == platform::WebGraphics::Software ? "software" : "gpu",
              mapped.contains(QLatin1String("_dri.so")) ? 1 : 0, mapped.contains(QLatin1String("libLLVM")) ? 1 : 0,
              llvmpipe, qgetenv("QT_XCB_GL_INTEGRATION").constData());
  return 0;
}
