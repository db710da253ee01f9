// What of OpenGL a process that shows web views holds, on a real X display: the software path
// loads no OpenGL driver (nor LLVM, nor its rasteriser threads), and leaves the environment of
// the programs it starts as it found it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/x11/XvfbDisplay.h"

namespace {

struct Probe {
  bool ran = false;
  QMap<QString, QString> facts;
  QString output;
};

// Runs the probe on the test's display with KX_WEB_GRAPHICS set to path, showing a small page.
Probe runProbe(const QString& path, const QString& integration = QString()) {
  Probe probe;
  QTemporaryDir dir;
  const QString page = dir.filePath(QStringLiteral("page.html"));
  QFile f(page);
  f.open(QIODevice::WriteOnly);
  f.write("<html><body style='background:#036'><p name='x'>12:34</p></body></html>");
  f.close();

  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KX_WEB_GRAPHICS"), path);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The program's own start, not the test runner's engine switches.
  env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
  env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
  env.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
  if (!integration.isEmpty()) env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), integration);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KX_WEB_GRAPHICS_PROBE), {page});
  probe.ran = p.waitForFinished(90000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!probe.ran) p.kill();
  probe.output = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  for (const QString& pair : probe.output.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int eq = pair.indexOf(QLatin1Char('='));
    if (eq > 0) probe.facts.insert(pair.left(eq), pair.mid(eq + 1));
  }
  return probe;
}

}  // namespace

TEST(WebGraphicsOnX11, SoftwarePathLoadsNoOpenGLDriverAndLeavesTheEnvironmentAlone) {
  KX_REQUIRE_X11();
  const Probe software = runProbe(QStringLiteral("software"));
  ASSERT_TRUE(software.ran) << software.output.toStdString();
  ASSERT_EQ(software.facts.value(QStringLiteral("loaded")), QStringLiteral("1")) << software.output.toStdString();
  EXPECT_EQ(software.facts.value(QStringLiteral("path")), QStringLiteral("software"));
  EXPECT_EQ(software.facts.value(QStringLiteral("driver")), QStringLiteral("0")) << software.output.toStdString();
  EXPECT_EQ(software.facts.value(QStringLiteral("llvm")), QStringLiteral("0")) << software.output.toStdString();
  EXPECT_EQ(software.facts.value(QStringLiteral("llvmpipe")), QStringLiteral("0")) << software.output.toStdString();
  EXPECT_EQ(software.facts.value(QStringLiteral("integration")), QString()) << "programs started from here inherit it";

  // An operator's own choice of Qt's OpenGL integration stays as it was.
  const Probe chosen = runProbe(QStringLiteral("software"), QStringLiteral("xcb_egl"));
  ASSERT_TRUE(chosen.ran) << chosen.output.toStdString();
  EXPECT_EQ(chosen.facts.value(QStringLiteral("integration")), QStringLiteral("xcb_egl"));
}

TEST(WebGraphicsOnX11, TheProbeSeesADriverWhereOpenGLIsUsed) {
  KX_REQUIRE_X11();
  // The OpenGL path makes the engine's shared context, so a driver is loaded where the machine
  // has one: the probe must see it, or the test above proves nothing.
  const Probe gpu = runProbe(QStringLiteral("gpu"));
  ASSERT_TRUE(gpu.ran) << gpu.output.toStdString();
  const bool anyDriver = !QDir(QStringLiteral("/usr/lib/x86_64-linux-gnu/dri")).entryList({QStringLiteral("*_dri.so")}).isEmpty() ||
                         !QDir(QStringLiteral("/usr/lib/dri")).entryList({QStringLiteral("*_dri.so")}).isEmpty();
  if (!anyDriver) GTEST_SKIP() << "this machine has no OpenGL driver to load";
  EXPECT_EQ(gpu.facts.value(QStringLiteral("driver")), QStringLiteral("1")) << gpu.output.toStdString();
}
