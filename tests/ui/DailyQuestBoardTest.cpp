// The daily quest board through a booted game: counting, the day test when
// the board opens, claiming, and the rows' texts.
#include "economy/DailyQuestManager.h"
#include "economy/EconomyFixture.h"
#include "economy/TimeManager.h"
#include "harness/GameHarness.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "ui/DailyQuestBoard.h"
#include "ui/DailyQuestRowView.h"
#include "ui/DailyUIItem.h"

namespace {

using DailyQuests = EconomyTestOn<GameHarness>;

// Each of these looks its instance up at the call instead of keeping a reference, so the same
// calls work before and after game->Restart().
DailyQuestManager& Quests() { return *DailyQuestManager::instance; }
DailyQuestBoard& Board() { return *DailyQuestBoard::instance; }
// at() throws for an id without a row. A negative id turns into a huge index and throws as well.
DailyUIItem& Row(int id) { return *Board().dailyUIItem.at(std::size_t(id)); }

enum class Look { Counting, Ready, Completed };
// The stamp is tested first, so a claimed row is Completed whatever state its button is in. Only
// unstamped rows are told apart by the button.
Look LookOf(const DailyUIItem& row) {
  if (row.stamp->activeSelf()) return Look::Completed;
  return row.btnReward->interactable ? Look::Ready : Look::Counting;
}

TEST_F(DailyQuests, RowsCarryTheirQuestTextsTargetsAndRewards) {
  // An ASSERT, as the loop below reads rows 0 to 5 and would fail less clearly on a shorter list.
  ASSERT_EQ(Board().dailyUIItem.size(), 6u);
  const char* names[] = {"데일리 클리어",   "집사의 의무 5회",   "낚시 30회", "건물에서 아이템 회수 3회",
                         "고양이 뽑기 5회", "특별 보상 받기 1회"};
  const int targets[] = {5, 5, 30, 3, 5, 1};
  const double dia[] = {100, 10, 10, 10, 10, 10};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Row(i).id, i);
    EXPECT_EQ(Row(i).txtName->text, names[i]);
    EXPECT_FALSE(Row(i).txtDescription->text.empty()) << i;
    EXPECT_EQ(Row(i).questMaxValue, targets[i]);
    EXPECT_EQ(Row(i).diaValue, dia[i]);
  }
  EXPECT_EQ(Row(0).txtDescription->text, "오늘의 일일퀘스트를 모두 완료해요!");

  // The language item is written directly, so the test itself must have CheckLanguage take it up
  // and then SetAllQuests fill the rows again before it reads a name.
  DataManager::duItemData.At(100)->value = 1;
  Data().CheckLanguage();
  Quests().SetAllQuests();
  EXPECT_EQ(Row(2).txtName->text, "Catch 30 Fish");
}

TEST_F(DailyQuests, ThirtyOneFishShowThirtyOfThirtyAndTheClaimPaysOnce) {
  // One more than the target of 30, so that the row's text shows whether the count is capped.
  for (int i = 0; i < 31; ++i) Data().AddDailyCount(2, 1);
  Quests().OpenUI();
  EXPECT_TRUE(Board().dailyQuestUI->activeSelf()) << "the board's panel opens";
  EXPECT_EQ(Board().txtTitle->text, "일일 퀘스트");
  EXPECT_EQ(Row(2).txtCount->text, "30/30");
  EXPECT_EQ(LookOf(Row(2)), Look::Ready);
  EXPECT_EQ(Row(1).txtCount->text, "0/5");
  EXPECT_EQ(LookOf(Row(1)), Look::Counting);

  // The capture has to start before the click, or the claim's log line would be missed.
  Log::StartCapture();
  Row(2).btnReward->onClick.Invoke();
  // The player starts with 150 diamonds, and row 2 pays its 10.
  EXPECT_EQ(Item(3), 160);
  EXPECT_EQ(Achievement(3), 160);
  EXPECT_EQ(Quest(0), 1) << "a claim counts towards quest 0";
  EXPECT_TRUE(Data().uDailyQuest->reward[2]);
  EXPECT_EQ(LookOf(Row(2)), Look::Completed);
  EXPECT_TRUE(Log::Contains("On COmplete"));
  // Called directly rather than through the button, so the refusal tested is GetItem's own.
  Row(2).GetItem();
  EXPECT_EQ(Item(3), 160) << "a claimed quest pays once";
  EXPECT_EQ(Row(2).imgList->color, DailyUIItem::kGray);

  GameObject* close = Board().dailyQuestUI->Find("Panel/Close");
  ASSERT_NE(close, nullptr);
  close->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(Board().dailyQuestUI->activeSelf()) << "the close button hides the board";
  EXPECT_EQ(Quest(0), 1);
}

TEST_F(DailyQuests, QuestZeroComesDueAfterFiveClaimsAndCountsItsOwn) {
  const int targets[] = {5, 5, 30, 3, 5, 1};
  // One call brings each quest to its target. Quest 0 is left out because it counts claims, not an
  // action of the player's.
  for (int id = 1; id <= 5; ++id) Data().AddDailyCount(id, targets[id]);
  Quests().OpenUI();
  for (int id = 1; id <= 5; ++id) Row(id).GetItem();
  // Five claims of 10 diamonds each make the 50, and the same five claims bring quest 0 to its
  // target of 5.
  EXPECT_EQ(Item(3), 150 + 50);
  EXPECT_EQ(Quest(0), 5);
  EXPECT_EQ(LookOf(Row(0)), Look::Ready);
  EXPECT_EQ(Row(0).txtCount->text, "5/5");
  Row(0).GetItem();
  EXPECT_EQ(Item(3), 150 + 50 + 100);
  // Claiming quest 0 is a claim too, so its own count goes from 5 to 6 while the row's text stays
  // capped at 5/5.
  EXPECT_EQ(Quest(0), 6);
  EXPECT_EQ(Row(0).txtCount->text, "5/5");
  for (int id = 0; id <= 5; ++id) EXPECT_EQ(LookOf(Row(id)), Look::Completed) << id;

  // Flushed first, so the restarted game reads the counts and claims from the files whenever they
  // would have been saved on their own.
  Data().FlushSaves();
  game->Restart();
  EXPECT_EQ(Quest(0), 6);
  for (int id = 0; id <= 5; ++id) EXPECT_TRUE(Data().uDailyQuest->reward[std::size_t(id)]) << id;
}

// A new day starts a new board at the day's first count, or when the board
// is opened, whichever comes first: what is done today counts for today.
TEST_F(DailyQuests, ANewDayStartsANewBoardAndTodaysProgressCountsOnIt) {
  // Three collections are exactly quest 3's target, so it can be claimed. That leaves a claim mark
  // and a count on quest 0 for the new day to clear.
  Data().AddDailyCount(3, 3);
  Quests().OpenUI();
  Row(3).GetItem();
  Data().AddDailyCount(2, 10);
  // An unchanged time stamp later shows that opening the board did not start a new one.
  const double started = Data().uDailyQuest->timeStamp;

  // 23:59:59 is still today.
  game->AdvanceClock(*WallClock::Parse("2026-12-23 23:59:59") - game->Now());
  Quests().OpenUI();
  EXPECT_EQ(Data().uDailyQuest->timeStamp, started);
  EXPECT_EQ(Quest(2), 10);

  // Two seconds past 23:59:59 is 00:00:01 of the next day. The count comes before the board is
  // opened, so the count itself has to start the new board: yesterday's 10 fish are dropped and
  // quest 2 holds 5, not 15.
  game->AdvanceClock(2);
  Data().AddDailyCount(2, 5);
  EXPECT_EQ(TimeManager::DayText(TimeManager::ConvertTimestamptoDate(Data().uDailyQuest->timeStamp)), "20261224");
  EXPECT_EQ(Quest(2), 5) << "today's fish count on today's board";
  for (int id = 0; id < 6; ++id) {
    if (id != 2) {
      EXPECT_EQ(Quest(id), 0) << id;
    }
    EXPECT_FALSE(Data().uDailyQuest->reward[std::size_t(id)]) << id;
  }
  game->Restart();
  Quests().OpenUI();
  EXPECT_EQ(Quest(2), 5) << "opened later the same day, the board keeps it";
  EXPECT_EQ(LookOf(Row(3)), Look::Counting) << "yesterday's claim is gone";
  EXPECT_EQ(Row(2).txtCount->text, "5/30");
}

TEST_F(DailyQuests, ATenCatDrawCompletesQuestFourAtOnce) {
  // One draw of ten counts as ten cats, not as one draw. The stored count keeps the 10, and only
  // the row's text is capped at 5.
  Data().CatADNormalGacha(10);
  Quests().OpenUI();
  EXPECT_EQ(Quest(4), 10);
  EXPECT_EQ(Row(4).txtCount->text, "5/5");
  EXPECT_EQ(LookOf(Row(4)), Look::Ready);
}

// The gauge and the claim button's face follow at once, without a frame
// between: on opening, while open, and on a claim.
TEST_F(DailyQuests, TheRowsGaugesAndFacesFollowWithoutAFrame) {
  auto face = [](const DailyUIItem& row) { return row.imgBtnReward->sprite; };
  Data().AddDailyCount(2, 10);
  Data().AddDailyCount(5, 1);
  Quests().OpenUI();
  const DailyQuestRowView& fish = *Row(2).look;
  EXPECT_FLOAT_EQ(fish.gaugeFill->fillAmount, 10.0f / 30.0f);
  EXPECT_EQ(face(Row(2)), fish.waitingFace);
  EXPECT_EQ(Row(2).imgBtnReward->color, Color::white()) << "a counting row's face is not grayed twice";
  EXPECT_EQ(face(Row(5)), Row(5).look->readyFace);
  EXPECT_FLOAT_EQ(Row(5).look->gaugeFill->fillAmount, 1.0f);

  // 10 + 5 = 15 of 30, half the gauge. No frame runs here, so AddDailyCount itself must reach the
  // row.
  Data().AddDailyCount(2, 5);
  EXPECT_FLOAT_EQ(fish.gaugeFill->fillAmount, 0.5f) << "a count while the board is open";
  // 15 + 40 = 55 of 30 would be over 1.8 gauges without the cap.
  Data().AddDailyCount(2, 40);
  EXPECT_FLOAT_EQ(fish.gaugeFill->fillAmount, 1.0f) << "full at the target, never beyond";

  Row(5).GetItem();
  EXPECT_EQ(face(Row(5)), Row(5).look->waitingFace);
  EXPECT_EQ(Row(5).imgBtnReward->color, DailyUIItem::kGray) << "a claimed row is grayed as a whole";
}

}  // namespace
