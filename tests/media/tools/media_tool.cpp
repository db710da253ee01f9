// The media window as the operator uses it, for measurements and looking at it (not a test):
//   media_tool latency <clip> [runs]     PlayMedia until the first frame is decoded, in ms
//   media_tool play <clip> <seconds>     plays the clip looped on the media window, <seconds> from its first frame
//   media_tool still <picture> <out.png>  one picture on the media window, then the screen
//   media_tool demo <outdir> <video> <picture> <page>
//                                         runs a playlist of the three on the media window and
//                                         saves a screenshot of each item (two rounds: it wraps)
// Runs in a temporary program folder made from the built one (KX_BUILD_BIN or ../bin).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "foundation/FormInstance.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "media/MediaInit.h"
#include "platform/ProcessSetup.h"
#include "platform/database/Database.h"
#include "media/frmBoardMedia.h"
#include "media/frmCPMediaPlayer.h"

namespace {

QString programFolder(QTemporaryDir& dir) {
  QString bin = qEnvironmentVariable("KX_BUILD_BIN");
  if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + "/../bin";
  QFile::copy(bin + "/kx6.db", dir.path() + "/kx6.db");
  QFile::setPermissions(dir.path() + "/kx6.db", QFile::ReadOwner | QFile::WriteOwner);
  QFile::copy(bin + "/kx_open.ini", dir.path() + "/kx_open.ini");
  qputenv("KEXORA_HOME", dir.path().toUtf8());
  return dir.path();
}

void board() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  modMain::BoardLeft = screen.x();
  modMain::BoardTop = screen.y();
  modMain::BoardWidth = screen.width();
  modMain::BoardHeight = screen.height();
  modMain::LangCode = "EN";
  modMain::ImagePlayDuration = 2;
  modMain::PlaylistMaxFileCount = 10;
  modMain::FileTypeVideo = "mp4,avi,mkv,mov";
  modMain::FileTypeImage = "png,jpg,bmp";
  modMain::FileTypeHTML = "htm,html";
}

struct Waiter : PlaylistOwner {};

int latency(const QString& clip, int runs) {
  frmBoardMedia* w = frmBoardMedia::get();
  w->StartForm();
  w->show();
  QList<double> ms;
  for (int i = 0; i < runs; ++i) {
    w->PlayListStop();
    w->show();
    QTest::qWait(300);
    QElapsedTimer t;
    t.start();
    // PlayMedia returns once the video output is configured, which follows the first decoded frame.
    w->PlayMedia("bench", clip, 0, 1);
    const double first = t.nsecsElapsed() / 1e6;
    QTest::qWaitFor([&] { return w->wmp->PlayState() == 3 && w->wmp->CurrentPosition() > 0; }, 10000);
    ms << first;
    std::printf("run %d: first frame %.1f ms, playing %.1f ms (width %d)\n", i + 1, first, t.nsecsElapsed() / 1e6,
                w->wmp->ImageSourceWidth());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("median first-frame latency: %.1f ms\n", ms[ms.size() / 2]);
  return 0;
}

int play(const QString& clip, int seconds) {
  frmBoardMedia* w = frmBoardMedia::get();
  w->StartForm();
  w->pLoop(true);
  // Each step is said as it comes (a test that gives up on the tool shows how far it came).
  std::printf("playing\n");
  std::fflush(stdout);
  w->PlayMedia("bench", clip, 0, 1);
  w->show();
  // The seconds count from the first frame shown, not from the start: a slow machine (or a
  // sanitized build beside a busy loop per core) takes many seconds to open the output. One that
  // never comes is said so.
  QElapsedTimer opening;
  opening.start();
  if (!QTest::qWaitFor([&] { return w->wmp->PlayState() == 3 && w->wmp->CurrentPosition() > 0; }, 90000)) {
    std::printf("no first frame in %lld ms: state %d\n", opening.elapsed(), w->wmp->PlayState());
    return 1;
  }
  std::printf("first frame in %lld ms\n", opening.elapsed());
  std::fflush(stdout);
  QTest::qWait(seconds * 1000);
  std::printf("position %s state %d\n", qPrintable(w->wmp->CurrentPositionString()), w->wmp->PlayState());
  return 0;
}

int demo(const QString& out, const QString& video, const QString& picture, const QString& page) {
  QDir().mkpath(out);
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  p->resize(1100, 420);
  for (const QString& f : {video, picture, page}) p->InsertMedia(f);
  p->fgAds->setTextMatrix(3, 3, "3");
  p->SavePlaylist(0);
  p->show();
  p->zCmdExt_Click(0);
  p->PlayListStart();
  frmBoardMedia* w = frmBoardMedia::get();
  int shot = 0;
  auto snap = [&](const QString& what) {
    QTest::qWait(what == "web" ? 1500 : 700);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString file = QStringLiteral("%1/%2_%3.png").arg(out).arg(++shot, 2, 10, QChar('0')).arg(what);
    screen.save(file);
    p->grab().save(QStringLiteral("%1/%2_panel.png").arg(out).arg(shot, 2, 10, QChar('0')));
    std::printf("%s: row %d, %s\n", qPrintable(file), p->PlayingRow, qPrintable(p->fgAds->TextMatrix(p->PlayingRow, 1)));
  };
  for (int round = 0; round < 2; ++round) {
    QTest::qWaitFor([&] { return w->wmp->isVisible() && w->wmp->PlayState() == 3; }, 15000);
    snap("video");
    QTest::qWaitFor([&] { return w->ai->isVisible(); }, 15000);
    snap("picture");
    QTest::qWaitFor([&] { return w->pFrame->isVisible(); }, 15000);
    snap("web");
    QTest::qWaitFor([&] { return p->PlayingRow == 1; }, 15000);
  }
  p->PlayListEnd();
  return 0;
}

int run(const QStringList& args) {
  const QString mode = args[1];
  if (mode == "latency") return latency(args[2], args.size() > 3 ? args[3].toInt() : 5);
  if (mode == "play") return play(args[2], args.size() > 3 ? args[3].toInt() : 30);
  if (mode == "still" && args.size() >= 4) {  // still <picture> <out.png>: one picture, then the screen
    frmBoardMedia* w = frmBoardMedia::get();
    w->StartForm();
    w->PlayMedia("tool", args[2], 0, 2);
    w->show();
    QTest::qWait(1500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(args[3]);
    return 0;
  }
  if (mode == "demo" && args.size() >= 6) return demo(args[2], args[3], args[4], args[5]);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  platform::keepStandardStreamsOpen();  // as the programs do
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: media_tool latency <clip> [runs] | play <clip> <seconds> | demo <outdir> <video> <picture> <page>\n");
    return 2;
  }
  QTemporaryDir dir;
  programFolder(dir);
  board();
  db::open(dir.path() + "/kx6.db");
  modDatabase::InstallLangSource();
  media::init();
  const int code = run(args);
  // The player's threads must be stopped before the process ends: a libmpv output thread still
  // running into the X library's exit handlers crashes the end.
  forms::unloadAll();
  return code;
}
