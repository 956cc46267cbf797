// The info popup: what it shows of a cat, a building and a decoration, and
// levelling up, buying, the free copy, placing and taking back.
#include <gtest/gtest.h>
#include <string>

#include "UiFixture.h"
#include "economy/BuffManager.h"
#include "economy/NumberFormat.h"
#include "economy/TimeManager.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "ui/BuildingUIItem.h"
#include "ui/CatUIItem.h"
#include "ui/ObjectUIItem.h"
#include "ui/PopupInfo.h"
#include "ui/SkillUIItem.h"
#include "ui/Words.h"

namespace {

// Sets up the player's records, opens the info popup for an id and checks both what it shows and
// what its buttons do to the records, the hearts and the garden. The fixture boots a game for each
// test; a test then writes levels, pieces or hearts straight into the records, calls OpenInfo and
// taps. Records are set before the popup opens, except where a test is about the page following a
// change. After a restart, pointers into the old game have to be fetched again before they are
// used.
class PopupInfoTest : public UiFixture {
 protected:
  // The base fixture and its game are constructed before this member, so the popup's instance is
  // read from a game that is already running.
  PopupInfo* info = PopupInfo::instance;

  // Asks whether the object is really visible: a hidden parent counts as hidden, unlike
  // activeSelf. A null pointer also gives false, so an expectation of not shown holds for an
  // element that does not exist.
  static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
  template <class C>
  static bool Shown(C* c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  // Takes a building out of the player's records, as if never got.
  void Forget(int buildingId) {
    auto& list = data->uBuildingData;
    for (int i = 0; i < list.size(); ++i)
      if (list[size_t(i)]->id == buildingId) {
        // Removing an entry shifts the ones behind it, so the loop stops at the first match
        // instead of going on with a stale index.
        list.RemoveAt(i);
        break;
      }
    // The list was changed directly, so the lookup by id is set up again before a test or the
    // popup asks it for the building.
    data->InitDicBuildingData();
  }
  // Takes whichever decoration the table lists first, so the tests do not depend on a particular
  // id; the table must not be empty.
  int FirstObject() const { return CSVLoader::dObjectData.begin()->first; }
};

TEST_F(PopupInfoTest, OpeningFromARowShowsTheEntryAndClosingGivesTheGardenBack) {
  ui->PageOpen();
  ui->BtnPageTab(0);
  OwnCat(1000002, 3, 1);
  ui->RefreshCatUI();
  Tap(ui->dCatUIItem.At(1000002));
  ASSERT_TRUE(Shown(ui->popupInfo));
  EXPECT_EQ(info->myType, eInfoType::Cat);
  EXPECT_EQ(info->txtTitle->text, DataManager::TextOf(1000002)->Name);
  EXPECT_EQ(info->txtDescription->text, DataManager::TextOf(1000002)->Description);
  EXPECT_EQ(info->txtLevel->text, "Lv. 3");
  EXPECT_FALSE(ControlManager_Unified::instance->controllable);
  // The back key closes the popup on top, not the pages under it.
  BackKey();
  EXPECT_FALSE(ui->popupInfo->activeSelf());
  EXPECT_TRUE(Shown(ui->pages));
  BackKey();
  EXPECT_FALSE(ui->pages->activeSelf());
  // Opened a second time with the pages already closed, so that closing the popup leaves nothing
  // above the garden and control has to come back.
  ui->OpenInfo(1000002);
  ASSERT_TRUE(Shown(ui->popupInfo));
  Tap(ui->popupInfo->Find("Body/BtnClose"));
  EXPECT_FALSE(ui->popupInfo->activeSelf());
  EXPECT_TRUE(ControlManager_Unified::instance->controllable);
}

TEST_F(PopupInfoTest, ACatPageFollowsItsLevelAndPieces) {
  const int cat = 1000010;  // grade 1
  // CalCatRequirePiece is given only the id and works from the cat's record, so the cat is put at
  // level 9 before the number is asked for.
  const int required9 = [&] {
    OwnCat(cat, 9);
    return data->CalCatRequirePiece(cat);
  }();
  struct Case {
    int level, piece;
    std::string gain;
    bool canLevel, arrow;
  };
  auto hearts = [](int level) { return CSVLoader::dTableCat.At(level).HeartPerMinute[1]; };
  // One piece short of the need, exactly the need, and the last level with far more pieces than
  // any need. At level 10 the button is locked although the arrow still shows.
  const Case cases[] = {
      {9, required9 - 1, "+" + NumberFormat::General(hearts(10) - hearts(9)), false, false},
      {9, required9, "+" + NumberFormat::General(hearts(10) - hearts(9)), true, true},
      {10, 9999, Words::MaxLevel(), false, true},
  };
  for (const Case& c : cases) {
    OwnCat(cat, c.level, c.piece);
    ui->OpenInfo(cat);
    EXPECT_EQ(info->txtLevelUpProduct->text, c.gain) << c.level << " " << c.piece;
    EXPECT_EQ(info->btnLevelUp->interactable, c.canLevel) << c.level << " " << c.piece;
    EXPECT_EQ(info->upgradeArrow->activeSelf(), c.arrow) << c.level << " " << c.piece;
    // The button shows the pieces the next level takes, up to the last level.
    EXPECT_EQ(Shown(info->txtLevelUpCost), c.level < 10) << c.level;
    EXPECT_EQ(Shown(info->imgLevelUpCost), c.level < 10) << c.level;
    if (c.level < 10) {
      EXPECT_EQ(info->txtLevelUpCost->text, std::to_string(data->CalCatRequirePiece(cat)));
    }
    // This is what the cat yields at its present level, unlike the gain above, which is the
    // difference to the next one.
    EXPECT_EQ(info->txtProductTimeCat->text, NumberFormat::General(hearts(c.level)));
    EXPECT_TRUE(Shown(info->pieceGuage));
    EXPECT_FALSE(Shown(info->productGuage));
    EXPECT_FALSE(Shown(info->btnBuy));
    ui->CloseInfo();
  }

  // A cat not met yet: nothing to level or place.
  ui->OpenInfo(1000020);
  EXPECT_EQ(info->txtLevel->text, "Lv. 0");
  EXPECT_EQ(info->txtPiece->text, "0/1");
  EXPECT_FALSE(info->btnLevelUp->interactable);
  EXPECT_FALSE(info->btnInstall->interactable);
}

TEST_F(PopupInfoTest, LevellingACatUpSpendsItsPiecesAndRedrawsThePage) {
  OwnCat(1000000, 1);
  // Asked while the cat is at level 1 and then given exactly, so the tap works with no piece to
  // spare.
  const int required = data->CalCatRequirePiece(1000000);
  DataManager::duCatData.At(1000000)->piece = required;
  ui->OpenInfo(1000000);
  ASSERT_TRUE(info->btnLevelUp->interactable);
  Tap(info->btnLevelUp->gameObject());
  // The new level has to arrive in three places: the record, the open popup and the cat's row in
  // the list behind it.
  EXPECT_EQ(DataManager::duCatData.At(1000000)->level, 2);
  EXPECT_EQ(info->txtLevel->text, "Lv. 2");
  EXPECT_EQ(ui->dCreatedCatUI.At(1000000)->txtLevel->text, "Lv. 2");
}

TEST_F(PopupInfoTest, BuildingGainsAreTheTablesForTwoBuildingsAndAFixedTextForTheRest) {
  // The heart column's step from level 3 to 4 made distinct from the fixed text.
  CSVLoader::dTableBuilding.At(4).HeartPerMinute = CSVLoader::dTableBuilding.At(3).HeartPerMinute + 25;
  CSVLoader::dTableBuilding.At(4).FishPerMinute = CSVLoader::dTableBuilding.At(3).FishPerMinute + 40;
  struct Case {
    int id;
    std::string gain;
  };
  // The first building reads the heart column and the second the fish column. The third still
  // shows +15 although the heart step is now 25 and the fish step 40, which proves that its text
  // does not come from these columns.
  for (const Case& c : {Case{2000000, "+25"}, Case{2000007, "+40"}, Case{2000001, "+15"}}) {
    // Level 3 makes row 4 the next one, the row whose values were changed above.
    DataManager::duBuildingData.At(c.id)->level = 3;
    ui->OpenInfo(c.id);
    EXPECT_EQ(info->txtLevelUpProduct->text, c.gain) << c.id;
    EXPECT_EQ(info->upText->text, Words::Up());
    EXPECT_TRUE(info->btnLevelUp->interactable);
    EXPECT_TRUE(Shown(info->productGuage));
    EXPECT_FALSE(Shown(info->btnInstall));
    ui->CloseInfo();
  }
  // Level 15 is a building's last: the gain gives way to the words for it and the button locks.
  DataManager::duBuildingData.At(2000000)->level = 15;
  ui->OpenInfo(2000000);
  EXPECT_EQ(info->txtLevelUpProduct->text, Words::MaxLevel());
  EXPECT_FALSE(info->btnLevelUp->interactable);
}

// The words code writes on the buttons and gauges follow the language: the
// Korean game shows Korean ones, the English game the English ones.
TEST_F(PopupInfoTest, ButtonWordsAreInThePlayersLanguage) {
  struct Case {
    const char* up;
    const char* buy;
    const char* maxLevel;
    const char* max;
  };
  // The order matters: the game starts in Korean, and the language button at the end of the first
  // round switches it to English for the second.
  const Case languages[] = {{"레벨 업", "구매", "최대 레벨", "최대"}, {"Up", "Buy", "Max Level", "Max"}};
  for (const Case& c : languages) {
    DataManager::duBuildingData.At(2000000)->level = 3;
    ui->OpenInfo(2000000);
    EXPECT_EQ(info->upText->text, c.up);
    ui->CloseInfo();
    ui->OpenInfo(2000002);  // a ruin: its first level is bought
    EXPECT_EQ(info->upText->text, c.buy);
    ui->CloseInfo();
    OwnCat(1000000, 10);
    ui->OpenInfo(1000000);
    EXPECT_EQ(info->txtLevelUpProduct->text, c.maxLevel);
    // At the last level the button keeps its usual word; only the gain text changes.
    EXPECT_EQ(info->upText->text, c.up);
    ui->CloseInfo();
    DataManager::duFishingSkillData.At(4000001)->level = 20;
    // The level was written straight into the record, so the list has to be redrawn before its
    // cost text can show the change.
    ui->RefreshFishingSkillUI();
    EXPECT_EQ(ui->skillUIItem[1]->txtCost->text, c.max);
    ui->BtnLanguageChange();
  }
}

TEST_F(PopupInfoTest, APileAboveItsMaximumIsCutDownAndThePageFollowsItEverySecond) {
  auto& cafe = *DataManager::duBuildingData.At(2000000);
  cafe.level = 2;
  // Taken after the level is set, because the maximum is worked out from the building's record.
  const int max = data->CalBuildingProductMaxValue(2000000);
  cafe.accumulateProduct = max + 500;
  ui->OpenInfo(2000000);
  EXPECT_EQ(info->txtProduct->text, std::to_string(max) + " / " + std::to_string(max));
  // Opening the popup lowers the stored pile itself, not just the number on the page.
  EXPECT_DOUBLE_EQ(cafe.accumulateProduct, max);
  EXPECT_FLOAT_EQ(info->ProductGuageFill->fillAmount, 1.0f);

  cafe.accumulateProduct = 10;
  // A little over a second, so that one refresh is sure to fall inside the wait while the popup
  // stays open.
  game.RunFor(1.1);
  // Compared with the pile as it is now and not with 10, since it may have grown during the wait.
  EXPECT_EQ(info->txtProduct->text, NumberFormat::General(cafe.accumulateProduct) + " / " + std::to_string(max));
  EXPECT_LT(info->ProductGuageFill->fillAmount, 1.0f);
}

TEST_F(PopupInfoTest, ARuinIsRepairedFromItsPopupWithHearts) {
  auto& ruin = *DataManager::duBuildingData.At(2000002);
  ASSERT_EQ(ruin.level, 0);
  const double cost = data->CalBuildingLevelUpCost(2000002);
  // One heart more than the cost, so the 1 left at the end shows that exactly the cost was taken.
  SetItem(2, cost + 1);
  ui->OpenInfo(2000002);
  EXPECT_EQ(info->upText->text, Words::Buy());
  // Comparing the two with != demands that exactly one of the buttons is visible, whichever it is.
  EXPECT_TRUE(Shown(info->editBuild) != Shown(info->unInstallBuild));
  Tap(info->btnLevelUp->gameObject());
  EXPECT_EQ(ruin.level, 1);
  EXPECT_DOUBLE_EQ(Item(2), 1);
  EXPECT_EQ(info->upText->text, Words::Up());
  EXPECT_EQ(ui->dBuildingUI.At(2000002)->txtLevel->text, "Lv. 1");
  // On the disk too.
  game.Restart();
  // Looked up afresh, because the reference taken at the start belongs to the records from before
  // the restart.
  EXPECT_EQ(DataManager::duBuildingData.At(2000002)->level, 1);
}

TEST_F(PopupInfoTest, BuyingABuildingNeedsTheHeartsAndThenPlacesIt) {
  const int id = 2000004;
  Forget(id);
  const double price = CSVLoader::dBuildingData.At(id).Cost;
  // One heart short: the tap must leave the records and the hearts alone and keep the popup open,
  // so the second attempt can go on without opening it again.
  SetItem(2, price - 1);
  ui->OpenInfo(id);
  EXPECT_TRUE(Shown(info->btnBuy));
  EXPECT_FALSE(Shown(info->btnLevelUp));
  EXPECT_EQ(info->txtBuyCost->text, NumberFormat::General(price));
  Tap(info->btnBuy->gameObject());
  EXPECT_FALSE(DataManager::duBuildingData.ContainsKey(id));
  EXPECT_DOUBLE_EQ(Item(2), price - 1);
  EXPECT_TRUE(Shown(ui->popupInfo));

  SetItem(2, price + 3);
  Tap(info->btnBuy->gameObject());
  ASSERT_TRUE(DataManager::duBuildingData.ContainsKey(id));
  EXPECT_EQ(DataManager::duBuildingData.At(id)->level, 1);
  EXPECT_DOUBLE_EQ(Item(2), 3);
  EXPECT_FALSE(ui->popupInfo->activeSelf());
  // Buying leads straight into edit mode with the new building in hand, so the player picks its
  // place.
  EXPECT_TRUE(EditManager::instance->editMode);
  EXPECT_EQ(EditManager::instance->id, id);
}

TEST_F(PopupInfoTest, ADecorationIsBoughtOnceThenPlacedAsManyTimesAsWanted) {
  const int id = FirstObject();
  const double price = CSVLoader::dObjectData.At(id).Cost;
  ui->OpenInfo(id);
  EXPECT_TRUE(info->btnBuy->interactable);
  EXPECT_FALSE(Shown(info->btnInstall));
  EXPECT_TRUE(Shown(info->btnADBuy));
  EXPECT_FALSE(Shown(info->editBuild));

  SetItem(2, price + 2);
  Tap(info->btnBuy->gameObject());
  ASSERT_TRUE(DataManager::duObjectData.ContainsKey(id));
  EXPECT_DOUBLE_EQ(Item(2), 2);
  EXPECT_FALSE(info->btnBuy->interactable);
  EXPECT_TRUE(Shown(info->btnInstall));
  EXPECT_FALSE(Shown(info->btnADBuy));
  EXPECT_TRUE(ui->dObjectUI.At(id)->Owned->activeSelf());

  // Owning a decoration and placing it are separate records: buying fills duObjectData, while each
  // placed copy adds an entry here.
  const size_t installed = data->uInstallObjectData.size();
  Tap(info->editBuild);
  EXPECT_EQ(data->uInstallObjectData.size(), installed + 1);
  EXPECT_FALSE(ui->popupInfo->activeSelf());
  EXPECT_TRUE(EditManager::instance->editMode);
}

TEST_F(PopupInfoTest, ANotOwnedDecorationCannotBePlacedThroughALookLeftFromABuilding) {
  ui->OpenInfo(2000000);
  ui->CloseInfo();
  const int id = FirstObject();
  ui->OpenInfo(id);
  const size_t installed = data->uInstallObjectData.size();
  // The handler is called directly because the button is not shown for a decoration that is not
  // owned, so a tap could not reach it.
  info->BtnInstall();
  EXPECT_EQ(data->uInstallObjectData.size(), installed);
  EXPECT_FALSE(Shown(info->editBuild));
}

TEST_F(PopupInfoTest, TheFreeCopyComesThroughTheRewardRequest) {
  const int id = FirstObject();
  const double hearts = Item(2);
  ui->OpenInfo(id);
  Tap(info->btnADBuy->gameObject());
  // The reward arrives through a request and not within the tap, so a few frames pass before the
  // records are checked.
  game.Frames(5);
  ASSERT_TRUE(DataManager::duObjectData.ContainsKey(id));
  EXPECT_DOUBLE_EQ(Item(2), hearts);
  EXPECT_TRUE(Shown(info->btnInstall));
  EXPECT_FALSE(Shown(info->btnADBuy));
}

// One free copy a day per garden: a second decoration's free button is
// locked with the time until the next day, kept across a restart; the next
// day it gives again.
TEST_F(PopupInfoTest, TheFreeCopyComesOnceADay) {
  auto it = CSVLoader::dObjectData.begin();
  // The first name is initialised before ++it runs, so the two ids are neighbours in the table; it
  // needs at least two decorations.
  const int first = it->first, second = (++it)->first;
  ui->OpenInfo(first);
  EXPECT_EQ(info->txtADBuyLeft->text, "1/1");
  Tap(info->btnADBuy->gameObject());
  game.Frames(5);
  ASSERT_TRUE(DataManager::duObjectData.ContainsKey(first));
  ui->CloseInfo();
  game.Restart();
  // The members still point into the game from before the restart, so all three are fetched again.
  info = PopupInfo::instance;
  ui = UIManager::instance;
  data = DataManager::instance;
  ui->OpenInfo(second);
  ASSERT_TRUE(Shown(info->btnADBuy));
  EXPECT_FALSE(info->btnADBuy->interactable);
  const std::string back = info->txtADBuyLeft->text;
  EXPECT_NE(back.find(':'), std::string::npos) << "when it comes back: " << back;
  Tap(info->btnADBuy->gameObject());
  // The locked button and the handler are tried separately: the handler has to refuse a second
  // copy by itself, even when it is reached without the button.
  info->BtnADBuy();
  game.Frames(5);
  EXPECT_FALSE(DataManager::duObjectData.ContainsKey(second)) << "no second free copy today";
  game.RunFor(2.1);
  EXPECT_NE(info->txtADBuyLeft->text, back) << "the countdown runs";
  // Moves the clock to one second past the start of the next day; the short run after it lets the
  // open page notice.
  game.AdvanceClock(DataManager::NextDayTimeStamp() - TimeManager::NowTimeTimeStamp() + 1);
  game.RunFor(1.1);
  EXPECT_TRUE(info->btnADBuy->interactable);
  EXPECT_EQ(info->txtADBuyLeft->text, "1/1");
  Tap(info->btnADBuy->gameObject());
  game.Frames(5);
  EXPECT_TRUE(DataManager::duObjectData.ContainsKey(second));
}

TEST_F(PopupInfoTest, ACatIsPlacedAndCalledBack) {
  OwnCat(1000001);
  ui->OpenInfo(1000001);
  auto& cat = *DataManager::duCatData.At(1000001);
  // A newly created cat is already placed in the garden, so the first tap calls it back and the
  // second places it again with the same button.
  ASSERT_TRUE(cat.install);
  EXPECT_TRUE(Shown(info->unInstall));
  Tap(info->btnInstall->gameObject());
  EXPECT_FALSE(cat.install);
  EXPECT_FALSE(PlayManager::instance->dObjCat.At(1000001)->activeSelf());
  EXPECT_TRUE(Shown(info->install));
  EXPECT_FALSE(ui->dCreatedCatUI.At(1000001)->install->activeSelf());
  Tap(info->btnInstall->gameObject());
  EXPECT_TRUE(cat.install);
  EXPECT_TRUE(PlayManager::instance->dObjCat.At(1000001)->activeSelf());
}

TEST_F(PopupInfoTest, ABuildingIsPutAwayAndPlacedAgainInEditMode) {
  auto& cafe = *DataManager::duBuildingData.At(2000000);
  ASSERT_TRUE(cafe.install);
  ui->OpenInfo(2000000);
  EXPECT_TRUE(Shown(info->unInstallBuild));
  // Unlike a cat, a building has one button for putting away and another for placing, and placing
  // also closes the popup and starts edit mode.
  Tap(info->unInstallBuild);
  EXPECT_FALSE(cafe.install);
  EXPECT_FALSE(PlayManager::instance->dObjBuilding.At(2000000)->activeSelf());
  EXPECT_TRUE(Shown(info->editBuild));
  Tap(info->editBuild);
  EXPECT_TRUE(cafe.install);
  EXPECT_TRUE(PlayManager::instance->dObjBuilding.At(2000000)->activeSelf());
  EXPECT_TRUE(EditManager::instance->editMode);
  EXPECT_FALSE(ui->popupInfo->activeSelf());
}

}  // namespace
