// The media window on a real X display, started as a desktop launcher or a service may start a
// program: with its standard input closed.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/TestClips.h"
#include "support/x11/Xvfb.h"

namespace {

TEST(MediaOnX11Test, AVideoPlaysWithStandardInputClosedWhateverOutputIsTried) {
  Xvfb x;
  if (!x.start()) GTEST_SKIP() << "no Xvfb on this machine";
  const QString clip = testclips::clip(2);
  ASSERT_FALSE(clip.isEmpty());
  // The output the machine chooses, and the GPU output tried first whether or not there is a
  // GPU: where it fails, libmpv closes descriptor 0 on its way out, which must not be the
  // program's X connection.
  for (const char* vo : {"", "gpu,x11"}) {
    SCOPED_TRACE(vo);
    QProcessEnvironment env = x.environment(QString());
    env.remove("KX_MPV_VO");
    env.remove("KX_MPV_AO");
    if (*vo) env.insert("KX_MPV_VO", vo);
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setChildProcessModifier([] { ::close(0); });
    tool.start(QCoreApplication::applicationDirPath() + "/kx_media_tool", {"play", clip, "2"});
    // The sanitized tool beside a busy loop per core takes a minute or more to start and open the
    // output, and gives up on a first frame on its own a minute and a half after it says
    // "playing": the test waits for longer than both (waiting 130 s, it gave up on a tool that
    // had said "playing" and had not yet given up itself, and could not say how far it came).
    const bool finished = tool.waitForFinished(240000);
    if (!finished) {
      tool.kill();
      tool.waitForFinished();
    }
    const QString out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    ASSERT_TRUE(finished) << "the tool did not end; it said: " << out.toStdString();
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.exitCode(), 0);
    // Still playing the looped clip when the tool looks.
    EXPECT_TRUE(out.contains("state 3")) << out.toStdString();
  }
}

}  // namespace
