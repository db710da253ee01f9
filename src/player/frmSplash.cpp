#include "player/frmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <exception>

#include "foundation/Notice.h"
#include "platform/WindowStyle.h"
#include "player/MDIMain.h"
#include "player/modCore.h"

namespace player {

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmSplash"));
  resize(7455 / 15, 4380 / 15);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  TimerFake.setInterval(500);
  TimerFake.setSingleShot(true);
  connect(&TimerFake, &QTimer::timeout, this, &frmSplash::TimerFake_Timer);
}

void frmSplash::Form_Load() {
  // Drawn by the event loop, which runs from here on until the timer's tick.
  show();
  raise();
  TimerFake.start();
}

void frmSplash::TimerFake_Timer() {
  QString error;
  try {
    MDIMain::get()->show();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
    error = QStringLiteral("Unexpected error");
  }
  unload();
  // The player ends by itself and says why on the error output: no box waits for anybody.
  if (!error.isEmpty()) {
    Notice::startCannotGoOn(error, QStringLiteral("/* Fatal Error */"));
    modCore::EndProgram(1);
  }
}

void frmSplash::showEvent(QShowEvent* event) {
  platform::skipTaskbar(this);
  QWidget::showEvent(event);
}

void frmSplash::paintEvent(QPaintEvent*) {
  // The splash picture: the player's name on a dark face inside the grey frame line.
  QPainter p(this);
  p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
  QFont title(QStringLiteral("DejaVu Sans"));
  title.setPixelSize(40);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(0x01, 0x8A, 0xFA));
  p.drawText(rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, QStringLiteral("Kexora6Player"));
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(13);
  p.setFont(small);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("videos \u00B7 pictures \u00B7 web pages"));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace player
