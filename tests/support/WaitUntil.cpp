#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // The thread handles its events as they come (an answer of the web engine, a frame, a timer)
  // and looks at the condition every 10 ms: asleep in steps of 10 ms, as QTest::qWait waits,
  // the engine's work for this thread waited for the end of each step, and a wait on a page took
  // a few steps longer than the page. (Not more often: a condition may read the screen or ask a
  // page. Events, not a loop of their own: a loop returns at once once the program has been
  // told to quit, as its end does.)
  bool stepped = false;
  QTimer step;
  QObject::connect(&step, &QTimer::timeout, [&stepped] { stepped = true; });
  step.start(10);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    stepped = false;
    while (!stepped) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

void pauseForPageShot(int ms) {
  if (qEnvironmentVariableIsEmpty("KX_PAGE_SHOTS")) return;
  QTest::qWait(ms);
}
