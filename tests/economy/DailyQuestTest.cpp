// The daily quests without a screen: what the board tells through its hooks,
// claiming, and the day test when the board opens.
#include <utility>
#include <vector>

#include "EconomyFixture.h"
#include "economy/DailyQuestManager.h"
#include "platform/core/WallClock.h"

namespace {

DailyQuestManager& Quests() { return *DailyQuestManager::instance; }

// Listens where the board's screen would: what the hooks raised, and the
// diamonds the claims paid.
class DailyQuestState : public EconomyTest {
 protected:
  void SetUp() override {
    // The game must be booted first, since the hooks belong to managers that exist only from then
    // on.
    EconomyTest::SetUp();
    Listen();
  }
  void Listen() {
    DailyQuestManager::QuestHooks& hooks = Quests().hooks;
    hooks.quest = [this](int id, double dia, int target) { quests.push_back({id, {dia, target}}); };
    hooks.opened = [this] { ++opened; };
    hooks.changed = [this] { ++changed; };
    Data().hooks.gain = [this](int item, double value) { paid.push_back({item, value}); };
  }

  // Quest id, then its reward in diamonds and its target.
  std::vector<std::pair<int, std::pair<double, int>>> quests;
  int opened = 0;
  int changed = 0;
  std::vector<std::pair<int, double>> paid;
};

TEST_F(DailyQuestState, EachQuestIsToldItsRewardAndTarget) {
  Quests().SetAllQuests();
  // Quest 0 pays 100 diamonds and the others 10; the last number is the count at which a quest can
  // be claimed.
  const std::vector<std::pair<int, std::pair<double, int>>> expected = {{0, {100, 5}}, {1, {10, 5}}, {2, {10, 30}},
                                                                        {3, {10, 3}},  {4, {10, 5}}, {5, {10, 1}}};
  EXPECT_EQ(quests, expected);
}

TEST_F(DailyQuestState, OnlyAReadyQuestPaysAndOnlyOnce) {
  // One more than quest 2's target of 30, to show that counting goes on past it.
  for (int i = 0; i < 31; ++i) Data().AddDailyCount(2, 1);
  EXPECT_EQ(changed, 31) << "each count is told";
  EXPECT_EQ(Quest(2), 31) << "no upper limit";

  // -1 and 6 lie outside the ids 0 to 5, and quest 1 exists but has a count of 0 out of 5. None of
  // them may pay or reopen the board.
  for (int id : {-1, 6, 1}) EXPECT_FALSE(Quests().Claim(id)) << id;
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(opened, 0);

  EXPECT_TRUE(Quests().Claim(2));
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{3, 10}}));
  EXPECT_TRUE(Data().uDailyQuest->reward[2]);
  EXPECT_EQ(Quest(0), 1) << "a claim counts towards quest 0";
  EXPECT_EQ(opened, 1) << "the board opens again on the claim";

  EXPECT_FALSE(Quests().Claim(2)) << "claimed already";
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(Quest(0), 1);

  Data().FlushSaves();
  game->Restart();
  EXPECT_TRUE(Data().uDailyQuest->reward[2]) << "the claim is saved";
  EXPECT_EQ(Quest(0), 1);
}

TEST_F(DailyQuestState, QuestZeroComesDueAfterFiveClaimsAndCountsItsOwn) {
  // Brings quests 1 to 5 to their targets but claims none, so quest 0 still stands at 0.
  for (int id = 1; id <= 5; ++id) Data().AddDailyCount(id, Quests().questMaxValue[std::size_t(id)]);
  EXPECT_FALSE(Quests().Claim(0));
  for (int id = 1; id <= 5; ++id) EXPECT_TRUE(Quests().Claim(id)) << id;
  EXPECT_EQ(Quest(0), 5);
  EXPECT_TRUE(Quests().Claim(0));
  EXPECT_EQ(paid.back(), (std::pair<int, double>{3, 100}));
  // Claiming quest 0 counts towards quest 0 as well, which takes it from 5 to 6.
  EXPECT_EQ(Quest(0), 6);
}

TEST_F(DailyQuestState, OpeningOnANewDayReplacesTheBoardEvenWithQuestsReady) {
  Data().AddDailyCount(3, 3);
  Data().AddDailyCount(2, 30);
  ASSERT_TRUE(Quests().Claim(3));
  const double started = Data().uDailyQuest->timeStamp;

  // Moves the clock to the last second of the day the game was started on.
  game->AdvanceClock(*WallClock::Parse("2026-12-23 23:59:59") - game->Now());
  // The counts and the claim above have raised these hooks already; from here on only OpenUI is
  // measured.
  opened = changed = 0;
  Quests().OpenUI();
  EXPECT_EQ(Data().uDailyQuest->timeStamp, started) << "still today";
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(changed, 0);

  // Two seconds cross midnight to 00:00:01, so it is the change of date that replaces the board,
  // not a full day gone by.
  game->AdvanceClock(2);
  Quests().OpenUI();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(changed, 1) << "the new board is told";
  EXPECT_GT(Data().uDailyQuest->timeStamp, started);
  // This covers the claimed quest 3 as well as quest 2, which had reached 30 of 30 but was never
  // claimed.
  for (int id = 0; id < DailyQuestManager::kQuests; ++id) {
    EXPECT_EQ(Quest(id), 0) << id;
    EXPECT_FALSE(Data().uDailyQuest->reward[std::size_t(id)]) << id;
  }
  EXPECT_FALSE(Quests().Claim(2)) << "yesterday's ready quest is gone";
}

}  // namespace
