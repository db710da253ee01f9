#include <gtest/gtest.h>

// Replaced by real tests as the subsystem's classes land.
TEST(boards_pages_smoke, LibraryLinks) { SUCCEED(); }
