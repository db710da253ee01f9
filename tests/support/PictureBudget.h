#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <unistd.h>

#include "platform/ImageControl.h"
#include "platform/MovingPicture.h"
#include "support/Bounded.h"
#include "support/CpuTime.h"
#include "support/StallWatch.h"
#include "support/WaitUntil.h"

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

// Shows a picture file as the media window shows one (an animated image control of 320 x 180,
// shown, the file loaded from the event loop: a still picture is read there, a moving one frame
// by frame on other threads), in a process of its own, until `frames` frames were shown, its one
// picture is there or it was refused; says what broke the budget: "" when the whole process's
// peak memory grew by at most mostMb and the GUI thread never stood still longer than mostGapMs
// (StallWatch: a busy machine's turns of other processes do not count). What it took goes to `cost` (ms: the longest stand-still).
inline QString showWithinBudget(const QString& file, int frames, qint64 mostMb, qint64 mostGapMs, PictureCost* cost = nullptr) {
  QTemporaryFile said;
  if (cost) said.open();
  QThreadPool::globalInstance()->waitForDone();
  const QString result = runBounded(
      [&] {
        ImageControl control;
        control.setAnimated(true);
        control.resize(320, 180);
        control.show();
        QCoreApplication::processEvents();  // the control shown and painted first
        resetPeakResident();
        const qint64 before = residentMb(::getpid());
        int shown = 0;
        bool ended = false;
        StallWatch watch;
        watch.start();
        QTimer::singleShot(0, &control, [&] {
          const bool read = control.LoadImage(file, control.size());
          auto* movie = control.findChild<platform::MovingPicture*>();
          if (!read || !movie) {
            ended = true;
            return;
          }
          QObject::connect(movie, &platform::MovingPicture::failed, [&] { ended = true; });
          QObject::connect(movie, &platform::MovingPicture::frameShown, [&, movie] {
            ended = ended || !movie->moves() || ++shown >= frames;
          });
        });
        const bool done = waitUntil([&] { return ended; }, 40000);
        watch.stop();
        const qint64 longestGap = watch.longestMs();
        const qint64 grew = peakResidentMb() - before;
        if (cost) {
          said.write(QByteArray::number(longestGap) + ' ' + QByteArray::number(grew));
          said.flush();
        }
        if (!done) return QStringLiteral("showed %1 frames of %2 in 40 s").arg(shown).arg(frames);
        if (grew > mostMb) return QStringLiteral("took %1 MB").arg(grew);
        if (longestGap > mostGapMs) return QStringLiteral("the GUI thread stood still for %1 ms").arg(longestGap);
        return QString();
      },
      // (The address space is left wide and what the child holds is watched: a reader that takes
      // memory as it decodes is seen taking it, not refused its first allocation.)
      60000, int(mostMb) + 16384, int(mostMb) + 512);
  if (cost) {
    said.seek(0);
    const QList<QByteArray> figures = said.readAll().split(' ');
    *cost = figures.size() == 2 ? PictureCost{figures[0].toLongLong(), figures[1].toLongLong()} : PictureCost();
  }
  return result;
}
