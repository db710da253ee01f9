// The media-player control over the real libmpv (null video and audio outputs) on clips made here.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Err.h"
#include "platform/media/MediaPlayerControl.h"
#include "support/TestClips.h"

namespace {

class MediaPlayerControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = testclips::clip(2);
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the test clip";
    player = std::make_unique<MediaPlayerControl>();
    ASSERT_TRUE(player->isOpen());
    connect();
  }
  void connect() {
    QObject::connect(player.get(), &MediaPlayerControl::PlayStateChange, [this](int s) { states.append(s); });
  }
  bool waitState(int state, int ms = 10000) {
    return QTest::qWaitFor([&] { return player->PlayState() == state; }, ms);
  }
  QString clip;
  std::unique_ptr<MediaPlayerControl> player;
  QList<int> states;
};

TEST_F(MediaPlayerControlTest, PlaysToTheEndAndReportsItemEnded) {
  QSignalSpy shown(player.get(), &MediaPlayerControl::ItemShown);
  player->setURL(clip);
  ASSERT_TRUE(waitState(3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->SizeSettled(); }, 5000));
  EXPECT_EQ(player->ImageSourceWidth(), 160);
  EXPECT_EQ(player->ImageSourceHeight(), 90);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->ItemOnOutput(); }, 5000));
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(player->DurationString(), "00:02");
  EXPECT_EQ(player->URL(), clip);
  ASSERT_TRUE(QTest::qWaitFor([&] { return states.contains(1); }, 10000));
  // The end is reported once as media ended, then as stopped.
  EXPECT_EQ(states.count(1), 1);
  EXPECT_EQ(states.indexOf(8), states.indexOf(1) - 1);
  // The clip is held at its last frame (its length still known); a stop takes it off the output
  // without a second end, and the next item starts as ever.
  EXPECT_EQ(player->DurationString(), "00:02");
  player->Stop();
  player->setURL(testclips::clip(3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->DurationString() == "00:03" && player->ItemOnOutput(); }, 10000));
  EXPECT_EQ(states.count(1), 1);
  EXPECT_EQ(shown.count(), 2);
}

TEST_F(MediaPlayerControlTest, PauseResumeAndStop) {
  player->setURL(clip);
  ASSERT_TRUE(waitState(3));
  player->Pause();
  ASSERT_TRUE(waitState(2));
  EXPECT_EQ(MediaPlayerControl::PlayStateName(player->PlayState()), "Paused");
  // Resumed, it goes on from where the pause held it.
  const double at = player->CurrentPosition();
  player->Play();
  ASSERT_TRUE(waitState(3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->CurrentPosition() > at; }, 5000));
  states.clear();
  player->Stop();
  ASSERT_TRUE(waitState(1));
  EXPECT_EQ(states, QList<int>{1});
  // Play after a stop starts the item again.
  player->Play();
  EXPECT_TRUE(waitState(3));
}

TEST_F(MediaPlayerControlTest, ReplacingAnItemDoesNotReportItsEnd) {
  player->setURL(clip);
  ASSERT_TRUE(waitState(3));
  const QString other = testclips::clip(3);
  player->setURL(other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->DurationString() == "00:03"; }, 10000));
  EXPECT_FALSE(states.contains(1));
}

TEST_F(MediaPlayerControlTest, AStopFollowedAtOnceByANewItemEndsNothing) {
  player->setURL(clip);
  ASSERT_TRUE(waitState(3));
  states.clear();
  player->Stop();
  player->setURL(testclips::clip(3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->DurationString() == "00:03" && player->PlayState() == 3; }, 10000));
  EXPECT_FALSE(states.contains(1));
}

TEST_F(MediaPlayerControlTest, LoopNeverEndsAndMuteIsKept) {
  player->setLoop(true);
  player->setMute(true);
  EXPECT_TRUE(player->Loop());
  player->setURL(clip);
  ASSERT_TRUE(waitState(3));
  EXPECT_TRUE(player->Mute());
  // Past the clip's length it is still playing and never reported its end.
  (void)QTest::qWaitFor([&] { return states.contains(1); }, 3500);
  EXPECT_FALSE(states.contains(1));
  EXPECT_EQ(player->PlayState(), 3);
  player->setLoop(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return states.contains(1); }, 6000));
}

TEST_F(MediaPlayerControlTest, MissingFileEndsWithAnErrorAndNoSize) {
  QSignalSpy errors(player.get(), &MediaPlayerControl::Error);
  Err::clear();
  player->setURL(testclips::folder().path() + "/no such clip.mp4");
  ASSERT_TRUE(waitState(1));
  EXPECT_EQ(errors.count(), 1);
  EXPECT_NE(Err::number(), 0);
  EXPECT_TRUE(player->SizeSettled());
  EXPECT_FALSE(player->ItemOnOutput());
  EXPECT_EQ(player->ImageSourceWidth(), 0);
}

TEST(MediaPlayerControlNames, PlayStateNames) {
  const QList<QPair<int, QString>> table = {{0, "Undefined"}, {1, "Stopped"},       {2, "Paused"},  {3, "Playing"},
                                            {8, "MediaEnded"}, {9, "Transitioning"}, {10, "Ready"}, {11, "Reconnecting"},
                                            {12, ":("},        {-1, ":("}};
  for (const auto& [state, name] : table) EXPECT_EQ(MediaPlayerControl::PlayStateName(state), name) << state;
}

}  // namespace
