// What a page names of the local files, loaded in the real web engine: whatever is no file (a
// FIFO, a device, a socket, a folder) is never opened, and shows as a file that is not there
// shows. The engine opens a file on a thread of its own: on a FIFO that thread waits for a writer
// until the program's end, and holds that end. Each page is shown by kx_page_files_probe, a
// process of its own that ends as a program ends, bounded in time and memory, so a fault fails
// its own case, at once, and nothing hangs or eats the machine.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QUrl>
#include <iterator>
#include <list>
#include <sys/stat.h>

#include "support/Bounded.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

namespace {

constexpr int kEndWithinMs = 30000;
constexpr qint64 kMemoryMb = 1500;

class PageFilesTest : public ProgramFolderTest {
 protected:
  // Runs the probe on each page, all side by side (each in its own process); each one's line, or
  // what went wrong with it (prefixed "FAULT: ").
  QStringList probe(const QStringList& pages) {
    std::list<QProcess> probes;
    QStringList said;
    for (const QString& page : pages) {
      QProcess& p = probes.emplace_back();
      p.setProcessChannelMode(QProcess::SeparateChannels);
      p.start(QStringLiteral(KX_PAGE_FILES_PROBE), {page});
      said << QString();
    }
    waitUntil(
        [&] {
          bool all = true;
          int i = 0;
          for (QProcess& p : probes) {
            QString& fault = said[i++];
            if (p.state() == QProcess::NotRunning || !fault.isEmpty()) continue;
            all = false;
            const pid_t pid = static_cast<pid_t>(p.processId());
            if (waitsOnAFifo(pid)) fault = "FAULT: a thread of the engine waits to open a FIFO";
            else if (residentMb(pid) > kMemoryMb) fault = QString("FAULT: it grew past %1 MB").arg(kMemoryMb);
          }
          return all;
        },
        kEndWithinMs);
    int i = 0;
    for (QProcess& p : probes) {
      QString& line = said[i++];
      if (p.state() != QProcess::NotRunning) {
        if (line.isEmpty()) line = QString("FAULT: it did not end within %1 ms").arg(kEndWithinMs);
        p.kill();
        p.waitForFinished(10000);
      } else if (line.isEmpty()) {
        line = p.error() == QProcess::FailedToStart       ? QStringLiteral("FAULT: the probe did not start")
               : p.exitStatus() != QProcess::NormalExit ? QStringLiteral("FAULT: it crashed")
                                                        : QString::fromUtf8(p.readAllStandardOutput()).trimmed();
      }
    }
    return said;
  }
};

}  // namespace

// Every way a page names a file (a picture, a video, a style sheet, a script, a font and a
// background in its style) at something that is no file, and the page itself being one.
TEST_F(PageFilesTest, WhatIsNoFileIsNeverOpenedAndShowsAsMissing) {
  QImage control(8, 8, QImage::Format_RGB32);
  control.fill(Qt::green);
  ASSERT_TRUE(control.save(path("control.png")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0644), 0);
  QLocalServer socket;
  ASSERT_TRUE(socket.listen(path("socket")));
  ASSERT_TRUE(QDir().mkpath(path("folder.png")));
  const struct {
    const char* kind;
    std::function<void(const QString&)> make;
  } kinds[] = {
      {"a FIFO", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0644); }},
      {"a link to a FIFO", [&](const QString& p) { QFile::link(path("fifo"), p); }},
      {"a link to /dev/zero", [](const QString& p) { QFile::link("/dev/zero", p); }},
      {"a link to a socket", [&](const QString& p) { QFile::link(path("socket"), p); }},
      {"a folder", [&](const QString& p) { QFile::link(path("folder.png"), p); }},
  };
  // Every page is shown at once, each in its own probe (the web engine's start is most of a probe's time).
  QStringList pages;
  int n = 0;
  for (const auto& k : kinds) {
    const QString file = path(QString("nofile%1.png").arg(++n));
    k.make(file);
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    const QString page = QString(R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<link data-role="style" rel="stylesheet" href="%1" %2>
<style>@font-face{font-family:nofile;src:url(%1)} .back{background-image:url(%1);font-family:nofile}</style>
<script data-role="script" src="%1" %2></script></head><body>
<img data-role="img" src="%1" %2>
<video data-role="video" src="%1" autoplay muted onloadeddata="this.dataset.state='shown'"
 onerror="this.dataset.state='missing'"></video>
<div class="back">text</div><img data-role="control" src="control.png" %2></body></html>)")
                             .arg(url, "onload=\"this.dataset.state='shown'\" onerror=\"this.dataset.state='missing'\"");
    writeBytes(QString("page%1.html").arg(n), page.toUtf8());
    // A page naming it, and the page itself no file.
    pages << path(QString("page%1.html").arg(n)) << file;
  }
  const QStringList said = probe(pages);
  for (int i = 0; i < int(std::size(kinds)); ++i) {
    EXPECT_EQ(said[2 * i].toStdString(), "loaded=1 ok=1 style=missing script=missing img=missing video=missing control=shown")
        << "a page naming " << kinds[i].kind;
    // The page itself no file: its load fails, as for a page that is not there.
    EXPECT_EQ(said[2 * i + 1].toStdString(), "loaded=1 ok=0") << "the page itself " << kinds[i].kind;
  }
}
