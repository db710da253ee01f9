#pragma once
#include <QtGlobal>
#include <ctime>

// The processor time a thread, or the whole process with all its threads, has spent from the
// timer's start: the work done, which a busy machine does not stretch as it stretches the time on
// the clock. For budgets of work (a read, a load); a wait costs none, so what may wait needs a
// deadline on the clock as well.
class CpuTimer {
 public:
  enum Of { ThisThread, ThisProcess };
  explicit CpuTimer(Of of) : clock_(of == ThisThread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID), start_(now()) {}
  qint64 elapsedMs() const { return (now() - start_) / 1'000'000; }

 private:
  qint64 now() const {
    timespec t{};
    clock_gettime(clock_, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  }
  clockid_t clock_;
  qint64 start_;
};
