// Production amounts, caps, prices and the level-ups of buildings and skills.
#include "EconomyFixture.h"
#include "economy/TimeManager.h"
#include "platform/core/Log.h"
#include "startup/CSVLoader.h"

namespace {

using Formulas = EconomyTest;

// The heart building 2000000 and the gold building 2000001, built at level 1.
TEST_F(Formulas, BuildingPilesWholeMinutesCarriesTheRestAndCapsAtPayOut) {
  const int id = 2000001;
  auto building = DataManager::duBuildingData.At(id);
  // The stamp is a whole day old, so a building that counted time at level 0 would show a large
  // pile here.
  building->timeStamp = game->Now() - 86400;
  Data().AccumulateBuildingProduct(id);
  EXPECT_EQ(building->accumulateProduct, 0) << "a ruin produces nothing";

  game->AdvanceClock(3600);
  double hearts = Item(2);
  // The level-up must also move the stamp to now. Otherwise the hour that just passed, and the day
  // before it, would be paid out as production of the new building.
  Data().LevelUpBuilding(id, 1);
  ASSERT_EQ(building->level, 1);
  EXPECT_EQ(Item(2), hearts - 3000) << "level 0 costs its building price in hearts";
  EXPECT_EQ(building->timeStamp, game->Now()) << "production counts from the build, not from the ruin";

  const int perMinute = Data().CalBuildingProductValue(id);
  EXPECT_EQ(perMinute, CSVLoader::dTableBuilding.At(1).CoinPerMinute);
  struct Step {
    double wait;
    double pile;
    double stampBeforeNow;
  };
  const Step steps[] = {
      {59, 0, 59},                      // not a minute yet
      {150 - 59, 2.0 * perMinute, 30},  // 150 s: two minutes, 30 s carried
      {30, 3.0 * perMinute, 0},         // the carried 30 s make the third minute
  };
  // The stamp moves forward only by the minutes counted. After 59 + 91 = 150 s two minutes go on
  // the pile and the stamp stays 30 s behind now; 30 s more complete the third minute and leave no
  // rest.
  for (const Step& s : steps) {
    game->AdvanceClock(s.wait);
    Data().AccumulateBuildingProduct(id);
    EXPECT_EQ(building->accumulateProduct, s.pile) << "after " << s.wait;
    EXPECT_EQ(game->Now() - building->timeStamp, s.stampBeforeNow) << "after " << s.wait;
  }

  // A day away: the pile keeps growing; the pay-out stops at the cap.
  game->AdvanceClock(86400);
  // 86400 s are 1440 minutes, added to the 3 already piled. The pile itself is not cut at the cap.
  Data().AccumulateBuildingProduct(id);
  EXPECT_EQ(building->accumulateProduct, (3.0 + 1440) * perMinute);
  const int cap = Data().CalBuildingProductMaxValue(id);
  EXPECT_EQ(cap, CSVLoader::dTableBuilding.At(1).MaxCoin);
  // Taking the product pays at most the cap but empties the whole pile, so the part above the cap
  // is lost and a second take at once gives 0.
  EXPECT_EQ(Data().TakeBuildingProduct(id), cap);
  EXPECT_EQ(building->accumulateProduct, 0);
  EXPECT_EQ(Data().TakeBuildingProduct(id), 0);
}

TEST_F(Formulas, BuildingLevelUpsPayTheirPriceUpToTheTopLevel) {
  const int id = 2000000;
  auto building = DataManager::duBuildingData.At(id);
  // 2999 hearts are too few for the first level, so the call must leave the level at 0 and only
  // log the refusal.
  Data().SetItemValue(2, 2999);
  Log::StartCapture();
  Data().LevelUpBuilding(id, 1);
  EXPECT_EQ(building->level, 0);
  EXPECT_TRUE(Log::Contains("not enough Heart"));

  Data().SetItemValue(2, 1e9);
  // The price comes from the row of the level being left: going from 14 to 15 costs row 14. At
  // level 15 a further call changes neither the level nor the hearts, though plenty are left.
  building->level = 14;
  Data().LevelUpBuilding(id, 1);
  EXPECT_EQ(building->level, 15);
  EXPECT_EQ(Item(2), 1e9 - CSVLoader::dTableBuilding.At(14).Cost);
  Data().LevelUpBuilding(id, 1);
  EXPECT_EQ(building->level, 15) << "there is no level 16";
  EXPECT_EQ(Item(2), 1e9 - CSVLoader::dTableBuilding.At(14).Cost);
}

TEST_F(Formulas, ProductKindsPickTheirColumnsAndUnknownKindsGiveNothing) {
  // A reference into the table, so these writes are what the formulas read. The six values differ,
  // so a wrong column shows up as a wrong number.
  Table_Building& row = CSVLoader::dTableBuilding.At(2);
  row.FishPerMinute = 11, row.CoinPerMinute = 22, row.HeartPerMinute = 33;
  row.MaxFish = 110, row.MaxCoin = 220, row.MaxHeart = 330;
  DataManager::duBuildingData.At(2000000)->level = 2;
  struct Case {
    int productType, perMinute, cap;
  };
  // Type 3 shares the coin column for its rate but has no cap of its own, hence 22 and 0. Type 7
  // matches no column and gives 0 for both.
  const Case cases[] = {{0, 11, 110}, {1, 22, 220}, {2, 33, 330}, {3, 22, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    CSVLoader::dBuildingData.At(2000000).ProductType = c.productType;
    EXPECT_EQ(Data().CalBuildingProductValue(2000000), c.perMinute) << "product type " << c.productType;
    EXPECT_EQ(Data().CalBuildingProductMaxValue(2000000), c.cap) << "product type " << c.productType;
  }
}

TEST_F(Formulas, GoldPerTapRoundsTheSumUpToAWholeNumber) {
  EXPECT_EQ(Data().CalTouchCoin(), 1) << "no building is built";
  auto& levels = CSVLoader::dTableBuilding;
  levels.At(1).TouchCoin = 0.3f;
  levels.At(2).TouchCoin = 0.4f;
  levels.At(3).TouchCoin = 0.2f;
  struct Case {
    std::vector<int> builtLevels;
    double coin;
  };
  // 0.2f is slightly more than 0.2, about 0.200000003, so five of them added as doubles make about
  // 2.000000015, and a plain round-up would give 3. Six make 2.2, which does round up to 3.
  const Case cases[] = {
      {{1, 2}, 2},           // 1 + 0.3 + 0.4 = 1.7
      {{1}, 2},              // 1.3
      {{3, 3, 3, 3, 3}, 2},  // 1 + 5 x 0.2 is 2 exactly, not a float's hair above it
      {{3, 3, 3, 3, 3, 3}, 3},
  };
  for (const Case& c : cases) {
    // The cases share the same building records, so all go back to level 0 before the next set is
    // built.
    for (const auto& building : Data().uBuildingData) building->level = 0;
    for (std::size_t i = 0; i < c.builtLevels.size(); ++i) Data().uBuildingData[i]->level = c.builtLevels[i];
    EXPECT_EQ(Data().CalTouchCoin(), c.coin) << c.builtLevels.size() << " buildings";
  }
}

TEST_F(Formulas, FishingSkillLevelUpPaysItsOwnColumnInItsOwnCurrency) {
  Table_Fishing& level1 = CSVLoader::dTableFishing.At(1);
  level1.BobberCost = 100, level1.FishCost = 200, level1.SpeedCost = 300;
  CSVLoader::dSkillData.At(4000001).CostType = 0;
  // The skill id picks the column of the level's row: bobber, fish, speed. An id outside the three
  // costs 0.
  EXPECT_EQ(Data().CalFishigSkillCost(4000000), 100);
  EXPECT_EQ(Data().CalFishigSkillCost(4000001), 200);
  EXPECT_EQ(Data().CalFishigSkillCost(4000002), 300);
  EXPECT_EQ(Data().CalFishigSkillCost(4000003), 0);

  // The first argument is the skill's position, not its id: 1 stands for 4000001 and 2 for
  // 4000002.
  Data().LevelUpFishingSkill(1, 1);
  EXPECT_EQ(DataManager::duFishingSkillData.At(4000001)->level, 2);
  EXPECT_EQ(Item(0), 900 - 200) << "skill 4000001 is paid in fish here";
  EXPECT_EQ(Item(1), 2500);
  EXPECT_EQ(DataManager::duFishingSkillData.At(4000000)->level, 1);

  DataManager::duFishingSkillData.At(4000002)->level = 20;
  // With this much gold only the top level can stop the purchase, and a refused level-up must not
  // take the price.
  Data().SetItemValue(1, 1e9);
  Data().LevelUpFishingSkill(2, 1);
  EXPECT_EQ(DataManager::duFishingSkillData.At(4000002)->level, 20) << "there is no level 21";
  EXPECT_EQ(Item(1), 1e9);
}

TEST_F(Formulas, CatRatesAddUpOverTheCollection) {
  // Level 1 rates by grade: 2 3 5 8 14.
  Data().CreateCatData(1000000);  // grade 0
  Data().CreateCatData(1000010);  // grade 1
  // The rate is read from the row of the cat's level and the column of its grade, so this cat uses
  // row 2, column 1, while the other adds the 2 of row 1, column 0.
  DataManager::duCatData.At(1000010)->level = 2;
  EXPECT_EQ(Data().CalCatAllHeartPerMinute(), 2 + CSVLoader::dTableCat.At(2).HeartPerMinute[1]);
  EXPECT_EQ(Data().CalCatProductMaxValue(1000000), 600);
  EXPECT_EQ(Data().CalCatRequirePiece(1000010), CSVLoader::dTableCat.At(2).Piece);
}

}  // namespace
