/*
 * Tests how a building's pile of hearts fills with time, when its bubble rises and what a tap or
 * the auto boost pays. BuildCafe changes the building table and the saved record, then shows the
 * cafe again so that its routines start from those values. From there a test either checks the
 * catch-up at once or runs game time and reads the record, the bubble and the item counts. The
 * last test covers the drawing order of the whole garden instead.
 */
#include <cmath>
#include <filesystem>

#include "draw/GetItem.h"
#include "economy/BuffManager.h"
#include "economy/TimeManager.h"
#include "field/GardenFixture.h"
#include "field/drops/ReadyItem.h"
#include "field/drops/RegenItem.h"
#include "field/grid/Block.h"
#include "field/grid/Footprint.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "ui/UIManager.h"

namespace {

// The cafe: 2 x 2, makes hearts, mirrored in a new garden.
constexpr int kCafe = 2000000;

class BuildingTest : public GardenTest {
 protected:
  // Builds the cafe to level 1 with p hearts a minute, its time stamp the
  // given seconds ago, and restarts its routines.
  void BuildCafe(int perMinute, double secondsAgo, double pile = 0) {
    // The rate and the record must be in place before Reshow, because the restarted routines catch
    // up from them. Other table values, such as MaxHeart or TouchCoin, are left alone, so a test
    // that needs them sets them itself.
    CSVLoader::dTableBuilding.At(1).HeartPerMinute = perMinute;
    UserBuildingData& record = BuildingRecord(kCafe);
    record.level = 1;
    record.timeStamp = game->Now() - secondsAgo;
    record.accumulateProduct = pile;
    BuildingOf(kCafe).SpriteChanger();
    Reshow(Play().dObjBuilding.At(kCafe));
  }
  static GameObject* Bubble() { return BuildingOf(kCafe).regenItem->readyItem; }
};

TEST_F(BuildingTest, TheFirstTickCatchesUpWholeMinutesAndRaisesTheBubbleOverOneUnit) {
  // For 150 s at 5 a minute, two whole minutes give 10 hearts and the stamp moves to 30 s ago, so
  // the rest counts towards the next minute. A pile of exactly 1 raises no bubble; 2 does.
  const struct {
    int perMinute;
    double secondsAgo;
    double pile;
    double leftover;
    bool bubble;
  } cases[] = {
      {5, 150, 10, 30, true}, {5, 59, 0, 59, false},   {1, 60, 1, 0, false},
      {1, 120, 2, 0, true},   {3, 3600, 180, 0, true},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.perMinute << "/min, " << c.secondsAgo << " s");
    // The cases share one garden: the bubble raised by the first would still be up in the second,
    // which expects none.
    Bubble()->SetActive(false);
    BuildingOf(kCafe).regenItem->state = 0;
    BuildCafe(c.perMinute, c.secondsAgo);
    // No time is run after BuildCafe, so the first tick has to come within that call.
    EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, c.pile);
    EXPECT_EQ(BuildingRecord(kCafe).timeStamp, game->Now() - c.leftover);
    EXPECT_EQ(Bubble()->activeSelf(), c.bubble);
    EXPECT_EQ(BuildingOf(kCafe).regenItem->state, c.bubble ? 1 : 0);
  }
}

TEST_F(BuildingTest, ThePileGrowsAtEachFurtherFullMinuteAndTheBuildingShowsItsOwnPicture) {
  BuildCafe(5, 150);
  EXPECT_EQ(BuildingOf(kCafe).spr->sprite, ImageManager::dBuildingAnim.At(kCafe).front());
  // The catch-up left 30 s over. After 29 s more the minute stands at 59 s and the pile is
  // unchanged; 2 s later it is full and adds 5.
  game->RunFor(29);
  EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, 10);
  game->RunFor(2);
  EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, 15);
  game->RunFor(60);
  EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, 20);
}

TEST_F(BuildingTest, APileOfFiveHundredPaysTheMaximumOfThreeHundredAndEmpties) {
  CSVLoader::dTableBuilding.At(1).MaxHeart = 300;
  // With a stamp of zero seconds ago no minute is added, so the pile is exactly 500 when tapped.
  BuildCafe(5, 0, 500);
  ASSERT_TRUE(Bubble()->activeSelf());
  const double hearts = Item(2);
  const int collections = Data().uDailyQuest->counts[3];
  PointerEventData press;
  Bubble()->GetComponent<ReadyItem>()->OnPointerDown(press);
  EXPECT_EQ(Item(2), hearts + 300) << "added at once";
  // The 200 hearts above the maximum are dropped, not kept for the next tap.
  EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, 0);
  EXPECT_FALSE(Bubble()->activeSelf());
  EXPECT_EQ(BuildingOf(kCafe).regenItem->state, 0);
  EXPECT_EQ(Data().uDailyQuest->counts[3], collections + 1);

  // The restart shows that both the paid hearts and the emptied pile reached the save.
  game->Restart();
  EXPECT_EQ(Item(2), hearts + 300);
  EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, 0);
}

TEST_F(BuildingTest, NoBubbleRisesInEditModeAndLeavingItShowsEveryFullPile) {
  Play().BuildingEditMode(kCafe);
  ASSERT_TRUE(Edit().editMode);
  EXPECT_EQ(Edit().type, eInfoType::Building);
  EXPECT_EQ(Edit().id, kCafe);
  for (Block* cell : BuildingOf(kCafe).blocks) {
    EXPECT_TRUE(cell->col->isTrigger);
    EXPECT_TRUE(cell->spr->enabled());
    EXPECT_EQ(cell->spr->sortingOrder, 200);
  }
  // 150 s make 10 hearts, enough for a bubble outside edit mode. The pile still grows here; only
  // the bubble is held back.
  BuildCafe(5, 150);
  game->RunFor(2);
  EXPECT_EQ(BuildingRecord(kCafe).accumulateProduct, 10);
  EXPECT_FALSE(Bubble()->activeSelf());

  // No time runs before the next check, so leaving edit mode has to raise the bubble itself rather
  // than wait for a tick.
  Edit().HidingUI();
  EXPECT_TRUE(Bubble()->activeSelf());
  for (Block* cell : BuildingOf(kCafe).blocks) {
    EXPECT_FALSE(cell->col->isTrigger);
    EXPECT_FALSE(cell->spr->enabled());
    EXPECT_EQ(cell->spr->sortingOrder, -200);
  }
}

TEST_F(BuildingTest, AMirroredBuildingKeepsItsBubbleUnmirrored) {
  GameObject* cafe = Play().dObjBuilding.At(kCafe);
  ASSERT_TRUE(BuildingRecord(kCafe).flip);
  EXPECT_EQ(cafe->transform.localScale.x, -1.0f);
  // The world scale is compared because it includes the mirroring of the parents: x must stay at
  // +1.5 whichever way the cafe faces.
  EXPECT_EQ(Bubble()->transform.lossyScale(), Vector3(1.5f, 1.5f, 1.0f));
  BuildingOf(kCafe).ChangeFlip();
  EXPECT_FALSE(BuildingRecord(kCafe).flip);
  EXPECT_EQ(cafe->transform.localScale.x, 1.0f);
  EXPECT_EQ(Bubble()->transform.lossyScale(), Vector3(1.5f, 1.5f, 1.0f));
}

TEST_F(BuildingTest, WhileTheAutoBoostRunsEachBuiltBuildingPaysItsTapGoldEverySecond) {
  CSVLoader::dTableBuilding.At(1).TouchCoin = 3.7f;
  BuildCafe(5, 0);
  BuffManager::instance->StartBuff(0, 600);
  // Starting the count half a second off the full second keeps the ten ticks away from its edges.
  game->RunFor(1.5);
  const double gold = Item(1);
  game->RunFor(10);
  // Ten ticks of the cafe's whole 3; the ten ruins pay nothing.
  EXPECT_NEAR(Item(1) - gold, 30, 3);
  // Payments of 3.7 would add up to 37, which leaves a remainder of 1; whole payments of 3 leave
  // none.
  EXPECT_EQ(std::fmod(Item(1) - gold, 3.0), 0.0);
}

TEST_F(BuildingTest, WhileTheAutoBoostRunsATapGoldOfLessThanOneShowsNothingAndSavesNothing) {
  CSVLoader::dTableBuilding.At(1).TouchCoin = 0.2f;
  // The boost's own fish: none, so that only the cafe could save the items.
  CSVLoader::dTableFishing.At(DataManager::duFishingSkillData.At(4000001)->level).FishGet = 0;
  BuildCafe(5, 0);
  // Pending saves are written first and the backup deleted after, so a backup found at the end can
  // only come from a save made during the boost.
  Data().FlushSaves();
  const std::string backup = game->DataFile("UDataItem.bin.bak");
  std::filesystem::remove(backup);
  const double gold = Item(1);
  BuffManager::instance->StartBuff(0, 600);
  int popups = 0;
  // Popups are looked for after each second, not just once at the end.
  for (int second = 0; second < 5; ++second) {
    game->RunFor(1);
    for (GameObject* child : UIManager::instance->overUI->children())
      if (child->activeSelf() && child->GetComponent<GetItem>()) ++popups;
  }
  // A save still waiting must be written before the file check, or it would go unnoticed.
  Data().FlushSaves();
  EXPECT_EQ(Item(1), gold);
  EXPECT_EQ(popups, 0);
  EXPECT_FALSE(std::filesystem::exists(backup)) << "the item file was saved";
}

TEST_F(GardenTest, EveryPictureOfTheGardenSortsByTheMiddleOfItsFootprint) {
  // The picture stands on the middle of the footprint and sorts as a cat
  // standing there would.
  for (auto& [id, object] : Play().dObjBuilding) {
    Building& b = BuildingOf(id);
    // The first and last blocks are opposite ends of the footprint, so the mean of their heights
    // is its middle.
    Vector3 first = b.blocks.front()->transform().position(), last = b.blocks.back()->transform().position();
    EXPECT_NEAR(b.spr->transform().position().y, (first.y + last.y) * 0.5f, 1e-4f) << id;
    EXPECT_EQ(b.spr->sortingOrder, Footprint::StandingOrder(b.spr->transform().position().y)) << id;
  }
  // For these pieces only the order is checked against the picture's own height, not where the
  // picture stands.
  for (auto& [id, object] : Play().dObjObject) {
    Object& piece = ObjectOf(id);
    EXPECT_EQ(piece.spr->sortingOrder, Footprint::StandingOrder(piece.spr->transform().position().y)) << id;
  }
}

}  // namespace
