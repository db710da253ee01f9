#pragma once
#include <QSize>
#include <QString>
#include <QTemporaryFile>
#include <QThreadPool>
#include <unistd.h>

#include "platform/MovingPicture.h"
#include "support/Bounded.h"
#include "support/CpuTime.h"

// Reads up to `frames` frames of a picture file as a playing picture of the media window asks
// for them (at most 320 x 180), in a process of its own, and says what broke the budget: "" when
// the read held it, else the memory or processor time it took beyond mostMb or mostMs, or whether
// it moved when `moves` (0 or 1) says otherwise. The time is the child's processor time (the
// reading thread and the pool's threads it hands a scaling to), which busy processes beside it do
// not stretch; a read that waits instead of working is caught by runBounded's deadline on the
// clock, a generous 60 s. What the read took goes to `cost` when given (left at zero when the
// child could not say).
struct PictureCost {
  qint64 ms = 0, mb = 0;
};
inline QString readFramesWithinBudget(const QString& file, int frames, qint64 mostMb, qint64 mostMs, int moves = -1,
                                      PictureCost* cost = nullptr) {
  // (The child is a copy of this process: it says what it took through a file.)
  QTemporaryFile said;
  if (cost) said.open();
  // The child has this thread only: the pool's idle threads, which Qt's scaling of a large
  // picture hands its parts to, would be waited on there for ever. The pool lets them go first.
  QThreadPool::globalInstance()->waitForDone();
  const QString result = runBounded(
      [&] {
        resetPeakResident();
        const qint64 before = residentMb(::getpid());
        const CpuTimer took(CpuTimer::ThisProcess);
        platform::FrameReader reader(file, QSize(320, 180), false);
        bool moved = false;
        for (int i = 0; i < frames; ++i) {
          const platform::FrameReader::Frame frame = reader.next();
          moved = moved || (i > 0 && !frame.image.isNull());
          if (frame.last) break;
        }
        const qint64 grew = peakResidentMb() - before;
        if (cost) {
          said.write(QByteArray::number(took.elapsedMs()) + ' ' + QByteArray::number(grew));
          said.flush();
        }
        if (moves >= 0 && moved != bool(moves)) return QStringLiteral("moved: %1").arg(moved);
        if (grew > mostMb) return QStringLiteral("took %1 MB").arg(grew);
        if (took.elapsedMs() > mostMs) return QStringLiteral("took %1 ms of processor time").arg(took.elapsedMs());
        return QString();
      },
      60000, int(mostMb) + 1024);
  if (cost) {
    said.seek(0);
    const QList<QByteArray> figures = said.readAll().split(' ');
    *cost = figures.size() == 2 ? PictureCost{figures[0].toLongLong(), figures[1].toLongLong()} : PictureCost();
  }
  return result;
}
