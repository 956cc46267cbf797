#include "economy/CatGacha.h"

#include <gtest/gtest.h>

#include "platform/Random.h"

namespace {

TEST(CatGachaGrade, BoundariesOfBothTables) {
  const GachaProbTable table = MakeGachaProb();
  struct Case {
    int type;
    float value;
    int grade;
  };
  const Case cases[] = {
      {0, 0.0f, 0},    {0, 0.4339f, 0}, {0, 0.434f, 1},  {0, 0.7339f, 1}, {0, 0.734f, 2},
      {0, 0.954f, 3},  {0, 0.9979f, 3}, {0, 0.998f, 4},  {0, 0.9999f, 4}, {0, 1.0f, -1},
      {1, 0.0f, 1},    {1, 0.1999f, 1}, {1, 0.2f, 2},    {1, 0.58f, 3},   {1, 0.958f, 4},
      {1, 0.9999f, 4}, {1, 1.0f, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GachaGrade(table, c.type, c.value), c.grade) << "type " << c.type << " value " << c.value;
}

// Over 100,000 draws from a fixed seed, each grade's share matches its chance:
// a chi-square test with 4 degrees of freedom at the 0.1 % level.
TEST(CatGachaGrade, FrequenciesMatchTheTable) {
  const GachaProbTable table = MakeGachaProb();
  const double chances[2][5] = {{0.434, 0.30, 0.22, 0.044, 0.002}, {0.0, 0.20, 0.38, 0.378, 0.042}};
  constexpr int kDraws = 100000;
  for (int type = 0; type < 2; ++type) {
    Random::InitState(20261223u);
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
      int g = GachaGrade(table, type, Random::value());
      ASSERT_GE(g, 0) << "the value 1 is one chance in 16 million";
      ++counts[g];
    }
    double chi2 = 0;
    for (int g = 0; g < 5; ++g) {
      double expected = chances[type][g] * kDraws;
      if (expected == 0) {
        EXPECT_EQ(counts[g], 0) << "type " << type << " grade " << g;
        continue;
      }
      chi2 += (counts[g] - expected) * (counts[g] - expected) / expected;
    }
    int freedom = type == 0 ? 4 : 3;
    double limit = freedom == 4 ? 18.47 : 16.27;
    EXPECT_LT(chi2, limit) << "type " << type << " counts " << counts[0] << " " << counts[1] << " " << counts[2]
                           << " " << counts[3] << " " << counts[4];
  }
}

}  // namespace
