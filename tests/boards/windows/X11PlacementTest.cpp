// The scoreboard window as a real X11 window: it lands at the board rectangle of the desktop, in
// the X screen's own pixels however the desktop is scaled, and its page fills those pixels.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <list>

#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/x11/Xvfb.h"

namespace {

// A scaled desktop: the variable the operator (or the desktop) sets, the X resources the desktop
// gives (Xft.dpi), and the board rectangle in desktop pixels.
struct Scaling {
  const char* name;
  const char* variable;
  const char* value;
  const char* resources;
  QRect board;
};

// The stadium output right of the operator's monitor on one X screen of 3840 x 1080.
const QRect kRightHalf(1920, 0, 1920, 1080);

const Scaling kScalings[] = {
    {"unscaled, away from the origin", nullptr, nullptr, nullptr, QRect(1000, 300, 640, 360)},
    {"QT_SCALE_FACTOR 1.25", "QT_SCALE_FACTOR", "1.25", nullptr, kRightHalf},
    {"QT_SCALE_FACTOR 1.5", "QT_SCALE_FACTOR", "1.5", nullptr, kRightHalf},
    {"QT_SCALE_FACTOR 2", "QT_SCALE_FACTOR", "2", nullptr, kRightHalf},
    {"QT_SCREEN_SCALE_FACTORS 1.5", "QT_SCREEN_SCALE_FACTORS", "1.5", nullptr, kRightHalf},
    {"Xft.dpi 192", nullptr, nullptr, "Xft.dpi:\t192\n", kRightHalf},
    // No whole logical pixels give this rectangle at 1.5.
    {"QT_SCALE_FACTOR 1.5, odd rectangle", "QT_SCALE_FACTOR", "1.5", nullptr, QRect(1001, 333, 641, 361)},
};

QString run(const QProcessEnvironment& env, const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  p.waitForFinished(5000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// One scaled desktop: its own X server, and the probe's window on it.
struct Desktop {
  const Scaling* scaling;
  Xvfb x;
  QProcessEnvironment env;
  QProcess probe;
  QString ready;  // the probe's READY line once it came
};

}  // namespace

class X11PlacementTest : public ProgramFolderTest {};

// (Every scaling's desktop and probe start at once: each probe spends most of its time starting
// the web engine, which the others need not wait for.)
TEST_F(X11PlacementTest, ScoreboardWindowCoversTheBoardRectangleAtEveryScaling) {
  const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
  const QString xprop = QStandardPaths::findExecutable("xprop");
  if (xwininfo.isEmpty() || xprop.isEmpty()) GTEST_SKIP() << "no xwininfo or xprop on this machine";
  std::list<Desktop> desktops;
  for (const Scaling& scaling : kScalings) {
    Desktop& d = desktops.emplace_back();
    d.scaling = &scaling;
    if (!d.x.start(QStringLiteral("3840x1080x24"))) GTEST_SKIP() << "no Xvfb on this machine";
    d.env = d.x.environment(folder());
    for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"}) d.env.remove(v);
    if (scaling.variable) d.env.insert(scaling.variable, scaling.value);
    if (scaling.resources) run(d.env, xprop, {"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", scaling.resources});
    d.probe.setProcessEnvironment(d.env);
    d.probe.setProgram(QCoreApplication::applicationDirPath() + "/board_window_probe");
    const QRect& b = scaling.board;
    d.probe.setArguments({QString::number(b.x()), QString::number(b.y()), QString::number(b.width()), QString::number(b.height())});
    d.probe.start();
  }
  const auto allReady = [&] {
    bool all = true;
    for (Desktop& d : desktops) {
      while (!d.ready.startsWith("READY") && d.probe.canReadLine()) d.ready = QString::fromLatin1(d.probe.readLine()).trimmed();
      all = all && (d.ready.startsWith("READY") || d.probe.state() == QProcess::NotRunning);
    }
    return all;
  };
  waitUntil(allReady, 240000);

  for (Desktop& d : desktops) {
    SCOPED_TRACE(d.scaling->name);
    const QProcessEnvironment& env = d.env;
    const QString& ready = d.ready;
    ASSERT_TRUE(ready.startsWith("READY")) << d.probe.readAllStandardError().toStdString();
    const QString windowId = ready.section(' ', 1, 1);
    const QRect& b = d.scaling->board;

    const QString out = run(env, xwininfo, {"-id", windowId});
    auto field = [&](const char* label) { return windowInfoField(out, label); };
    EXPECT_EQ(QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")), b)
        << out.toStdString();
    EXPECT_TRUE(out.contains("Map State: IsViewable"));
    // The page is drawn on the window's every pixel (a pixel either way where the page's size in
    // Qt's pixels is not whole).
    const QString page = ready.section(' ', 2, 2);
    EXPECT_LE(std::abs(page.section('x', 0, 0).toInt() - b.width()), 1) << page.toStdString();
    EXPECT_LE(std::abs(page.section('x', 1, 1).toInt() - b.height()), 1) << page.toStdString();

    // The capture windows read the same rectangle of the desktop: the board, whole, in desktop pixels.
    EXPECT_EQ(ready.section(' ', 3, 3), QStringLiteral("%1x%2").arg(b.width()).arg(b.height())) << "the capture's size";
    EXPECT_GE(ready.section(' ', 4, 4).toInt(), 990) << "thousandths of the capture in the board page's colour: " << ready.toStdString();

    // Borderless, kept out of the task bar and the pager.
    const QString p = run(env, xprop, {"-id", windowId});
    EXPECT_TRUE(p.contains("_NET_WM_STATE_SKIP_TASKBAR")) << p.toStdString();
    EXPECT_TRUE(p.contains("_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_TRUE(p.contains("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x1, 0x0")) << "decorations off";
  }
  for (Desktop& d : desktops) d.probe.terminate();
  for (Desktop& d : desktops)
    if (!d.probe.waitForFinished(5000)) d.probe.kill();
}
