// An item that is no file (a FIFO, a device, a socket, a folder) is never handed to libmpv: it
// fails at once as an item that cannot be played, the next item plays, and the control closes,
// as at the program's end, without waiting. libmpv opens an item on a thread of its own, which
// waits for a FIFO's writer, and its close waits for that thread.
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/media/MediaPlayerControl.h"
#include "support/Bounded.h"
#include "support/TestClips.h"

TEST(NoFileItemTest, AnItemThatIsNoFileFailsAtOnceAndHoldsNothing) {
  const QString clip = testclips::clip(2);
  ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the test clip";
  QTemporaryDir dir;
  const QString fifo = dir.path() + "/fifo.mp4";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  QLocalServer socket;
  ASSERT_TRUE(socket.listen(dir.path() + "/socket.mp4"));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/folder.mp4"));
  ASSERT_TRUE(QFile::link(fifo, dir.path() + "/link-to-fifo.mp4"));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.path() + "/zero.mp4"));
  for (const char* kind : {"fifo.mp4", "link-to-fifo.mp4", "zero.mp4", "socket.mp4", "folder.mp4"}) {
    SCOPED_TRACE(kind);
    MediaPlayerControl player;
    ASSERT_TRUE(player.isOpen());
    QSignalSpy errors(&player, &MediaPlayerControl::Error);
    player.setURL(dir.path() + "/" + kind);
    // Without the check libmpv would read the device: the wait stops at a bound on memory too.
    const qint64 before = residentMb(::getpid());
    bool grew = false;
    const bool ended = QTest::qWaitFor(
        [&] { return player.PlayState() == 1 || waitsOnAFifo(::getpid()) || (grew = residentMb(::getpid()) > before + 1000); },
        10000);
    EXPECT_FALSE(grew) << "it grew by more than 1000 MB";
    if (waitsOnAFifo(::getpid())) {
      ADD_FAILURE() << "libmpv waits to open the FIFO";
      // A writer that comes and goes frees the reader, which then reads the FIFO's end.
      const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(ended && !grew);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_TRUE(player.SizeSettled());
    EXPECT_EQ(player.ImageSourceWidth(), 0);
    // The next item plays as ever.
    player.setURL(clip);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.PlayState() == 3; }, 10000));
    QElapsedTimer closing;
    closing.start();
    player.Close();
    EXPECT_LT(closing.elapsed(), 5000);
  }
}

// A FIFO named by a file address is no file either; and the refusal, told from the event loop,
// belongs to its own item: an item set right after it plays and is told no failure.
TEST(NoFileItemTest, AFileAddressOfNoFileFailsAndARefusalEndsNoLaterItem) {
  const QString clip = testclips::clip(2);
  ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the test clip";
  QTemporaryDir dir;
  const QString fifo = dir.path() + "/fifo.mp4";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  {
    MediaPlayerControl player;
    QSignalSpy errors(&player, &MediaPlayerControl::Error);
    player.setURL(QUrl::fromLocalFile(fifo).toString());
    bool ended = QTest::qWaitFor([&] { return player.PlayState() == 1 || waitsOnAFifo(::getpid()); }, 10000);
    // Played once more, it is refused once more.
    player.Play();
    ended = QTest::qWaitFor([&] { return errors.count() == 2 || waitsOnAFifo(::getpid()); }, 10000) && ended;
    if (waitsOnAFifo(::getpid())) {
      ADD_FAILURE() << "libmpv waits to open the FIFO";
      const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(errors.count(), 2);
  }
  MediaPlayerControl player;
  QSignalSpy errors(&player, &MediaPlayerControl::Error);
  player.setURL(fifo);
  player.setURL(clip);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.PlayState() == 3; }, 10000));
  EXPECT_EQ(errors.count(), 0);
}
