#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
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

// No path, no file, a FIFO, a device, a folder, and a file that holds no picture, in folder.
inline std::vector<Picture> pictures(const QString& folder) {
  QDir().mkpath(folder);
  const QString fifo = folder + "/fifo.png", device = folder + "/zero.png", dir = folder + "/folder.png",
                text = folder + "/text.png";
  ::mkfifo(QFile::encodeName(fifo).constData(), 0644);
  QFile::link(QStringLiteral("/dev/zero"), device);
  QDir().mkpath(dir);
  QFile f(text);
  if (f.open(QIODevice::WriteOnly)) f.write("no picture in here");
  return {
      {"no path", QString()},
      {"no file", folder + "/gone.png"},
      {"a FIFO", fifo},
      {"a device", device},
      {"a folder", dir},
      {"a file that holds no picture", text},
  };
}

}  // namespace notthere
