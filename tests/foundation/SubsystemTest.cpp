#include <gtest/gtest.h>

#include "foundation/Subsystem.h"
#include "foundation/interfaces/IMedia.h"

namespace {

struct RecordingMedia : IMedia {
  int ends = 0;
  void PlayListEnd() override { ++ends; }
  bool StartDisplay() override { return true; }
};

}  // namespace

TEST(SubsystemTest, CallsReachTheRegisteredImplementationAndDoNothingWithoutOne) {
  subsystem::forgetAll();
  // Nobody registered: the base members run and give the empty result.
  EXPECT_FALSE(subsystem::provided<IMedia>());
  EXPECT_FALSE(subsystem::get<IMedia>().StartDisplay());
  subsystem::get<IMedia>().PlayListEnd();

  RecordingMedia media;
  subsystem::provide<IMedia>(&media);
  EXPECT_TRUE(subsystem::get<IMedia>().StartDisplay());
  subsystem::get<IMedia>().PlayListEnd();
  EXPECT_EQ(media.ends, 1);

  // A test's set-up forgets every registration.
  subsystem::forgetAll();
  EXPECT_FALSE(subsystem::get<IMedia>().StartDisplay());
  subsystem::get<IMedia>().PlayListEnd();
  EXPECT_EQ(media.ends, 1);
}
