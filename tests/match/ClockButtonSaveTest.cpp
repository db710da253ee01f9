// The clock's play and pause button saves the match at once, also when nothing else changed: a
// kill a moment later leaves the clock in the file as the button left it. The running clock's
// own saves come every few seconds, which is too late for a kill right after the button.
#include <QDateTime>

#include "RunningProgram.h"

namespace {

using ClockButtonSaveTest = RunningProgramTest;

TEST_F(ClockButtonSaveTest, StartAndPauseAloneAreSavedAtOnce) {
  prepareRemote();
  start();
  ASSERT_FALSE(controlPage(StartMs).isEmpty());  // a start may take a while on a busy machine

  // The clock's button, as the phone presses it: no tab changes, nothing else is saved with it.
  ASSERT_TRUE(command("&cmd=click&value=playpause", "<html>!click</html>"));
  ASSERT_TRUE(savedUntil([&] { return saved("Clock Running") == "1"; }));
  const qint64 startedMs = saved("Clock Ms").toLongLong();
  const QDateTime startSaved = QDateTime::fromString(saved("Clock Saved At"), Qt::ISODateWithMs);
  // The clock started from 00:00: what it had counted when it was saved is how long after the
  // button the save came.
  EXPECT_LT(startedMs, 1500) << "the start was saved only with the running clock's next save";

  ASSERT_TRUE(command("&cmd=click&value=playpause", "<html>!click</html>"));
  ASSERT_TRUE(savedUntil([&] { return saved("Clock Running") == "0"; }));
  const qint64 pausedMs = saved("Clock Ms").toLongLong();
  const QDateTime pauseSaved = QDateTime::fromString(saved("Clock Saved At"), Qt::ISODateWithMs);
  ASSERT_GT(pausedMs, startedMs);
  // The time between the two saves, less the clock's count between them (the time from the first
  // save to the pause): how long after the button the pause was saved.
  EXPECT_LT(startSaved.msecsTo(pauseSaved) - (pausedMs - startedMs), 1500)
      << "the pause was saved only with the running clock's next save";

  // What the kill leaves is the paused clock, to the millisecond.
  killHard();
  EXPECT_EQ(saved("Clock Running"), "0");
  EXPECT_EQ(saved("Clock Ms").toLongLong(), pausedMs);
  EXPECT_EQ(saved("Match Live"), "1");
}

}  // namespace
