// The boosts' timer without a screen: what a running boost pays, and end
// times that never stretch beyond a boost's duration from now.
#include "EconomyFixture.h"
#include "economy/BuffManager.h"
#include "platform/core/Log.h"

namespace {

using Boosts = EconomyTest;

BuffManager& Buff() { return *BuffManager::instance; }

const UserBuffData* Stored(int id) {
  for (const auto& buff : DataManager::instance->uBuffData)
    if (buff->id == id) return buff.get();
  return nullptr;
}

TEST_F(Boosts, AutomaticGoldIsTheWholePartOfEachBuiltBuildingsTapGold) {
  auto building = DataManager::duBuildingData.At(2000004);
  EXPECT_EQ(Buff().AutoBuildingGold(2000004), 0) << "no boost, no gold";
  Buff().FishingAutoCool();
  game->RunFor(0.5);
  ASSERT_TRUE(Buff().buffAuto);
  struct Case {
    int level;
    double gold;
  };
  const Case cases[] = {{0, 0}, {3, 0}, {5, 1}, {9, 1}, {15, 3}};
  for (const Case& c : cases) {
    building->level = c.level;
    EXPECT_EQ(Buff().AutoBuildingGold(2000004), c.gold) << "level " << c.level;
  }
}

// Boosts saved while the clock was ahead (or written by hand) end no later
// than their own duration from now once loaded; the rest keep their ends.
TEST_F(Boosts, ABoostEndingBeyondItsDurationFromNowIsCutBackWhenLoaded) {
  const double now = game->Now();
  struct Case {
    int id;
    double endsIn;    // seconds from now, as saved
    double endsThen;  // after loading
  };
  const Case cases[] = {
      {0, 600 + 86400, 600}, {1, 181, 180},           {2, 10 * 86400, 600}, {3, 180, 180},
      {4, 3601, 3600},       {5, 365 * 86400, 86400}, {5, 86000, 86000},    {999, 10 * 86400, 10 * 86400},
  };
  Data().uBuffData = {};
  for (const Case& c : cases) Data().uBuffData.Add(std::make_shared<UserBuffData>(c.id, now, now + c.endsIn));
  Data().SaveBuffData();
  Data().FlushSaves();
  game->Restart();
  ASSERT_EQ(Data().uBuffData.size(), int(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("boost " + std::to_string(cases[i].id) + " saved to end in " + std::to_string(cases[i].endsIn));
    EXPECT_EQ(Data().uBuffData[i]->endtimeStamp, now + cases[i].endsThen);
  }
  EXPECT_EQ(Log::Count("more than its"), 5);
  Data().FlushSaves();
  game->Restart();
  EXPECT_EQ(Data().uBuffData[0]->endtimeStamp, now + 600) << "the cut end is saved";
}

// A clock set back while the game runs cuts a running boost to its own
// duration from the new now, as loading does; it is saved so.
TEST_F(Boosts, SettingTheClockBackWhileRunningNeverStretchesABoost) {
  Buff().FishingDoubleCool();
  game->RunFor(1.5);
  ASSERT_TRUE(Buff().buffDouble);
  game->AdvanceClock(-13 * 86400.0);
  game->RunFor(1.5);
  EXPECT_LE(Stored(2)->endtimeStamp, game->Now() + 600);
  EXPECT_LE(Stored(3)->endtimeStamp, game->Now() + 180);
  EXPECT_TRUE(Buff().buffDouble) << "it still runs, for ten minutes at most";
  EXPECT_TRUE(Log::Contains("more than its 600 s from now"));
  game->AdvanceClock(601);
  game->RunFor(1.5);
  EXPECT_FALSE(Buff().buffDouble) << "over within ten minutes of the clock going back, not in 13 days";
  Data().FlushSaves();
  const double end = Stored(2)->endtimeStamp;
  game->Restart();
  EXPECT_EQ(Stored(2)->endtimeStamp, end) << "the cut end was saved";
}

}  // namespace
