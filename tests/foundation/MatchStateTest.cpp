/*
 * Checks the values a fresh match record starts with, and that reads go to an installed record
 * until a null install brings the fallback back.
 */
#include "foundation/MatchState.h"
#include "support/ProgramFolderFixture.h"

class MatchStateTest : public ProgramFolderTest {};

TEST_F(MatchStateTest, FallbackRecordStartsWithThePanelsStartValues) {
  MatchState::Record r;
  EXPECT_EQ(r.get(MatchState::HomeScore), "0");
  EXPECT_EQ(r.get(MatchState::Clock), "00:00");
  EXPECT_EQ(r.get(MatchState::AddedTime), "+3");
  EXPECT_FALSE(r.addedClockVisible());
}

TEST_F(MatchStateTest, InstalledOwnerReplacesTheFallback) {
  MatchState::Record owner;
  owner.set(MatchState::HomeName, "Lions");
  MatchState::install(&owner);
  EXPECT_EQ(MatchState::get(MatchState::HomeName), "Lions");
  // owner lives on this test's stack, so it is uninstalled before the test ends.
  MatchState::install(nullptr);
  EXPECT_EQ(&MatchState::current(), &MatchState::fallback());
}
