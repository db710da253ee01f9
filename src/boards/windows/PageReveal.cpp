#include "boards/windows/PageReveal.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

#include "foundation/modDatabase.h"
#include "platform/WindowStyle.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/X11Windows.h"
#include "platform/web/WebBrowser.h"

namespace {
int deadline = 15000;
// A load of a local page ends, loaded or failed; this only bounds one that never does. The time
// to be ready counts from the fill, so a page that a busy machine loads slowly is not refused.
int loadBound() { return std::max(60000, 4 * deadline); }
}

PageReveal::PageReveal(QObject* parent) : QObject(parent) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    if (question_ < 0) {
      fail(modDatabase::LangMessage("Msg_Page_Not_Loaded", "The page could not be loaded."));
      return;
    }
    // The log says where it stood, for a page that a busy machine should have readied in time.
    qWarning("A board page was not ready in time: no answer to question %d (asked again %d times)", question_, again_);
    if (browser_)
      browser_->tellReadyStep([](const QString& step) { qWarning("The page stood at: %s", qUtf8Printable(step)); });
    fail(modDatabase::LangMessage("Msg_Page_Not_Ready", "The page was not ready to be shown in time."));
  });
}

int PageReveal::deadlineMs() { return deadline; }
void PageReveal::setDeadlineMs(int ms) { deadline = ms; }

void PageReveal::begin(platform::WebBrowser* browser) {
  cancel();
  waiting_ = true;
  again_ = 0;
  confirmed_ = false;
  browser_ = browser;
  if (!browser) {
    ready_ = true;
    return;
  }
  browser->holdEntrances();
  listen(browser, loadBound());
}

void PageReveal::listen(platform::WebBrowser* browser, int ms) {
  answers_ = connect(browser, &platform::WebBrowser::pageReady, this, &PageReveal::answered);
  watchLoad(browser, ms);
}

void PageReveal::watchLoad(platform::WebBrowser* browser, int ms) {
  loadFailures_ = connect(browser, &platform::WebBrowser::loadFailed, this, [this] { loadFailed(); });
  deadline_.start(ms);
}

bool PageReveal::askAgain() {
  const QPointer<platform::WebBrowser> browser = browser_;
  if (!browser) return false;
  // Its entrances start now, out of sight: it answers once the first of them is in sight, as the
  // page's first look without them is its bare background (black on most boards).
  if (again_ == 0) browser->releaseEntrances();
  cancel();
  waiting_ = delay_ = true;
  browser_ = browser;
  listen(browser, deadline);
  question_ = browser->askReady();
  ++again_;
  return true;
}

bool PageReveal::confirmPicture(Confirm when) {
  const QPointer<platform::WebBrowser> browser = browser_;
  if (!browser || (confirmed_ && when == Confirm::Once)) return false;
  cancel();
  waiting_ = delay_ = confirmed_ = true;
  browser_ = browser;
  answers_ = connect(browser, &platform::WebBrowser::latestFrameDrawn, this, [this] {
    ready_ = true;
    check();
  });
  watchLoad(browser, deadline);
  browser->confirmLatestFrame();
  return true;
}

void PageReveal::filled() {
  if (!waiting_ || !browser_ || ready_) return;
  question_ = browser_->askReady();
  deadline_.start(deadline);
}

void PageReveal::loadFailed() {
  if (!waiting_ || !browser_) return;
  fail(modDatabase::LangMessage("Msg_Page_Not_Loaded", "The page could not be loaded."));
}

void PageReveal::delayPassed() {
  if (!waiting_) return;
  delay_ = true;
  check();
}

void PageReveal::cancel() {
  disconnect(answers_);
  disconnect(loadFailures_);
  deadline_.stop();
  waiting_ = ready_ = delay_ = false;
  question_ = -1;
}

void PageReveal::answered(int question) {
  if (!waiting_ || question != question_) return;  // a question to a document before
  ready_ = true;
  check();
}

void PageReveal::check() {
  if (!waiting_ || !ready_ || !delay_) return;
  cancel();
  emit due();
}

void PageReveal::fail(const QString& why) {
  cancel();
  emit failed(why);
}

PageCurtain::PageCurtain(QWidget* frame) : QLabel(frame) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  hide();
}

void PageCurtain::coverWithStill(QWidget* shown) { coverWithPicture(shown->grab()); }

bool PageCurtain::coverWithWhatIsSeen() {
  if (!platform::x11::available()) return false;
  const QWidget* frame = parentWidget();
  const QImage seen = platform::ScreenCapture::grabDesktop(platform::desktopRectOf(frame));
  if (seen.isNull()) return false;
  coverWithPicture(QPixmap::fromImage(seen));
  paintNow(window());  // the still is in the window's picture before what it covers changes
  return true;
}

void PageCurtain::coverWithPicture(const QPixmap& picture) {
  setGeometry(parentWidget()->rect());
  setPixmap(picture);
  show();
  raise();
}

void PageCurtain::coverWithColour(const QColor& colour) {
  setGeometry(parentWidget()->rect());
  setPixmap(QPixmap());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
  show();
  raise();
}

// The still exactly as it was seen, over the whole frame. A label in a disabled frame (the
// chroma-key overlay's, which takes no input) draws its picture greyed: the stadium saw the
// overlay on view washed pink, its key colour no longer the key colour, until the next came.
void PageCurtain::paintEvent(QPaintEvent*) {
  const QPixmap picture = pixmap();
  if (picture.isNull()) return;  // the colour alone (the background the label fills)
  QPainter(this).drawPixmap(contentsRect(), picture);
}

void PageCurtain::lift() {
  hide();
  setPixmap(QPixmap());
}

void paintNow(QWidget* widget) {
  widget->repaint();
  // A repaint Qt put off until its next frame is done now.
  QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
  platform::x11::sync();
}

void uncover(PageCurtain* curtain, platform::WebBrowser* browser, QWidget* frame) {
  curtain->lift();
  browser->drawLatestFrame();
  paintNow(frame);
}

void showPage(PageCurtain* curtain, platform::WebBrowser* browser, QWidget* frame) {
  frame->show();
  uncover(curtain, browser, frame);
  browser->releaseEntrances();
}
