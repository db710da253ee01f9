#pragma once
#include <QObject>
#include <QTimer>

// A timer with the rules the banner rotation relies on: intervals of 0..65535 ms (a larger or
// negative one is refused and the old one kept), an interval of 0 never ticks although enabled,
// and setting the interval starts the count again. The count runs on Clock, so a test fixes the
// clock, moves it and calls runIfDue() instead of waiting; in the program a QTimer calls it.
class RotationTimer : public QObject {
  Q_OBJECT
 public:
  static constexpr int MaxInterval = 65535;

  explicit RotationTimer(QObject* parent = nullptr);

  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int Interval() const { return interval_; }
  // False (interval unchanged) when ms lies outside 0..MaxInterval.
  bool setInterval(int ms);

  // Ticks when the interval has passed on Clock since the count started; true when it ticked.
  bool runIfDue();

 signals:
  void Timer();

 private:
  void restart();
  void realTick();

  QTimer real_;
  bool enabled_ = false;
  int interval_ = 0;
  qint64 startedAt_ = 0;
};
