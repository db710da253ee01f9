#include "platform/Clock.h"

namespace {
bool g_fixed = false;
QDateTime g_moment;
}  // namespace

namespace Clock {

QDateTime now() { return g_fixed ? g_moment : QDateTime::currentDateTime(); }
QDate date() { return now().date(); }
QTime time() { return now().time(); }

double timer() {
  return now().time().msecsSinceStartOfDay() / 1000.0;
}

void setNow(const QDateTime& moment) {
  g_fixed = true;
  g_moment = moment;
}

void advanceMs(qint64 ms) {
  if (!g_fixed) setNow(QDateTime::currentDateTime());
  g_moment = g_moment.addMSecs(ms);
}

void useRealTime() { g_fixed = false; }
bool isFixed() { return g_fixed; }

}  // namespace Clock
