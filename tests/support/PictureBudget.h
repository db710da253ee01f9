#pragma once
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <unistd.h>

#include "platform/MovingPicture.h"
#include "support/Bounded.h"

// Reads up to `frames` frames of a picture file as a playing picture of the media window asks
// for them (at most 320 x 180), in a process of its own (runBounded, its deadline a generous
// 20 s), and says what broke the budget: "" when the read held it, else the memory or time it
// took beyond mostMb or mostMs, or whether it moved when `moves` (0 or 1) says otherwise.
inline QString readFramesWithinBudget(const QString& file, int frames, qint64 mostMb, qint64 mostMs, int moves = -1) {
  return runBounded(
      [&] {
        resetPeakResident();
        const qint64 before = residentMb(::getpid());
        QElapsedTimer took;
        took.start();
        platform::FrameReader reader(file, QSize(320, 180), false);
        bool moved = false;
        for (int i = 0; i < frames; ++i) {
          const platform::FrameReader::Frame frame = reader.next();
          moved = moved || (i > 0 && !frame.image.isNull());
          if (frame.last) break;
        }
        const qint64 grew = peakResidentMb() - before;
        if (moves >= 0 && moved != bool(moves)) return QStringLiteral("moved: %1").arg(moved);
        if (grew > mostMb) return QStringLiteral("took %1 MB").arg(grew);
        if (took.elapsed() > mostMs) return QStringLiteral("took %1 ms").arg(took.elapsed());
        return QString();
      },
      20000, int(mostMb) + 1024);
}
