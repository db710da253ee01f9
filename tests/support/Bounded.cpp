#include "support/Bounded.h"

#include "support/CrashStacks.h"
#include "platform/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QThreadPool>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A /proc/<pid>/status figure in KiB ("VmSize", "VmRSS"); 0 when there is none.
qint64 statusKiB(pid_t pid, const char* field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(QByteArray(field) + ':')) return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

void writeAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += n;
  }
}

}  // namespace

QString runBounded(const std::function<QString()>& work, int deadlineMs, int memoryMb, int residentMostMb) {
  int answer[2];
  if (::pipe(answer) != 0) return QStringLiteral("no pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
  // The bound is on top of what the process has mapped already (libraries, the web engine's
  // reserved ranges): the child may take memoryMb more.
  const qint64 mapped = statusKiB(::getpid(), "VmSize") * 1024;
  // The child has the forking thread only: a lock another thread held at the fork (a picture being
  // read on a pool's thread, the memory allocator's inside it) would be waited on there for ever.
  // The pools' reads end first, and their idle threads go: both idle at once, as a read of one
  // may hand work to the other (a large picture's conversion is made in parts on the global pool;
  // waited for one after the other, a read ending late could leave the global pool a thread the
  // child has not, and the child's conversion would wait for it for ever).
  do {
    platform::slowPictureReads().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
  } while (platform::slowPictureReads().activeThreadCount() > 0);
  const pid_t child = ::fork();
  if (child < 0) return QStringLiteral("no child process: ") + QString::fromLocal8Bit(std::strerror(errno));
  if (child == 0) {
    ::close(answer[0]);
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);  // (read by gdb, the parent's other child, if it never ends)
    const rlimit bound{rlim_t(mapped + qint64(memoryMb) * 1024 * 1024), rlim_t(mapped + qint64(memoryMb) * 1024 * 1024)};
    ::setrlimit(RLIMIT_AS, &bound);
    QByteArray result;
    try {
      result = work().toUtf8();
    } catch (const std::bad_alloc&) {
      result = QStringLiteral("ran out of its %1 MB: it reads without end").arg(memoryMb).toUtf8();
    }
    // "." stands for all held, so an empty answer means the child never got to say anything.
    writeAll(answer[1], result.isEmpty() ? QByteArray(".") : result);
    ::_exit(0);
  }
  ::close(answer[1]);
  QByteArray said;
  QElapsedTimer took;
  took.start();
  bool ended = false, heldTooMuch = false;
  while (!ended) {
    const qint64 left = deadlineMs - took.elapsed();
    if (left <= 0) break;
    if (residentMostMb > 0 && residentMb(child) > residentMostMb) {
      heldTooMuch = true;
      break;
    }
    pollfd p{answer[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, residentMostMb > 0 ? int(qMin<qint64>(left, 20)) : int(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0 && residentMostMb > 0) continue;
    if (ready <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(answer[0], buffer, sizeof buffer);
    if (n > 0) said.append(buffer, n);
    else if (n == 0 || errno != EINTR) ended = true;  // the child closed its end: it has ended
  }
  ::close(answer[0]);
  if (!ended) {
    // (Seldom met again by hand: where the child stood is said before it goes.)
    if (!heldTooMuch) {
      std::fprintf(stderr, "*** the bounded child %d did not end within %d ms; where each of its threads stood:\n", int(child), deadlineMs);
      crashstacks::tellStacks(child);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (heldTooMuch) return QStringLiteral("held more than %1 MB").arg(residentMostMb);
    return QStringLiteral("did not end within %1 ms: it waits on something").arg(deadlineMs);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    return QStringLiteral("ended by signal %1 (%2), within its %3 MB or beyond")
        .arg(WTERMSIG(status))
        .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))))
        .arg(memoryMb);
  if (said.isEmpty()) return QStringLiteral("ended without an answer (exit code %1)").arg(WEXITSTATUS(status));
  return said == "." ? QString() : QString::fromUtf8(said);
}

qint64 residentMb(pid_t pid) { return statusKiB(pid, "VmRSS") / 1024; }

qint64 peakResidentMb() { return statusKiB(::getpid(), "VmHWM") / 1024; }

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

bool waitsOnAFifo(pid_t pid) {
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile wchan(tasks + QLatin1Char('/') + task + QStringLiteral("/wchan"));
    if (wchan.open(QIODevice::ReadOnly) && wchan.readAll().trimmed() == "wait_for_partner") return true;
  }
  return false;
}
