// The picture path fed damaged pictures: each read, frame after frame as the media window plays
// it, in a process of its own with a budget of time and memory. Runs in the sanitized pass too
// (media_tests), where a read out of bounds fails it. KX_FUZZ_SEED gives other mutants.
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <iostream>

#include "support/PictureBudget.h"
#include "support/TestClips.h"

namespace {

quint32 be32At(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

void putBe32At(QByteArray& b, qsizetype at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (24 - 8 * i));
}

quint32 crcOf(const char* bytes, qsizetype size) {
  quint32 c = 0xFFFFFFFFu;
  for (qsizetype i = 0; i < size; ++i) {
    c ^= uchar(bytes[i]);
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// A PNG's chunk checks made right again after a mutation, so that the mutant reaches past them.
void fixChecks(QByteArray& png) {
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const qint64 length = be32At(png, at);
    if (length > png.size() - at - 12) return;
    putBe32At(png, at + 8 + length, crcOf(png.constData() + at + 4, length + 4));
    at += 12 + length;
  }
}

QByteArray mutant(const QByteArray& seed, QRandomGenerator& random) {
  QByteArray bytes = seed;
  switch (random.bounded(5)) {
    case 0:  // bytes flipped
      for (int i = 0, n = random.bounded(1, 9); i < n; ++i) bytes[random.bounded(bytes.size())] ^= char(1 << random.bounded(8));
      break;
    case 1:  // a large number where a size or a place may stand
      putBe32At(bytes, random.bounded(qMax<qsizetype>(1, bytes.size() - 4)), random.bounded(2) ? 0x7FFFFFFFu : 16384u);
      break;
    case 2:  // cut short
      bytes.truncate(random.bounded(bytes.size()));
      break;
    case 3: {  // a piece repeated (a chunk again, frames again)
      const int from = random.bounded(bytes.size()), length = random.bounded(1, qMin<int>(4096, int(bytes.size()) - from + 1));
      bytes.insert(random.bounded(bytes.size()), bytes.mid(from, length));
      break;
    }
    default:  // a piece taken out
      bytes.remove(random.bounded(bytes.size()), random.bounded(1, 64));
      break;
  }
  if (bytes.startsWith("\x89PNG") && random.bounded(4) != 0) fixChecks(bytes);
  return bytes;
}

constexpr int kFewestMutants = 10;

}  // namespace

TEST(PictureFuzz, DamagedPicturesAreReadWithinTheirBudget) {
  QStringList seeds = {testclips::movingPicture("fuzz.png", {"red", "blue", "lime"}, 32, 18),
                             testclips::movingPicture("fuzz.gif", {"red", "blue"}, 32, 18),
                             testclips::movingPicture("fuzz.webp", {"red", "blue"}, 32, 18),
                             testclips::pictureFile("fuzz_still.png", "red", 32, 18),
                             testclips::pictureFile("fuzz_still.jpg", "red", 32, 18)};
  QList<QByteArray> seedBytes;
  for (const QString& file : seeds) {
    ASSERT_FALSE(file.isEmpty()) << "ffmpeg could not write a seed";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    seedBytes << f.readAll();
  }
  // The moving PNG again with a canvas of 16384 x 16384: its mutants try the canvas budget.
  QByteArray huge = seedBytes[0];
  putBe32At(huge, 16, 16384);
  putBe32At(huge, 20, 16384);
  fixChecks(huge);
  seeds << seeds[0];
  seedBytes << huge;
  const quint32 seed = qEnvironmentVariableIsSet("KX_FUZZ_SEED") ? qEnvironmentVariableIntValue("KX_FUZZ_SEED") : 70;
  QRandomGenerator random(seed);
  QElapsedTimer all;
  all.start();
  int read = 0;
  PictureCost slowest, largest;
  // Ten mutants at least, two of each seed; then as many as about half a minute holds (the
  // sanitized build reads slower, a busy machine slower still), 400 at most.
  for (int i = 0; i < 400 && (i < kFewestMutants || all.elapsed() < 30000); ++i, ++read) {
    const int which = i % seedBytes.size();
    const QByteArray bytes = mutant(seedBytes[which], random);
    const QString file = testclips::file(QStringLiteral("mutant") + seeds[which].mid(seeds[which].lastIndexOf('.')), bytes);
    // A canvas of 8K holds 127 MB, a still picture decoded whole at most 256 MB; five seconds of
    // processor time is many times what any read takes.
    PictureCost cost;
    const QString result = readFramesWithinBudget(file, 12, 700, 5000, -1, &cost);
    if (cost.ms > slowest.ms) slowest = cost;
    if (cost.mb > largest.mb) largest = cost;
    if (!result.isEmpty()) {
      QFile keep(QStringLiteral("%1/fuzz_failed_%2_%3").arg(QDir::tempPath()).arg(seed).arg(i) + seeds[which].mid(seeds[which].lastIndexOf('.')));
      if (keep.open(QIODevice::WriteOnly)) keep.write(bytes);
      ADD_FAILURE() << "mutant " << i << " of seed " << seed << " (kept as " << keep.fileName().toStdString() << "): " << result.toStdString();
    }
  }
  RecordProperty("mutants_read", read);
  RecordProperty("slowest_ms", int(slowest.ms));
  RecordProperty("peak_mb", int(largest.mb));
  std::cout << "mutants read " << read << ", the slowest in " << slowest.ms << " ms of processor time (" << slowest.mb << " MB), the largest "
            << largest.mb << " MB (" << largest.ms << " ms)" << std::endl;
  // (About 150 here, 50 in the sanitized build.)
}
