// The player on a real X display: the output window lands at the selected profile's rectangle
// and moves with the profile buttons.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "PlayerFixture.h"
#include "support/x11/Xvfb.h"

namespace {

// Drives a separate player_probe process on a virtual display, writing one command at a time to
// its standard input and reading a reply to each. The second word of a reply is passed to xwininfo
// as a window id, so position and visibility come from the X server and not from the player's own
// values.
class PlayerOnX11Test : public PlayerTest {};

TEST_F(PlayerOnX11Test, ProfileButtonsMoveTheOutputWindow) {
  Xvfb x;
  if (!x.start()) GTEST_SKIP() << "no Xvfb on this machine";
  const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
  if (xwininfo.isEmpty()) GTEST_SKIP() << "no xwininfo on this machine";
  writeProfile(1, 100, 200, 640, 360);
  writeProfile(2, 500, 1000, 320, 180);

  const QProcessEnvironment env = x.environment(folder());
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setProgram(QCoreApplication::applicationDirPath() + "/player_probe");
  probe.start();
  ASSERT_TRUE(probe.waitForStarted(5000));
  auto answer = [&](const char* word) {
    QString got;
    // Other lines are read and dropped. canReadLine comes first because waitForReadyRead waits for
    // new data and would pass over a line already buffered; 300 waits of 100 ms bound this to
    // about 30 seconds.
    for (int i = 0; i < 300 && !got.startsWith(word); ++i)
      if (probe.canReadLine() || probe.waitForReadyRead(100)) got = QString::fromLatin1(probe.readLine()).trimmed();
    return got.section(' ', 1, 1);
  };
  ASSERT_FALSE(answer("READY").isEmpty()) << probe.readAllStandardError().toStdString();
  auto geometry = [&](const QString& id) {
    QProcess info;
    info.setProcessEnvironment(env);
    info.start(xwininfo, {"-id", id});
    info.waitForFinished(5000);
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    auto field = [&](const char* label) { return windowInfoField(out, label); };
    return std::make_pair(QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")),
                          out.contains("Map State: IsViewable"));
  };
  probe.write("click 4\n");  // Hide Display: the output window is on
  QString id = answer("OK");
  auto [rect1, shown1] = geometry(id);
  // writeProfile takes top before left, QRect x before y: 100, 200 becomes (200, 100).
  EXPECT_EQ(rect1, QRect(200, 100, 640, 360));
  EXPECT_TRUE(shown1);
  probe.write("click 1\n");  // profile 2
  // The id is taken again because a profile change makes the output window afresh.
  id = answer("OK");
  auto [rect2, shown2] = geometry(id);
  EXPECT_EQ(rect2, QRect(1000, 500, 320, 180));
  EXPECT_TRUE(shown2);
  probe.write("click 4\n");  // Show Display: off
  id = answer("OK");
  EXPECT_FALSE(geometry(id).second);
  probe.closeWriteChannel();
  if (!probe.waitForFinished(5000)) probe.kill();
}

}  // namespace
