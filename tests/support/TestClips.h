#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "support/WaitUntil.h"

// Short media made at test time (nothing committed): clips by ffmpeg's test source, pictures
// and pages written directly. Clips are made once per test process and kept in a folder of
// their own, since every case copies nothing from them.
namespace testclips {

inline QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// A clip of the given length and size (H.264 in MP4, with a tone), or "" when ffmpeg fails.
inline QString clip(double seconds = 2, int width = 160, int height = 90, const QString& name = QString()) {
  const QString file = folder().path() + "/" +
                       (name.isEmpty() ? QStringLiteral("clip_%1s_%2x%3.mp4").arg(seconds).arg(width).arg(height) : name);
  if (QFile::exists(file)) return file;
  QProcess ff;
  ff.start(QStringLiteral("ffmpeg"),
           {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1x%2:rate=25:duration=%3").arg(width).arg(height).arg(seconds),
            "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v", "libx264",
            "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", file});
  if (!ff.waitForFinished(60000) || ff.exitCode() != 0) return QString();
  return file;
}

// A clip whose index stands at its start and whose second half is cut off: it loads and plays
// until the data runs out.
inline QString clipCutPartWay(double seconds = 4) {
  const QString whole = folder().path() + QStringLiteral("/whole_%1s.mp4").arg(seconds);
  QProcess ff;
  ff.start(QStringLiteral("ffmpeg"),
           {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("testsrc=size=160x90:rate=25:duration=%1").arg(seconds),
            "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v", "libx264",
            "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-movflags", "+faststart", whole});
  if (!ff.waitForFinished(60000) || ff.exitCode() != 0) return QString();
  QFile f(whole);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  const QString cut = folder().path() + QStringLiteral("/cut_%1s.mp4").arg(seconds);
  QFile out(cut);
  if (out.open(QIODevice::WriteOnly)) out.write(bytes.left(bytes.size() / 2));
  return cut;
}

// A file of the given bytes (a clip or picture that is not what its name says, cut short or empty).
inline QString file(const QString& name, const QByteArray& bytes) {
  const QString path = folder().path() + "/" + name;
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

// Clips the player cannot play: empty, cut short (its index lies at the end of the file), and
// text named as a clip.
struct Unplayable {
  const char* what;
  QString path;
};
inline QList<Unplayable> unplayableClips() {
  QFile whole(clip(2));
  whole.open(QIODevice::ReadOnly);
  return {{"empty", file("empty.mp4", QByteArray())},
          {"truncated", file("truncated.mp4", whole.read(4000))},
          {"misnamed", file("misnamed.mp4", "this is no clip\n")}};
}

// A picture of one colour made by ffmpeg (not by the reader under test), in the format its name's
// extension says (png, jpg, gif, bmp, webp...); "" when ffmpeg fails.
inline QString pictureFile(const QString& name, const QString& colour = "blue", int width = 160, int height = 90) {
  const QString file = folder().path() + "/" + name;
  if (QFile::exists(file)) return file;
  QProcess ff;
  ff.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                      QStringLiteral("color=c=%1:size=%2x%3").arg(colour).arg(width).arg(height),
                                      "-frames:v", "1", file});
  if (!ff.waitForFinished(120000) || ff.exitCode() != 0) return QString();
  return file;
}

// A picture that moves (an animated GIF, WebP or PNG by its name's extension), made by ffmpeg: a
// quarter of a second of each colour in turn, looping for ever; "" when ffmpeg fails.
inline QString movingPicture(const QString& name, const QStringList& colours, int width = 160, int height = 90) {
  const QString file = folder().path() + "/" + name;
  if (QFile::exists(file)) return file;
  QStringList args = {"-v", "error", "-y"};
  QString concat;
  for (int i = 0; i < colours.size(); ++i) {
    args << "-f" << "lavfi" << "-i" << QStringLiteral("color=c=%1:size=%2x%3:rate=4:duration=0.25").arg(colours[i]).arg(width).arg(height);
    concat += QStringLiteral("[%1]").arg(i);
  }
  args << "-filter_complex" << concat + QStringLiteral("concat=n=%1:v=1").arg(colours.size());
  if (name.endsWith(".webp")) args << "-c:v" << "libwebp_anim";
  if (name.endsWith(".png")) args << "-f" << "apng" << "-plays" << "0" << file;
  else args << "-loop" << "0" << file;
  QProcess ff;
  ff.start(QStringLiteral("ffmpeg"), args);
  if (!ff.waitForFinished(120000) || ff.exitCode() != 0) return QString();
  return file;
}

// Whether what shown() gives turns red and blue in turn (at its centre) within the time: a
// movingPicture of those colours is seen to move.
inline bool movesRedAndBlue(const std::function<QImage()>& shown, int timeoutMs = 10000) {
  bool red = false, blue = false;
  return waitUntil([&] {
    const QImage image = shown();
    if (image.isNull()) return false;
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    red = red || (c.red() > 230 && c.blue() < 30);
    blue = blue || (c.blue() > 230 && c.red() < 30);
    return red && blue;
  }, timeoutMs);
}

// A large picture (decoded, it needs more than Qt's 128 MB image limit).
inline QString largePicture(const QString& name, const QString& colour, int width, int height) {
  return pictureFile(name, colour, width, height);
}

inline QString picture(const QString& name, QColor color, int width = 160, int height = 90) {
  const QString file = folder().path() + "/" + name;
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(color);
  img.save(file);
  return file;
}

inline QString page(const QString& name, const QString& body) {
  const QString file = folder().path() + "/" + name;
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) f.write(("<html><body style='margin:0;background:#0a6;color:#fff;font:40px sans-serif'>" + body + "</body></html>").toUtf8());
  return file;
}

// A clip of one colour at a size (H.264 in MP4), or "" when ffmpeg fails.
inline QString colourClip(const QString& colour, double seconds, const QString& size = QStringLiteral("1920x1080")) {
  const QString file = folder().path() + QStringLiteral("/colour_%1_%2s_%3.mp4").arg(colour).arg(seconds).arg(size);
  if (QFile::exists(file)) return file;
  QProcess ff;
  ff.start(QStringLiteral("ffmpeg"),
           {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("color=c=%1:size=%3:rate=25:duration=%2").arg(colour).arg(seconds).arg(size),
            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", file});
  if (!ff.waitForFinished(120000) || ff.exitCode() != 0) return QString();
  return file;
}

// A page on black whose colour is all in its text (rows of full blocks in the colour): a page
// shown before its text is drawn shows black.
inline QString textPage(const QString& name, const QString& colour) {
  QString rows;
  for (int i = 0; i < 12; ++i) rows += QString(40, QChar(0x2588)) + "<br>";
  const QString file = folder().path() + "/" + name;
  QFile f(file);
  if (f.open(QIODevice::WriteOnly))
    f.write(("<html><body style='margin:0;background:#000;color:" + colour +
             ";font:60px/50px DejaVu Sans;overflow:hidden;white-space:nowrap'>" + rows + "</body></html>").toUtf8());
  return file;
}

// A row of a playlist: the file, the type text the panel stores and the showing time.
struct ListRow {
  QString path, type, seconds;
};

// Picture, 1080p clip, page, 4K clip, picture: every change of kind a list makes, none of them
// black (empty paths when ffmpeg failed).
inline QList<ListRow> mixedRows() {
  return {{picture("mixed_red.png", QColor(220, 0, 0), 640, 360), "PNG image", "2"},
          {colourClip("0x2060d0", 2), "MPEG-4 video", ""},
          {textPage("mixed_page.html", "#00aa66"), "HTML document", "3"},
          {colourClip("0xd0a020", 2, "3840x2160"), "MPEG-4 video", ""},
          {picture("mixed_pink.png", QColor(230, 120, 200), 640, 360), "PNG image", "2"}};
}

}  // namespace testclips
