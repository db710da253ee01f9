// The player's output window as the program starts and runs it (the probe: the player's own start,
// driven through its input), recorded from outside by the X server's pixels: a list of every
// change of kind plays, ends and starts again, never black between its items.
#include <QCoreApplication>
#include <functional>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "PlayerFixture.h"
#include "platform/capture/ScreenCapture.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

class PlayerOutputShownTest : public PlayerTest {
 protected:
  // Reads what the probe printed so far; each line as it came.
  bool readProbe() {
    while (probe.canReadLine()) {
      said << QString::fromLatin1(probe.readLine()).trimmed();
      when << (recording.isValid() ? recording.elapsed() : -1);
    }
    return true;
  }
  bool saidSince(qsizetype from, const QString& line) {
    readProbe();
    return said.indexOf(line, from) >= 0;
  }
  bool command(const char* line) {
    const qsizetype from = said.size();
    probe.write(line);
    // Rows of a running list may be told after the answer in the same read: look at every line since.
    return waitUntil([&] {
      readProbe();
      for (qsizetype i = from; i < said.size(); ++i)
        if (said[i].startsWith("OK")) return true;
      return false;
    }, 20000);
  }
  // Starts the probe (the player as the program starts it) and switches its output window on.
  // webGraphics: how its pages draw ("software", "gpu"; empty: as the machine chooses).
  void startProbe(const QString& webGraphics = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KX_MPV_AO", "null");
    if (!webGraphics.isEmpty()) env.insert("KX_WEB_GRAPHICS", webGraphics);
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationDirPath() + "/player_probe");
    ASSERT_TRUE(probe.waitForStarted(5000));
    // (Its start, web engine included, took more than 30 s beside a busy process on every core.)
    ASSERT_TRUE(waitUntil([&] { return readProbe() && !said.filter("READY").isEmpty(); }, 60000));
    ASSERT_TRUE(command("click 4\n")) << "Hide Display: the output window is on";
    shownWindow = answered();
  }
  // The output window's X window as the last answer told it.
  QString answered() const {
    for (qsizetype i = said.size() - 1; i >= 0; --i)
      if (said[i].startsWith("OK ")) return said[i].mid(3);
    return QString();
  }
  QString shownWindow;  // as the output window was switched on
  // Whether the lines since from hold these, in this order (other lines between them).
  bool saidInOrder(qsizetype from, const QStringList& lines) {
    readProbe();
    qsizetype at = from;
    for (const QString& l : lines) {
      at = said.indexOf(l, at);
      if (at < 0) return false;
      ++at;
    }
    return true;
  }
  // The output's rectangle and the settings of these lists (pictures and pages shown 2 s).
  void writeOutput() {
    writeProfile(1, output.y(), output.x(), output.width(), output.height());
    modINI::WriteINIValues(modCore::SettingsPath(), "SETTINGS", {{"PLAYLIST_MAX_FILE_COUNT", "50"}, {"IMAGE_PLAY_DURATION", "2"}});
  }
  // One run of the list, with busy processes beside it: Start Playlist; once its first row plays
  // and the output shows first (the X server may take a moment to draw it), the output is
  // recorded until done() holds for the lines said since; then End Playlist. The recording's
  // frames; turn gets the first line said while recording.
  QList<QByteArray> recordRun(const QColor& first, const std::function<bool(qsizetype)>& done, qsizetype& turn) {
    const x11test::BusyProcesses load(qMax(1, QThread::idealThreadCount() * 3 / 8));
    const qsizetype from = said.size();
    turn = from;
    EXPECT_TRUE(command("start\n"));
    if (!waitUntil([&] { return saidSince(from, "PLAYING 1"); }, 30000)) {
      ADD_FAILURE() << "the first row never played: " << timeline(from);
      return {};
    }
    if (!waitUntil([&] {
          const QImage shot = platform::ScreenCapture::grabDesktop(output);
          return !shot.isNull() && x11test::near(shot.pixelColor(shot.width() / 2, shot.height() / 2), first, 40);
        }, 30000)) {
      ADD_FAILURE() << "the first row is not seen on the output";
      return {};
    }
    x11test::ScreenRecorder recorder(output);
    if (!recorder.started()) {
      ADD_FAILURE() << "ffmpeg did not start";
      return {};
    }
    recording.start();
    turn = said.size();
    EXPECT_TRUE(waitUntil([&] { return done(turn); }, 120000)) << timeline(turn);
    const QList<QByteArray> frames = recorder.stop();
    EXPECT_TRUE(command("end\n"));
    return frames;
  }
  // No frame black, in whole or in part.
  void expectNeverBlack(const QList<QByteArray>& frames, qsizetype turn) {
    const x11test::BlackFrames found = x11test::blackFrames(frames);
    EXPECT_TRUE(found.black.isEmpty() && found.partial.isEmpty()) << found.describe(frames.size()).toStdString() << "\n"
                                                                  << timeline(turn);
    recording.invalidate();
  }
  void endProbe() {
    probe.closeWriteChannel();
    if (!probe.waitForFinished(10000)) probe.kill();
  }
  const QRect output{100, 80, 640, 360};
  QProcess probe;
  QStringList said;
  QList<qint64> when;      // when each line came, in ms from the recording's start
  QElapsedTimer recording;
  // The lines from, with their times: what the screen should have shown when.
  std::string timeline(qsizetype from) const {
    QStringList lines;
    for (qsizetype i = from; i < said.size(); ++i) lines << QStringLiteral("%1@%2").arg(said[i]).arg(when[i]);
    return lines.join(", ").toStdString();
  }
};

TEST_F(PlayerOutputShownTest, AMixedListPlaysTwiceNeverBlackNorPartlyDrawn) {
  KX_REQUIRE_X11();
  writeOutput();
  const QList<testclips::ListRow> rows = testclips::mixedRows();
  QString list;
  for (int i = 0; i < rows.size(); ++i) {
    ASSERT_FALSE(rows[i].path.isEmpty());
    list += line(i + 1, rows[i].path, rows[i].type, rows[i].seconds);
  }
  writeList(0, 0, list);
  ASSERT_NO_FATAL_FAILURE(startProbe());

  // Each run: Start Playlist, from the first row's picture on the screen to the first row again,
  // then End Playlist (the player's output then stays black until the next start: its window
  // keeps its visibility).
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const qsizetype from = said.size();
    qsizetype turn = from;
    const QList<QByteArray> frames = recordRun(QColor(220, 0, 0), [&](qsizetype t) { return saidSince(t, "ROW 1"); }, turn);
    // Every row became the playing row, and its status column read it playing, in order.
    QStringList seen = said.mid(from).filter(QRegularExpression("^(ROW|PLAYING) "));
    const int again = seen.lastIndexOf("ROW 1");
    if (again > 0) seen = seen.mid(0, again);
    EXPECT_EQ(seen.join(", ").toStdString(), "ROW 1, PLAYING 1, ROW 2, PLAYING 2, ROW 3, PLAYING 3, ROW 4, PLAYING 4, ROW 5, PLAYING 5");
    EXPECT_GT(frames.size(), 100);
    expectNeverBlack(frames, turn);
  }
  endProbe();
}

// A list that starts with a clip and has a page after it: the clip after the page comes on the
// output and plays to its end, round the list again, and after End Playlist and Start Playlist the
// same; the output is never black, in whole or in part, from the first clip's picture on. Pages
// drawn either way: on the GPU path (a machine with a graphics card) the output's window was made
// anew under its first page, and libmpv drew into the window that had gone.
class PlayerClipAfterPageTest : public PlayerOutputShownTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayerClipAfterPageTest, AClipAfterAPageComesOnAgainAndAgain) {
  KX_REQUIRE_X11();
  writeOutput();
  const QString clip = testclips::colourClip("0x2060d0", 2);
  ASSERT_FALSE(clip.isEmpty());
  writeList(0, 0, line(1, clip, "MPEG-4 video", "") + line(2, testclips::textPage("after_page.html", "#00aa66"), "HTML document", "2"));
  ASSERT_NO_FATAL_FAILURE(startProbe(QString::fromLatin1(GetParam())));
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    qsizetype turn = 0;
    // The page, the clip after it played to its end, and the page again.
    const QList<QByteArray> frames = recordRun(QColor(0x20, 0x60, 0xd0), [&](qsizetype t) {
      return saidInOrder(t, {"ROW 2", "PLAYING 2", "ROW 1", "PLAYING 1", "ROW 2"});
    }, turn);
    EXPECT_GT(frames.size(), 50);
    expectNeverBlack(frames, turn);
    // The output window is the one that was switched on: never made anew under a page (a
    // compositor showed the operator's window through the gap).
    EXPECT_EQ(answered().toStdString(), shownWindow.toStdString());
  }
  endProbe();
}

INSTANTIATE_TEST_SUITE_P(PagesDrawn, PlayerClipAfterPageTest, ::testing::Values("software", "gpu"));

}  // namespace
