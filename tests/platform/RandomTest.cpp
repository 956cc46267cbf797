#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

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

// The first draws after a seed, pinned: a --seed run replays them with any
// compiler and standard library (the engine is fully specified; the bounding
// is ours, not a standard distribution's).
TEST(RandomTest, SeedsReplayTheSameFirstDraws) {
  struct Case {
    uint64_t seed;
    std::array<int, 5> dice;    // Range(0, 100)
    int wide;                   // Range(-1000000, 1000000)
    int full;                   // Range(INT_MIN, INT_MAX)
    std::array<float, 3> unit;  // Range(0.0f, 1.0f)
  };
  const Case cases[] = {
      {1, {28, 62, 30, 46, 84}, 6409, -1981872150, {0.42341584f, 0.454093754f, 0.756937087f}},
      {42, {6, 24, 50, 62, 81}, -21572, 2028678713, {0.150851667f, 0.114450693f, 0.613297045f}},
      {20261223, {85, 43, 48, 11, 37}, 55583, -2013571581, {0.735569715f, 0.0413601995f, 0.894315779f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    Random::InitState(c.seed);
    for (int die : c.dice) EXPECT_EQ(Random::Range(0, 100), die);
    EXPECT_EQ(Random::Range(-1000000, 1000000), c.wide);
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), c.full);
    for (float u : c.unit) EXPECT_EQ(Random::Range(0.0f, 1.0f), u);
  }
}
