#pragma once
#include <QByteArray>
#include <QRandomGenerator>

// size bytes from the random generator seeded with seed: every byte set, so a seed gives the
// same bytes at every run. With noZero no byte is 0: such bytes can never pass for UTF-16 text
// (whose Latin characters carry a zero byte), so a reader must refuse them on its 8-bit path.
inline QByteArray randomBytes(quint32 seed, qsizetype size, bool noZero = false) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& b : bytes) b = char(noZero ? random.bounded(1, 256) : random.bounded(256));
  return bytes;
}
