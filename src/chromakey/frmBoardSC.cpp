#include "chromakey/frmBoardSC.h"

#include <QCloseEvent>

#include "chromakey/frmBoardCK.h"
#include "foundation/modMain.h"
#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"
#include "platform/capture/X11Windows.h"

frmBoardSC::frmBoardSC()
    : QWidget(nullptr), TimerDetect([] {
        using namespace modMain;
        return QRect(CaptureLeft, CaptureTop, CaptureWidth, CaptureHeight);  // read at every tick
      }) {
  setObjectName(QStringLiteral("frmBoardSC"));
  setWindowTitle(QStringLiteral("Capture Screen"));
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  platform::makeOutputWindow(this);
  platform::markStadiumWindow(this);
  setEnabled(false);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  platform::placeAtDesktopRect(this, modMain::boardRect());
  pDisplay = new platform::CaptureDisplay(this);
  pDisplay->setGeometry(0, 0, width(), height());
  TimerDetect.setDisplay(pDisplay);
}

void frmBoardSC::StartForm() {
  TimerDetect.start();
  show();
  // The chroma-key board goes back above the capture (the keyboard stays where it is).
  if (frmBoardCK::isLoaded() && frmBoardCK::get().isVisible()) frmBoardCK::get().raise();
}

void frmBoardSC::CK_ASPECT(bool bAspect) {
  using namespace modMain;
  aspect_ = bAspect;
  const auto fit = platform::aspectFit(QSize(CaptureWidth, CaptureHeight), QSizeF(size()), bAspect);
  if (fit) pDisplay->setGeometry(fit->toRect());
}

void frmBoardSC::FollowBoard() {
  const QRect board = platform::logicalFromDesktop(modMain::boardRect()).toRect();
  if (geometry() == board) return;
  platform::placeAtDesktopRect(this, modMain::boardRect());
  CK_ASPECT(aspect_);
}

void frmBoardSC::showEvent(QShowEvent* event) {
  platform::skipTaskbar(this);
  // Where the board's key cuts anew, the capture shows at once, not what the board drew there
  // until this window paints again.
  platform::x11::keepPictureWhileCovered(static_cast<platform::x11::WindowId>(winId()));
  QWidget::showEvent(event);
}

// An output window: the window manager's close is refused.
void frmBoardSC::closeEvent(QCloseEvent* event) { event->ignore(); }
