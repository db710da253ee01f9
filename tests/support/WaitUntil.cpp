#include "support/WaitUntil.h"

#include <QDeadlineTimer>
#include <QTest>

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QTest::qWait(10);
  }
  return true;
}

void pauseForPageShot(int ms) {
  if (qEnvironmentVariableIsEmpty("KX_PAGE_SHOTS")) return;
  QTest::qWait(ms);
}
