// The scoreboard window as a real X11 window: it lands at the board rectangle of the desktop.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "support/ProgramFolderFixture.h"
#include "support/x11/Xvfb.h"

class X11PlacementTest : public ProgramFolderTest {};

TEST_F(X11PlacementTest, ScoreboardWindowLandsAtTheBoardRectangle) {
  Xvfb x;
  if (!x.start()) GTEST_SKIP() << "no Xvfb on this machine";
  const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
  if (xwininfo.isEmpty()) GTEST_SKIP() << "no xwininfo on this machine";

  const QProcessEnvironment env = x.environment(folder());
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setProgram(QCoreApplication::applicationDirPath() + "/board_window_probe");
  // A rectangle away from the origin, as on a second monitor reached through offsets.
  probe.setArguments({"1000", "300", "640", "360"});
  probe.start();
  ASSERT_TRUE(probe.waitForStarted(5000));
  QString ready;
  for (int i = 0; i < 300 && !ready.startsWith("READY"); ++i)
    if (probe.waitForReadyRead(100) || probe.canReadLine()) ready = QString::fromLatin1(probe.readLine()).trimmed();
  ASSERT_TRUE(ready.startsWith("READY")) << probe.readAllStandardError().toStdString();
  const QString windowId = ready.section(' ', 1, 1);

  QProcess info;
  info.setProcessEnvironment(env);
  info.start(xwininfo, {"-id", windowId});
  ASSERT_TRUE(info.waitForFinished(5000));
  const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
  auto field = [&](const char* label) { return windowInfoField(out, label); };
  EXPECT_EQ(field("Absolute upper-left X"), 1000) << out.toStdString();
  EXPECT_EQ(field("Absolute upper-left Y"), 300);
  EXPECT_EQ(field("Width"), 640);
  EXPECT_EQ(field("Height"), 360);
  EXPECT_TRUE(out.contains("Map State: IsViewable"));

  // Borderless and kept out of the task bar and the pager.
  const QString xprop = QStandardPaths::findExecutable("xprop");
  if (!xprop.isEmpty()) {
    QProcess props;
    props.setProcessEnvironment(env);
    props.start(xprop, {"-id", windowId});
    ASSERT_TRUE(props.waitForFinished(5000));
    const QString p = QString::fromLocal8Bit(props.readAllStandardOutput());
    EXPECT_TRUE(p.contains("_NET_WM_STATE_SKIP_TASKBAR")) << p.toStdString();
    EXPECT_TRUE(p.contains("_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_TRUE(p.contains("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x1, 0x0")) << "decorations off";
  }

  probe.closeWriteChannel();
  if (!probe.waitForFinished(5000)) probe.kill();
}
