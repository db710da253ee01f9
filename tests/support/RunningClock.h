#pragma once
// The match panel's running clock as the boards get it, for cases that hold the program while it
// runs: each new second since the start is set as the clock and sent to the boards at once (a
// precise 20 ms timer, as the panel's clock ticks just after each whole second), and the seconds
// never sent between two that were are told afterwards.
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTimer>

#include "boards/windows/BoardWindow.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"

class RunningClock {
 public:
  RunningClock() {
    modMain::ChronoRunning = 1;
    match_.start();
    panel_.setTimerType(Qt::PreciseTimer);
    panel_.setInterval(20);
    QObject::connect(&panel_, &QTimer::timeout, [this] {
      const qint64 second = match_.elapsed() / 1000;
      if (!sent_.isEmpty() && sent_.last() == second) return;
      sent_ << second;
      MatchState::set(MatchState::Clock, QStringLiteral("0:%1").arg(second, 2, 10, QLatin1Char('0')));
      BoardWindow::copyLiveValuesNow(match_.elapsed() % 1000);
    });
    panel_.start();
  }
  ~RunningClock() { modMain::ChronoRunning = 0; }
  RunningClock(const RunningClock&) = delete;
  RunningClock& operator=(const RunningClock&) = delete;

  void stop() { panel_.stop(); }
  qsizetype sent() const { return sent_.size(); }
  // The seconds between two sent ones that were never sent.
  QStringList missing() const {
    QStringList out;
    for (qsizetype i = 1; i < sent_.size(); ++i)
      for (qint64 s = sent_[i - 1] + 1; s < sent_[i]; ++s) out << QString::number(s);
    return out;
  }

 private:
  QElapsedTimer match_;
  QList<qint64> sent_;
  QTimer panel_;
};
