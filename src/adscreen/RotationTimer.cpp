/*
 * Ticks when Clock shows the interval has passed since startedAt_, whether the QTimer or a direct
 * runIfDue() call asks.
 */
#include "adscreen/RotationTimer.h"

#include "platform/Clock.h"

RotationTimer::RotationTimer(QObject* parent) : QObject(parent) {
  real_.setTimerType(Qt::PreciseTimer);
  connect(&real_, &QTimer::timeout, this, &RotationTimer::realTick);
}

void RotationTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  restart();
}

bool RotationTimer::setInterval(int ms) {
  if (ms < 0 || ms > MaxInterval) return false;
  interval_ = ms;
  restart();
  return true;
}

void RotationTimer::restart() {
  startedAt_ = Clock::monotonicMs();
  if (enabled_ && interval_ > 0) real_.start(interval_);
  else real_.stop();
}

bool RotationTimer::runIfDue() {
  if (!enabled_ || interval_ <= 0 || Clock::monotonicMs() - startedAt_ < interval_) return false;
  // Set before the signal, so a handler calling runIfDue() does not tick again for the same
  // interval.
  startedAt_ = Clock::monotonicMs();
  emit Timer();
  return true;
}

// Moving the start back one whole interval lets runIfDue() pass even when the QTimer fires
// slightly early.
void RotationTimer::realTick() {
  // In the program the QTimer is the clock; under a fixed test clock only the clock decides.
  if (!Clock::isFixed()) startedAt_ = Clock::monotonicMs() - interval_;
  runIfDue();
}
