#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // The thread waits for its events, not asleep: an answer of the web engine, a frame or a timer
  // is handled as it comes (asleep in steps of 10 ms, the engine's work for this thread waited
  // for the end of each step, a wait on a page a few steps longer than the page took). The
  // condition is looked at after each event, and every 10 ms at least. (Events, not a loop of
  // their own: a loop returns at once once the program has been told to quit, as its end does.)
  QTimer step;
  step.start(10);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

void pauseForPageShot(int ms) {
  if (qEnvironmentVariableIsEmpty("KX_PAGE_SHOTS")) return;
  QTest::qWait(ms);
}
