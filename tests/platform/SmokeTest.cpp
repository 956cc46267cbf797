/*
 * Sends one date through WallClock::Parse and Format, and has 30 February refused.
 */
#include <gtest/gtest.h>

#include "platform/WallClock.h"

TEST(WallClockTest, ParsesAndFormatsRoundTrip) {
  auto s = WallClock::Parse("2026-12-23 13:45:07");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(WallClock::Format(*s), "2026-12-23 13:45:07");
  EXPECT_FALSE(WallClock::Parse("2026-02-30 00:00:00").has_value());
}
