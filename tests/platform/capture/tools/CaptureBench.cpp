// Figures of the desktop capture (not a test: run by scripts/capture_bench.sh on an X display):
// a rectangle captured 25 times a second onto a shown display surface of its size, for a number
// of seconds; prints the pictures delivered per second and the process's CPU time.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

#include "platform/capture/ScreenCapture.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList a = app.arguments();
  const QRect rect(a.value(1, "100").toInt(), a.value(2, "100").toInt(), a.value(3, "960").toInt(), a.value(4, "540").toInt());
  const int seconds = a.value(5, "30").toInt();
  platform::ScreenCapture capture([rect] { return rect; });
  platform::CaptureDisplay display;
  display.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  display.setGeometry(1000, 500, rect.width(), rect.height());  // beside the rectangle, as a board would be
  display.show();
  capture.setDisplay(&display);
  QElapsedTimer clock;
  clock.start();
  capture.start();
  QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
  app.exec();
  const double elapsed = clock.elapsed() / 1000.0;
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const double cpu = u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
  std::printf("frames %lld seconds %.1f fps %.2f cpu_s %.2f cpu_pct %.1f\n", static_cast<long long>(capture.frames()),
              elapsed, capture.frames() / elapsed, cpu, 100.0 * cpu / elapsed);
  return 0;
}
