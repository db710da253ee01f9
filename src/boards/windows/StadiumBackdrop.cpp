#include "boards/windows/StadiumBackdrop.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

#include "foundation/modMain.h"
#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/X11Windows.h"

namespace {

QPointer<StadiumBackdrop> backdrop;
int boardsLoaded = 0;

}  // namespace

StadiumBackdrop::StadiumBackdrop() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("StadiumBackdrop"));
  setWindowTitle(QStringLiteral("Board"));
  platform::makeOutputWindow(this);
  platform::markStadiumWindow(this);
  setEnabled(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  soon_.setSingleShot(true);
  soon_.setInterval(1000);
  connect(&soon_, &QTimer::timeout, this, [] { keepWhatIsSeen(); });
}

StadiumBackdrop* StadiumBackdrop::instance() { return backdrop.data(); }

void StadiumBackdrop::boardLoaded() { ++boardsLoaded; }

void StadiumBackdrop::boardUnloaded() {
  if (--boardsLoaded > 0 || !backdrop) return;
  // No board is left to stand over it: the program closes the stadium screen.
  delete backdrop.data();
}

void StadiumBackdrop::standBeneathBoards() {
  if (!platform::x11::available()) return;  // nothing beneath the boards to hide
  if (!backdrop) backdrop = new StadiumBackdrop;
  platform::placeAtDesktopRect(backdrop, modMain::boardRect());
  if (backdrop->isVisible()) return;
  // It comes with what the stadium sees there now (the desktop at a start), never black: read in
  // the desktop's pixels, and given to the X server as the window's own background, which shows
  // the moment it is mapped (a window manager's frame round it is black until the window is drawn,
  // which a busy start put off for a second and more).
  const QImage seen = platform::ScreenCapture::grabDesktop(modMain::boardRect());
  if (!seen.isNull()) backdrop->look_ = seen;
  platform::x11::setBackgroundPicture(static_cast<platform::x11::WindowId>(backdrop->winId()), backdrop->look_);
  backdrop->show();
}

void StadiumBackdrop::followBoards() {
  if (!backdrop) return;
  const QRect rect = modMain::boardRect();
  if (platform::desktopRectOf(backdrop) == rect) return;
  // At its new place it shows what the stadium sees there now (the board on air where it still
  // stands, the desktop beside it), its X background too: the look of its old place, stretched over
  // the new one, stood beside the board on air while a larger board loaded.
  const QImage seen = backdrop->takeLookAt(rect);
  if (!seen.isNull()) platform::x11::setBackgroundPicture(static_cast<platform::x11::WindowId>(backdrop->winId()), seen);
  platform::placeAtDesktopRect(backdrop, rect);
  backdrop->update();
}

void StadiumBackdrop::lowerOnto(QWidget* board) {
  if (!backdrop || !backdrop->isVisible()) {
    board->lower();
    return;
  }
  // (lower() goes to the bottom of the stadium's windows, beneath the backdrop: a board on air cut
  // away before the one beneath it was raised showed the backdrop's still in its place.)
  platform::x11::stackJustAbove(static_cast<platform::x11::WindowId>(board->winId()),
                                static_cast<platform::x11::WindowId>(backdrop->winId()));
}

void StadiumBackdrop::keepWhatIsSeen() {
  if (!backdrop || !backdrop->isVisible()) return;
  if (backdrop->takeLookAt(platform::desktopRectOf(backdrop)).isNull()) return;
  backdrop->repaint();  // in its picture before the board over it leaves
}

QImage StadiumBackdrop::takeLookAt(const QRect& rect) {
  const QImage seen = platform::ScreenCapture::grabDesktop(rect);
  if (seen.isNull()) return seen;
  look_ = seen;
  soon_.stop();
  return seen;
}

void StadiumBackdrop::keepWhatIsSeenSoon() {
  if (backdrop) backdrop->soon_.start();
}

void StadiumBackdrop::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (look_.isNull())
    p.fillRect(rect(), Qt::black);
  else
    p.drawImage(rect(), look_);
}

void StadiumBackdrop::showEvent(QShowEvent* event) {
  platform::skipTaskbar(this);
  // What it shows stays while the boards cover it, ready the moment one leaves.
  platform::x11::keepPictureWhileCovered(static_cast<platform::x11::WindowId>(winId()));
  QWidget::showEvent(event);
}

// An output window: the window manager's close is refused.
void StadiumBackdrop::closeEvent(QCloseEvent* event) { event->ignore(); }
