#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>

// Watches the thread it is made on (the GUI thread) for the longest time its event loop stood
// still: a timer of 5 ms, and the longest gap between two of its ticks. A busy machine keeps any
// thread from its CPU now and then, which is no stand-still of ours: the time the thread waited
// for a CPU in the gap (the kernel's run-queue wait of this thread) is taken off the gap. A wait
// of the thread itself (a lock, a read) counts in full.
class StallWatch {
 public:
  StallWatch() {
    tick_.setInterval(5);
    QObject::connect(&tick_, &QTimer::timeout, [this] { look(); });
  }
  void start() {
    longest_ = 0;
    queuedAt_ = queuedNs();
    since_.start();
    tick_.start();
  }
  // Stops watching; the time since the last tick counts as a gap too.
  void stop() {
    look();
    tick_.stop();
  }
  qint64 longestMs() const { return longest_; }
  // The nanoseconds this thread (or the main thread of the process pid) has waited on a run queue
  // so far (0 where the kernel does not say).
  static qint64 queuedNs(qint64 pid = 0) {
    QFile stat(pid ? QStringLiteral("/proc/%1/schedstat").arg(pid) : QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() >= 2 ? fields[1].trimmed().toLongLong() : 0;
  }

 private:
  void look() {
    const qint64 queued = queuedNs();
    const qint64 gap = since_.restart() - (queued - queuedAt_) / 1'000'000;
    queuedAt_ = queued;
    longest_ = std::max(longest_, gap);
  }
  QTimer tick_;
  QElapsedTimer since_;
  qint64 queuedAt_ = 0, longest_ = 0;
};
