#include <gtest/gtest.h>

// Replaced by real tests as the subsystem's classes land.
TEST(controls_smoke, LibraryLinks) { SUCCEED(); }
