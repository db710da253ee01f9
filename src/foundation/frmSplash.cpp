#include "foundation/frmSplash.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <exception>

#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/modStartup.h"
#include "platform/Err.h"
#include "platform/StadiumWindows.h"
#include "platform/Twips.h"

namespace {
std::function<void()> g_startSequence;
using Twips::kTwips;  // twips per pixel

// The splash's fixed wait: two seconds, or less when KX_SPLASH_MS says so (the tests that start
// the program dozens of times, where the wait is no part of what they check).
int fixedWaitMs() {
  constexpr int kWaitMs = 2000;
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("KX_SPLASH_MS", &ok);
  return ok && ms >= 0 && ms < kWaitMs ? ms : kWaitMs;
}
}  // namespace

void frmSplash::setStartSequence(std::function<void()> start) { g_startSequence = std::move(start); }

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(7455 / kTwips, 4380 / kTwips);
  // In the middle of the operator's part of the desktop, never on the stadium's board rectangle
  // (the middle of a wide screen with the stadium output beside the operator's monitor is on it).
  move(platform::operatorAreaFromPrimary(modMain::boardRect(), size()).center() - rect().center());
  setFocusPolicy(Qt::StrongFocus);

  lblProgress = new QLabel(QStringLiteral("Loading..."), this);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  lblProgress->setGeometry(240 / kTwips, 4000 / kTwips, 6975 / kTwips, 255 / kTwips);
  lblProgress->setAlignment(Qt::AlignCenter);
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(8.25);
  lblProgress->setFont(f);
  lblProgress->setStyleSheet(QStringLiteral("color: #808080; background: transparent;"));

  TimerFake.setInterval(fixedWaitMs());
  TimerFake.setSingleShot(false);
  connect(&TimerFake, &QTimer::timeout, this, &frmSplash::TimerFake_Timer);
}

void frmSplash::SetProgress(const QString& text) {
  lblProgress->setText(text);
  progressLog << text;
}

void frmSplash::Form_Load() {
  show();
  // Drawn before the fonts load. Only what draws it runs here: an end signal or a request waits
  // for the event loop, as it cannot unload the splash under its own load.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  show();
  SetProgress(QStringLiteral("Loading Fonts..."));
  modFonts::LoadFonts();
  show();
  TimerFake.start();
}

void frmSplash::TimerFake_Timer() {
  // Acts once: the start sequence lets messages run for seconds and must not start again.
  TimerFake.stop();
  // An end asked for before the tick unloaded the splash: the start does not begin.
  if (started_ || !isLoaded()) return;
  started_ = true;
  QString error;
  try {
    show();
    // Painted at once: letting the event loop run here would let an end signal unload every
    // form before the start sequence makes the main window.
    repaint();
    SetProgress(QStringLiteral("Start Main Control Panel..."));
    if (g_startSequence) {
      const auto start = g_startSequence;
      start();
    } else {
      error = QStringLiteral("The main window is not available.");
    }
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
    error = modDatabase::LangMessage("Msg_Unexpected_Error", "Unexpected error");
  }
  // The program ends by itself and says why on the error output: no box waits for anybody.
  if (!error.isEmpty()) {
    Notice::startCannotGoOn(error, modDatabase::LangMessage("Title_Fatal_Error", "/* Fatal Error */"));
    modStartup::EndProgram(1);
  }
}

void frmSplash::mousePressEvent(QMouseEvent*) {
  hide();
}

void frmSplash::keyPressEvent(QKeyEvent*) {
  hide();
}

void frmSplash::paintEvent(QPaintEvent*) {
  // No picture of its own: a dark face with the program's name and the grey frame line.
  QPainter p(this);
  p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
  p.setPen(QColor(0x22, 0x8B, 0x22));
  QFont title(QStringLiteral("DejaVu Sans"));
  title.setPixelSize(44);
  title.setBold(true);
  p.setFont(title);
  p.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Kexora6"));
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
