#include "support/x11/X11TestTools.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "platform/capture/ScreenCapture.h"
#include "support/WaitUntil.h"

namespace x11test {

PatternWindow::PatternWindow(const QRect& desktopRect) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(desktopRect);
}

QColor PatternWindow::quadrantColour(int index) {
  static const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
  return colours[index & 3];
}

void PatternWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width() / 2, h = height() / 2;
  p.fillRect(0, 0, w, h, quadrantColour(0));
  p.fillRect(w, 0, width() - w, h, quadrantColour(1));
  p.fillRect(0, h, w, height() - h, quadrantColour(2));
  p.fillRect(w, h, width() - w, height() - h, quadrantColour(3));
}

QColor quadrantPixel(const QImage& image, const QRect& area, int index) {
  const int x = area.x() + (index % 2 ? area.width() * 3 / 4 : area.width() / 4);
  const int y = area.y() + (index / 2 ? area.height() * 3 / 4 : area.height() / 4);
  if (!image.valid(x, y)) return QColor();
  return image.pixelColor(x, y);
}

bool showAndWaitDrawn(PatternWindow& w) {
  w.show();
  w.raise();
  const QRect r = w.geometry();
  return waitUntil(
      [&] {
        const QImage shot = platform::ScreenCapture::grabDesktop(r);
        for (int i = 0; i < 4; ++i)
          if (!near(quadrantPixel(shot, shot.rect(), i), PatternWindow::quadrantColour(i))) return false;
        return true;
      },
      10000);
}

bool xdotool(const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (exe.isEmpty()) return false;
  QProcess p;
  p.start(exe, args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool near(const QColor& a, const QColor& b, int tolerance) {
  return a.isValid() && b.isValid() && qAbs(a.red() - b.red()) <= tolerance &&
         qAbs(a.green() - b.green()) <= tolerance && qAbs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace x11test
