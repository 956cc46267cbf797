#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"

TEST(RandomTest, FloatRangesIncludeBothEndsEitherWayRound) {
  Random::InitState(7);
  float lo = 10, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(5.5f, 5.0f);  // reversed, as an idle of one cat asks for
    ASSERT_GE(v, 5.0f);
    ASSERT_LE(v, 5.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 5.05f) << "the whole range is used, not one end";
  EXPECT_GT(hi, 5.45f);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}
