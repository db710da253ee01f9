// The scoreboard window as a real X11 window: it lands at the board rectangle of the desktop.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/ProgramFolderFixture.h"

namespace {

// A private X server on a free display number, for the life of one test.
class Xvfb {
 public:
  bool start() {
    const QString exe = QStandardPaths::findExecutable("Xvfb");
    if (exe.isEmpty()) return false;
    // -displayfd: the server picks a free number and writes it to our pipe.
    server_.setProgram(exe);
    server_.setArguments({"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    server_.start();
    if (!server_.waitForStarted(5000)) return false;
    for (int i = 0; i < 100 && !server_.canReadLine(); ++i) server_.waitForReadyRead(100);
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (number.isEmpty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~Xvfb() {
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      server_.waitForFinished(5000);
    }
  }
  QString display() const { return display_; }

 private:
  QProcess server_;
  QString display_;
};

}  // namespace

class X11PlacementTest : public ProgramFolderTest {};

TEST_F(X11PlacementTest, ScoreboardWindowLandsAtTheBoardRectangle) {
  Xvfb x;
  if (!x.start()) GTEST_SKIP() << "no Xvfb on this machine";
  const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
  if (xwininfo.isEmpty()) GTEST_SKIP() << "no xwininfo on this machine";

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", x.display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("KEXORA_HOME", folder());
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
  auto field = [&](const char* label) {
    const auto m = QRegularExpression(QString(label) + R"(:\s+(-?\d+))").match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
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
