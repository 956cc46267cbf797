// The cat draws through a booted game: prices, pools, pieces and counts.
#include <set>

#include "EconomyFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "startup/CSVLoader.h"

namespace {

using CatDraw = EconomyTest;

int GradeOf(int id) { return CSVLoader::dCatData.At(id).Grade; }

TEST_F(CatDraw, RandomValuesPickTheirGradeFromTheDrawsPool) {
  struct Case {
    int type;
    float value;
    int grade;
  };
  // A value falls into the grade whose range it lies in, with each range's lower end included: for
  // type 0 the first range is 0.434 wide, so 0.4339 is still grade 0 and 0.434 is already grade 1.
  // Type 1 has no grade 0, so its 0.0 gives grade 1.
  const Case cases[] = {{0, 0.0f, 0},   {0, 0.4339f, 0}, {0, 0.434f, 1}, {0, 0.997f, 3},
                        {0, 0.998f, 4}, {1, 0.0f, 1},    {1, 0.2f, 2},   {1, 0.999f, 4}};
  for (const Case& c : cases) {
    // The value fixes only the grade; the cat within that grade is picked at random, so several
    // rounds are needed to see more than one cat of the pool.
    for (int round = 0; round < 20; ++round) {
      int id = Data().CatGachaIDForValue(c.type, c.value);
      const CatData& cat = CSVLoader::dCatData.At(id);
      EXPECT_EQ(cat.Grade, c.grade) << "type " << c.type << " value " << c.value;
      EXPECT_EQ(c.type == 0 ? cat.GachaGroupA : cat.GachaGroupB, 1) << "cat " << id << " is not in the pool";
    }
  }
  // 1.0 lies past the end of the last range, so no grade matches and the draw falls back to cat
  // 1000000 with a log line.
  Log::StartCapture();
  EXPECT_EQ(Data().CatGachaIDForValue(0, 1.0f), 1000000);
  EXPECT_TRUE(Log::Contains("What?"));
}

TEST_F(CatDraw, EveryCatOfAGradeCanComeAndOnlyFromItsPool) {
  std::set<int> seen;
  // 0.999 keeps every draw in grade 4 of the type 1 pool, so comparing the two sets shows both
  // that no cat is left out and that no other cat gets in.
  for (int i = 0; i < 2000; ++i) seen.insert(Data().CatGachaIDForValue(1, 0.999f));
  std::set<int> pool;
  for (const auto& [id, cat] : CSVLoader::dCatData)
    if (cat.Grade == 4 && cat.GachaGroupB == 1) pool.insert(id);
  EXPECT_EQ(seen, pool);
}

// The whole pick, grade and pool, over 100,000 draws from a fixed seed: the
// grades come as often as the table says (chi-square at the 0.1 % level).
TEST_F(CatDraw, DrawnGradesFollowTheTableOverManyDraws) {
  // One row per draw type, one column per grade; each row adds up to 1.
  const double chances[2][5] = {{0.434, 0.30, 0.22, 0.044, 0.002}, {0.0, 0.20, 0.38, 0.378, 0.042}};
  const double limits[2] = {18.47, 16.27};  // 4 and 3 degrees of freedom
  constexpr int kDraws = 100000;
  for (int type = 0; type < 2; ++type) {
    // Seeding again for each type makes its counts the same on every run and independent of the
    // draws made before it.
    Random::InitState(20261223u);
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[GradeOf(Data().CatGachaGetRandomID(type))];
    double chi2 = 0;
    for (int g = 0; g < 5; ++g) {
      double expected = chances[type][g] * kDraws;
      // A grade without a chance must never come, and it would also divide by zero in the sum
      // below. Skipping it leaves four terms for type 1, hence its 3 degrees of freedom.
      if (expected == 0) {
        EXPECT_EQ(counts[g], 0) << "type " << type << " grade " << g;
        continue;
      }
      chi2 += (counts[g] - expected) * (counts[g] - expected) / expected;
    }
    EXPECT_LT(chi2, limits[type]) << "type " << type << " counts " << counts[0] << " " << counts[1] << " " << counts[2]
                                  << " " << counts[3] << " " << counts[4];
  }
}

TEST_F(CatDraw, APaidTenDrawWithTooLittleFishDrawsNothing) {
  // Ten cats cost 6000 fish, so this is one fish short.
  Data().SetItemValue(0, 5999);
  std::vector<int> before = Data().gachaCatArr;
  int shown = 0;
  Data().hooks.gachaDrawn = [&](const std::vector<int>&) { ++shown; };
  Log::StartCapture();
  Data().CatNormalGacha(10);
  EXPECT_EQ(Item(0), 5999);
  EXPECT_TRUE(Data().uCatData.empty());
  EXPECT_EQ(Data().gachaCatArr, before);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Quest(4), 0);
  EXPECT_TRUE(Log::Contains("not enough Fish"));

  // The exact price is enough. The hook is raised once for the whole batch, while quest 4 counts
  // each of the ten cats.
  Data().SetItemValue(0, 6000);
  Data().CatNormalGacha(10);
  EXPECT_EQ(Item(0), 0);
  EXPECT_EQ(Data().gachaCatArr.size(), 10u);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Quest(4), 10);
}

TEST_F(CatDraw, PaidDiamondDrawCostsAHundredPerCat) {
  // A new player has 150 diamonds, which pay for one cat and leave 50; the second draw is refused
  // and leaves quest 4 at 1.
  Data().CatDiaGacha(1);
  EXPECT_EQ(Item(3), 50);
  ASSERT_EQ(Data().gachaCatArr.size(), 1u);
  EXPECT_GE(GradeOf(Data().gachaCatArr[0]), 1);
  Data().CatDiaGacha(1);
  EXPECT_EQ(Item(3), 50) << "50 dia are not enough";
  EXPECT_EQ(Quest(4), 1);
}

TEST_F(CatDraw, ANewCatDrawnTwiceInOneTenDrawIsCreatedOnceWithNinePieces) {
  // A fish pool of one cat: every draw gives it.
  for (auto& [id, cat] : CSVLoader::dCatData) cat.GachaGroupA = id == 1000005 ? 1 : 0;
  std::vector<int> shown;
  Data().hooks.gachaDrawn = [&](const std::vector<int>& ids) { shown = ids; };
  // The first of the ten draws creates the cat with no pieces, and the other nine add one piece
  // each.
  Data().CatADNormalGacha(10);
  EXPECT_EQ(Item(0), 900) << "the free draw costs nothing";
  ASSERT_EQ(Data().uCatData.size(), 1);
  EXPECT_EQ(Data().uCatData[0]->id, 1000005);
  EXPECT_EQ(Data().uCatData[0]->level, 1);
  EXPECT_EQ(Data().uCatData[0]->piece, 9);
  EXPECT_EQ(shown, std::vector<int>(10, 1000005));
  EXPECT_EQ(Quest(4), 10);

  // The cat is owned by now, so even a single draw adds its piece: 9 + 1 = 10.
  Data().CatADNormalGacha(1);
  EXPECT_EQ(Data().uCatData.size(), 1);
  EXPECT_EQ(Data().uCatData[0]->piece, 10);
  EXPECT_EQ(shown, std::vector<int>{1000005});

  Data().FlushSaves();
  game->Restart();
  ASSERT_EQ(Data().uCatData.size(), 1);
  EXPECT_EQ(Data().uCatData[0]->piece, 10);
  EXPECT_EQ(Quest(4), 11);
}

}  // namespace
