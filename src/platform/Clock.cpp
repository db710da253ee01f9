/*
 * Serves the time of day and the steady count either from the system or from a held pair, as one
 * flag says: setNow and advanceMs raise it, useRealTime lowers it.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace {
bool g_fixed = false;
QDateTime g_moment;
qint64 g_steady = 0;  // the steady count while fixed

qint64 realSteadyMs() {
  static QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}
}  // namespace

namespace Clock {

QDateTime now() { return g_fixed ? g_moment : QDateTime::currentDateTime(); }
QDate date() { return now().date(); }
QTime time() { return now().time(); }

double timer() {
  return now().time().msecsSinceStartOfDay() / 1000.0;
}

qint64 monotonicMs() { return g_fixed ? g_steady : realSteadyMs(); }

void setNow(const QDateTime& moment) {
  // Only the change from real to fixed time samples the steady count; a later setNow leaves it
  // alone.
  if (!g_fixed) g_steady = realSteadyMs();
  g_fixed = true;
  g_moment = moment;
}

void advanceMs(qint64 ms) {
  if (!g_fixed) setNow(QDateTime::currentDateTime());
  g_moment = g_moment.addMSecs(ms);
  // A negative ms turns the time of day back but adds 0 here, so advanceMs(-500) leaves
  // monotonicMs as it was.
  g_steady += qMax<qint64>(0, ms);
}

void useRealTime() { g_fixed = false; }
bool isFixed() { return g_fixed; }

}  // namespace Clock
