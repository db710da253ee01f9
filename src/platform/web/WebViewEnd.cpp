#include "platform/web/WebViewEnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace platform {

namespace {

// Long enough for a frame the engine was finishing as its view was hidden (a frame takes 16 ms),
// on a busy machine too.
constexpr int kLastFrameMs = 200;

struct HeldView {
  QPointer<QWebEngineView> view;
  QElapsedTimer hidden;
};

QList<HeldView>& held() {
  static QList<HeldView> views;
  return views;
}

// Left to the event loop's deferred deletion, as a window is: the timer may fire in a wait deep
// in a call that still uses the page.
void destroyWhenDue(QWebEngineView* view) {
  held().removeIf([view](const HeldView& h) { return h.view == view || !h.view; });
  view->deleteLater();
}

}  // namespace

void endWebView(QWebEngineView* view) {
  if (!view) return;
  view->hide();
  view->setProperty("kxEnding", true);  // for those who wait until none is left (tests)
  // A page given to the view by setPage goes with it.
  if (QWebEnginePage* page = view->page(); page && page->parent() != view) page->setParent(view);
  view->setParent(nullptr);
  HeldView h{view, {}};
  h.hidden.start();
  held().append(h);
  QTimer::singleShot(kLastFrameMs, view, [view] { destroyWhenDue(view); });
  static bool toldOnQuit = false;
  if (!toldOnQuit && QCoreApplication::instance()) {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &endHeldWebViews);
    toldOnQuit = true;
  }
}

void endHeldWebViews() {
  const QList<HeldView> views = std::exchange(held(), {});
  for (const HeldView& h : views) {
    if (!h.view) continue;
    const qint64 left = kLastFrameMs - h.hidden.elapsed();
    // Only at an end: no event loop runs that could deliver the rest of the moment.
    if (left > 0) QThread::msleep(static_cast<unsigned long>(left));
    delete h.view.data();
  }
}

}  // namespace platform
