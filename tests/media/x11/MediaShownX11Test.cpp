// The media window on its own Xvfb with libmpv's own X11 video output, read back from the X server
// while a running list plays, with busy processes beside it: every row is seen on the stadium
// screen while it is the playing row (a clip after a page, after a picture and after itself; a
// page and a picture after a clip), every time round the list.
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "MediaFixture.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

// The seven bars of the upper part of a colour-bar clip, left to right.
const QColor kBars[] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0}, {191, 0, 191}, {191, 0, 0}, {0, 0, 191}};

// A 1080p clip of colour bars (H.264 in MP4, with a tone), or "" when ffmpeg fails.
QString barsClip(double seconds) {
  const QString file = testclips::folder().path() + QStringLiteral("/bars_%1s.mp4").arg(seconds);
  if (QFile::exists(file)) return file;
  QProcess ff;
  ff.start(QStringLiteral("ffmpeg"),
           {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("smptebars=size=1920x1080:rate=25:duration=%1").arg(seconds),
            "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v", "libx264",
            "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", file});
  if (!ff.waitForFinished(120000) || ff.exitCode() != 0) return QString();
  return file;
}

// A row of the list and what the screen shows while it plays: the clip's bars, or one colour.
struct Row {
  const char* what;
  QString path;
  QString type;
  QColor colour;  // invalid: the clip's bars
};

bool shows(const QImage& shot, const Row& row) {
  if (shot.isNull()) return false;
  if (!row.colour.isValid()) {
    // The bars' centres at a third of the height (the clip covers the board at its proportions).
    const int y = shot.height() / 3;
    for (int i = 0; i < 7; ++i)
      if (!x11test::near(shot.pixelColor((2 * i + 1) * shot.width() / 14, y), kBars[i], 40)) return false;
    return true;
  }
  for (int q = 0; q < 4; ++q)
    if (!x11test::near(x11test::quadrantPixel(shot, shot.rect(), q), row.colour, 24)) return false;
  return true;
}

// Nothing but black on a grid of points over the board.
bool black(const QImage& shot) {
  if (shot.isNull()) return false;
  for (int i = 1; i < 6; ++i)
    for (int j = 1; j < 6; ++j)
      if (!x11test::near(shot.pixelColor(i * shot.width() / 6, j * shot.height() / 6), Qt::black, 20)) return false;
  return true;
}

class MediaShownX11Test : public MediaTest {
 protected:
  void SetUp() override {
    qunsetenv("KX_MPV_VO");  // the output the machine chooses: plain X11 here
    qputenv("KX_MPV_AO", "null");
    MediaTest::SetUp();
    playlistFiles::setProgramValues(640, 360, 3);
    modMain::BoardLeft = 100;
    modMain::BoardTop = 80;
  }
  QRect board() const { return QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight); }
};

TEST_F(MediaShownX11Test, EveryRowOfARunningListIsSeenWhileItPlays) {
  KX_REQUIRE_X11();
  const QString clip = barsClip(3);
  ASSERT_FALSE(clip.isEmpty());
  const QList<Row> rows = {
      {"page", testclips::page("shown.html", ""), "HTML document", QColor(0, 170, 102)},
      {"clip after a page", clip, "MPEG-4 video", QColor()},
      {"picture after a clip", testclips::picture("shown_red.png", QColor(220, 0, 0), 640, 360), "PNG image", QColor(220, 0, 0)},
      {"clip after a picture", clip, "MPEG-4 video", QColor()},
  };
  QString list;
  for (int i = 0; i < rows.size(); ++i) list += line(i + 1, rows[i].path, rows[i].type, rows[i].colour.isValid() ? "2" : "");
  writeList(0, list);
  frmCPMediaPlayer* panel = frmCPMediaPlayer::get();
  ASSERT_EQ(panel->fgAds->Rows(), rows.size() + 1);

  // The web engine's first start is no part of this: the page is shown once before the list.
  frmBoardMedia* w = frmBoardMedia::get();
  w->PlayMedia("nobody", rows[0].path, 0, 3);
  w->show();
  ASSERT_TRUE(waitUntil([&] { return shows(platform::ScreenCapture::grabDesktop(board()), rows[0]); }, 60000));

  // Every 60 ms, also inside the display's own waits, the board is read back and counted to the
  // row that plays at that moment.
  struct Turn {
    int row;
    bool seen;
  };
  QList<Turn> turns;
  QTimer sampler;
  sampler.setInterval(60);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (!modMain::MediaPlaylistRunning) return;
    const int row = panel->PlayingRow;
    if (turns.isEmpty() || turns.last().row != row) turns.append({row, false});
    Turn& t = turns.last();
    if (!t.seen && row >= 1 && row <= rows.size()) t.seen = shows(platform::ScreenCapture::grabDesktop(board()), rows[row - 1]);
  });
  constexpr int kPasses = 3;
  {
    // A load of 3 on 8 cores, as where the clips were seen to play unseen.
    const x11test::BusyProcesses load(qMax(1, QThread::idealThreadCount() * 3 / 8));
    sampler.start();
    panel->PlayListStart();
    // Every row of every pass, and the first row of the next (the page after a clip).
    EXPECT_TRUE(waitUntil([&] { return turns.size() > kPasses * rows.size() + 1; }, kPasses * 60000));
    panel->PlayListEnd();
    sampler.stop();
  }
  // The last turn may have been cut short by the end of the list.
  if (!turns.isEmpty()) turns.removeLast();
  for (int i = 0; i < turns.size(); ++i) {
    const Turn& t = turns[i];
    ASSERT_TRUE(t.row >= 1 && t.row <= rows.size());
    EXPECT_TRUE(t.seen) << rows[t.row - 1].what << " (row " << t.row << ", turn " << i + 1 << ") was not seen while it played";
  }
}

// Between two items the stadium screen holds the last picture until the next item's first frame:
// seen from outside the program while a list of clips (one of them 4K, slow to start) and a picture
// runs round, with busy processes beside it, the board is never black.
TEST_F(MediaShownX11Test, BetweenTwoItemsTheBoardIsNeverBlack) {
  KX_REQUIRE_X11();
  const QString bars = barsClip(2);
  const QString blue = testclips::colourClip("0x2060d0", 2);
  const QString big = testclips::colourClip("0xd0a020", 2, "3840x2160");
  ASSERT_FALSE(bars.isEmpty() || blue.isEmpty() || big.isEmpty());
  const QString pic = testclips::picture("held_red.png", QColor(220, 0, 0), 640, 360);
  writeList(0, line(1, bars, "MPEG-4 video", "") + line(2, big, "MPEG-4 video", "") + line(3, blue, "MPEG-4 video", "") +
                   line(4, pic, "PNG image", "3") + line(5, bars, "MPEG-4 video", "") + line(6, blue, "MPEG-4 video", ""));
  frmCPMediaPlayer* panel = frmCPMediaPlayer::get();
  // The list starts on a board that shows a picture already. (No page: a window that has shown
  // one is drawn another way, through the web engine's composition; an operator's usual list of
  // clips and pictures is not.)
  frmBoardMedia* w = frmBoardMedia::get();
  w->PlayMedia("nobody", pic, 0, 2);
  w->show();
  ASSERT_TRUE(waitUntil([&] { return shows(platform::ScreenCapture::grabDesktop(board()), Row{"", pic, "", QColor(220, 0, 0)}); }, 30000));

  QList<QByteArray> frames;
  {
    const x11test::BusyProcesses load(qMax(1, QThread::idealThreadCount() * 3 / 8));
    x11test::ScreenRecorder recorder(board());
    ASSERT_TRUE(recorder.started()) << "ffmpeg did not start";
    panel->PlayListStart();
    // Once round the list of six and on to its first row (a clip after a clip).
    int turns = 0, last = 0;
    EXPECT_TRUE(waitUntil([&] {
      if (panel->PlayingRow != last) ++turns, last = panel->PlayingRow;
      return turns > 6;
    }, 120000));
    frames = recorder.stop();
    panel->PlayListEnd();
  }
  EXPECT_GT(frames.size(), 100);
  // (The bars have black parts of their own: only frames wholly black count here.)
  const x11test::BlackFrames found = x11test::blackFrames(frames);
  EXPECT_TRUE(found.black.isEmpty()) << found.describe(frames.size()).toStdString();
}

// A list of every change of kind (picture, 1080p clip, page, 4K clip, picture) played twice, with
// busy processes beside it, recorded from outside: the board is never black, in whole or in part
// (a clip drawn into a corner, a page without its text), and every row reads "Playing" in turn.
TEST_F(MediaShownX11Test, AMixedListPlayedTwiceIsNeverBlackNorPartlyDrawn) {
  KX_REQUIRE_X11();
  const QList<testclips::ListRow> rows = testclips::mixedRows();
  QString list;
  for (int i = 0; i < rows.size(); ++i) {
    ASSERT_FALSE(rows[i].path.isEmpty());
    list += line(i + 1, rows[i].path, rows[i].type, rows[i].seconds);
  }
  writeList(0, list);
  modMain::ImagePlayDuration = 2;
  frmCPMediaPlayer* panel = frmCPMediaPlayer::get();
  ASSERT_EQ(panel->fgAds->Rows(), rows.size() + 1);
  // Each run of the list from its first row to its first row again: the rows seen playing, and
  // the recording from the first row's picture on.
  const auto runOnce = [&](int run) {
    SCOPED_TRACE(run);
    const x11test::BusyProcesses load(qMax(1, QThread::idealThreadCount() * 3 / 8));
    panel->PlayListStart();
    const Row first{"first row", rows[0].path, rows[0].type, QColor(220, 0, 0)};
    ASSERT_TRUE(waitUntil([&] { return shows(platform::ScreenCapture::grabDesktop(board()), first); }, 30000));
    x11test::ScreenRecorder recorder(board());
    ASSERT_TRUE(recorder.started()) << "ffmpeg did not start";
    QList<int> playing{1};
    int row = 1;
    EXPECT_TRUE(waitUntil([&] {
      if (panel->PlayingRow != row) row = panel->PlayingRow;
      // (Back at the first row: its status may read playing in the same look.)
      if (row == 1 && playing.size() > 1) return true;
      if (playing.last() != row && panel->fgAds->TextMatrix(row, PlaylistPanel::ColStatus).contains("Playing")) playing << row;
      return false;
    }, 90000)) << "rows seen playing: " << QDebug::toString(playing).toStdString();
    const QList<QByteArray> frames = recorder.stop();
    panel->PlayListEnd();
    EXPECT_EQ(playing, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_GT(frames.size(), 100);
    const x11test::BlackFrames found = x11test::blackFrames(frames);
    EXPECT_TRUE(found.black.isEmpty() && found.partial.isEmpty()) << found.describe(frames.size()).toStdString();
  };
  runOnce(1);
  runOnce(2);
}

// A page whose load takes longer than the display waits for a page to say it is ready (a busy
// machine, a slow server): the clip held at its last frame stays on the board until the page is
// drawn, never the view of a page not loaded yet (which is black), and then the page takes it.
TEST_F(MediaShownX11Test, APageSlowToLoadLeavesTheClipBeforeOnTheBoard) {
  KX_REQUIRE_X11();
  const QString blue = testclips::colourClip("0x2060d0", 1);
  ASSERT_FALSE(blue.isEmpty());
  const Row clip{"clip", blue, "", QColor(0x20, 0x60, 0xd0)};
  const Row page{"page", testclips::page("slow.html", "Slow"), "", QColor(0, 170, 102)};
  frmBoardMedia* w = frmBoardMedia::get();
  w->show();
  w->PlayMedia("nobody", clip.path, 0, 1);
  ASSERT_TRUE(waitUntil([&] { return !w->Starting() && w->wmp->PlayState() == 1; }, 30000)) << "the clip did not end";
  ASSERT_TRUE(shows(platform::ScreenCapture::grabDesktop(board()), clip));

  const SlowPageLoads slow(DisplayParams().pageWaitMs + 1500);
  w->PlayMedia("nobody", page.path, 0, 3);
  // What the board shows, read back every 30 ms until the page is on it.
  QStringList seen;
  bool pageShown = false;
  QTimer sampler;
  sampler.setInterval(30);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    const QImage shot = platform::ScreenCapture::grabDesktop(board());
    pageShown = shows(shot, page);
    const QString what = pageShown ? "page" : shows(shot, clip) ? "clip" : black(shot) ? "BLACK" : "other";
    if (seen.isEmpty() || seen.last() != what) seen << what;
  });
  sampler.start();
  EXPECT_TRUE(waitUntil([&] { return pageShown; }, 30000)) << "the page never came on";
  sampler.stop();
  EXPECT_EQ(seen.join(", ").toStdString(), "clip, page");
}

}  // namespace
