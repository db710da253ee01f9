#pragma once
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <vector>

// The ways a picture the operator chose can be missing when a board shows it, each made in a
// folder of the test's: the board must show nothing in its place, never the engine's broken
// picture. And a picture that is there, to show beside them.
namespace notthere {

struct Picture {
  const char* kind;
  QString path;
  // A picture whose header the program reads and whose copy at the board's size it makes for the
  // page (the page never reads it whole): a slot waits for the copy, until the program finds it
  // cannot read the picture.
  bool copied = false;
};

// A picture of 32 x 32 in the folder, named name.
inline QString realPicture(const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(QColor(40, 160, 60));
  const QString path = folder + "/" + name;
  image.save(path, "PNG");
  return path;
}

// A JPEG of a few hundred bytes whose header says it has the size given: a small one encoded
// (progressive or in one scan) and its frame header's size written over; `before` put in front
// of its frame header (bytes libjpeg passes over).
inline QByteArray jpegSaying(QSize size, bool progressive, const QByteArray& before = QByteArray()) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  if (!writer.write(image)) return QByteArray();
  for (qsizetype at = 2; at + 9 < jpeg.size(); ++at) {
    const uchar marker = uchar(jpeg[at + 1]);
    if (uchar(jpeg[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      jpeg.replace(at + 5, 4, QByteArray() + char(size.height() >> 8) + char(size.height()) + char(size.width() >> 8) + char(size.width()));
      return jpeg.insert(at, before);
    }
  }
  return QByteArray();
}

// No path, no file, a FIFO, a device, a folder, a file that holds no picture, and a picture a
// board's page would take gigabytes to read (a JPEG of 20000 x 20000 in one scan: the program
// reads it at the size it shows it at, the page's engine whole), whose data is broken, in folder.
inline std::vector<Picture> pictures(const QString& folder) {
  QDir().mkpath(folder);
  const QString fifo = folder + "/fifo.png", device = folder + "/zero.png", dir = folder + "/folder.png",
                text = folder + "/text.png";
  ::mkfifo(QFile::encodeName(fifo).constData(), 0644);
  QFile::link(QStringLiteral("/dev/zero"), device);
  QDir().mkpath(dir);
  QFile f(text);
  if (f.open(QIODevice::WriteOnly)) f.write("no picture in here");
  const QString huge = folder + "/huge.jpg";
  QFile h(huge);
  if (h.open(QIODevice::WriteOnly)) h.write(jpegSaying(QSize(20000, 20000), false));
  return {
      {"no path", QString()},
      {"no file", folder + "/gone.png"},
      {"a FIFO", fifo},
      {"a device", device},
      {"a folder", dir},
      {"a file that holds no picture", text},
      {"a picture a page would take gigabytes to read", huge, true},
  };
}

}  // namespace notthere
