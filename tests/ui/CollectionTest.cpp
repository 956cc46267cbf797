// The collection pages: one row per table entry, what each row shows of the
// player's state, the cat order, the skill rows, and scrolling the lists.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "economy/NumberFormat.h"
#include "fishing/FishingManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "ui/BuildingUIItem.h"
#include "ui/CatUIItem.h"
#include "ui/ObjectUIItem.h"
#include "ui/PopupInfo.h"
#include "ui/ScrollList.h"
#include "ui/SkillUIItem.h"
#include "ui/Words.h"

namespace {

// The tests here change the player's data directly, call the matching refresh, and then read the
// rows, which are found by table id or by their place in the owned and not-owned containers. A
// row's object is named after its id, so a list of names gives both which rows a container holds
// and their order. The scrolling tests further down build on the same helpers but go through
// pointer and wheel input on an open page.
class CollectionTest : public UiFixture {
 protected:
  // Names come in child order. A destroyed row can still be listed among the children, so it is
  // left out.
  std::vector<std::string> RowNames(GameObject* container) const {
    std::vector<std::string> names;
    for (GameObject* row : container->children())
      if (!row->destroyed()) names.push_back(row->name);
    return names;
  }
  CatUIItem* CatRow(int id) { return ui->dCreatedCatUI.At(id); }
  void OpenPage(int tab) {
    ui->PageOpen();
    ui->BtnPageTab(tab);
    game.Frame();
  }
};

TEST_F(CollectionTest, OneCatOfManyShowsOneFullColourRowAndSilhouettesForTheRest) {
  const int cats = int(CSVLoader::dCatData.size());
  // With a single cat nothing would be left in the other container, and the loop over silhouettes
  // would check nothing.
  ASSERT_GT(cats, 1);
  // Rows exist for every cat before the player owns any.
  EXPECT_EQ(int(ui->dCreatedCatUI.size()), cats);
  EXPECT_EQ(int(ui->uiParentNotOwnCat->children().size()), cats);

  OwnCat(1000003);
  ui->RefreshCatUI();
  ASSERT_EQ(RowNames(ui->uiParentOwnCat), std::vector<std::string>{"1000003"});
  // The owned cat's row has left this container, so the two containers together still hold one row
  // per cat.
  EXPECT_EQ(int(ui->uiParentNotOwnCat->children().size()), cats - 1);
  CatUIItem* owned = CatRow(1000003);
  EXPECT_EQ(owned->imgCat->color, Color::white());
  EXPECT_EQ(owned->txtLevel->text, "Lv. 1");
  EXPECT_TRUE(owned->install->activeSelf());
  for (GameObject* row : ui->uiParentNotOwnCat->children()) {
    auto* item = row->GetComponent<CatUIItem>();
    EXPECT_EQ(item->imgCat->color, Color::black()) << row->name;
    EXPECT_EQ(item->txtLevel->text, "Lv. 0") << row->name;
    EXPECT_EQ(item->txtGuage->text, "0/1") << row->name;
    EXPECT_FALSE(item->install->activeSelf()) << row->name;
  }
  EXPECT_EQ(ui->txtCatCount->text, "1/" + std::to_string(cats));
  // The total counts 8 levels for each cat in the table, owned or not: with 10 cats it would read
  // "Lv. 1/80".
  EXPECT_EQ(ui->txtCatLevel->text, "Lv. 1/" + std::to_string(8 * cats));
}

TEST_F(CollectionTest, CatsSortByGradeFromFiveStarsDownLaterCatsOfAGradeFirst) {
  // Grade 4: 1000029 and 1000031 (later); grade 3: 1000025; grade 0: 1000000.
  for (int id : {1000000, 1000025, 1000029, 1000031}) OwnCat(id);
  ui->RefreshCatUI();
  // Grade decides before id: 1000025 comes after both grade-4 cats, and within that grade the
  // higher id leads.
  EXPECT_EQ(RowNames(ui->uiParentOwnCat), (std::vector<std::string>{"1000031", "1000029", "1000025", "1000000"}));
  // The other container follows the same rule: its first row is the last grade-4 cat left.
  EXPECT_EQ(ui->uiParentNotOwnCat->children().front()->name, "1000030");
  EXPECT_EQ(ui->uiParentNotOwnCat->children().back()->name, "1000001");
  // Stars: grade + 1.
  int shown = 0;
  // Each lit star adds 1, so a grade-4 cat must give 5.
  for (GameObject* star : CatRow(1000029)->gradeStar) shown += star->activeSelf();
  EXPECT_EQ(shown, 5);
}

TEST_F(CollectionTest, TheUpgradeArrowShowsOnceThePiecesReachTheNextLevel) {
  OwnCat(1000000, 2);
  const int required = data->CalCatRequirePiece(1000000);
  // Keeps the first case, one piece short, above zero pieces, so its bar is partly filled.
  ASSERT_GT(required, 1);
  struct Case {
    int piece;
    float fill;
    bool arrow;
  };
  // One short, exact and over. If 10 were required, 9 pieces fill 0.9 with no arrow, 10 fill the
  // bar and show it, and 15 still fill only 1 while the text reads "15/10".
  for (const Case& c : {Case{required - 1, float(required - 1) / float(required), false}, Case{required, 1, true},
                        Case{required + 5, 1, true}}) {
    DataManager::duCatData.At(1000000)->piece = c.piece;
    ui->RefreshCatUI();
    CatUIItem* row = CatRow(1000000);
    EXPECT_FLOAT_EQ(row->imgGuageFill->fillAmount, c.fill) << c.piece;
    EXPECT_EQ(row->upgradeArrow->activeSelf(), c.arrow) << c.piece;
    EXPECT_EQ(row->txtGuage->text, std::to_string(c.piece) + "/" + std::to_string(required));
  }
}

TEST_F(CollectionTest, BuildingRowsKeepTableOrderAndShowThePriceOfWhatComesNext) {
  // The loop pairs the nth table entry with the nth child, which makes sense only with one row per
  // entry.
  ASSERT_EQ(ui->dBuildingUI.size(), CSVLoader::dBuildingData.size());
  size_t i = 0;
  for (const auto& [id, kind] : CSVLoader::dBuildingData)
    EXPECT_EQ(ui->uiParentBuilding->children()[i++]->name, std::to_string(id));

  // A new garden's buildings are ruins: owned at level 0.
  auto& ruin = *DataManager::duBuildingData.At(2000000);
  ASSERT_EQ(ruin.level, 0);
  BuildingUIItem* row = ui->dBuildingUI.At(2000000);
  EXPECT_EQ(row->txtLevel->text, "Lv. 0");
  EXPECT_EQ(row->txtCost->text, NumberFormat::General(data->CalBuildingLevelUpCost(2000000)));
  EXPECT_FALSE(row->alreadyGetImg->activeSelf());
  // ruin is a reference into the player's data, so this raises the real level; the row is read
  // again after the refresh.
  ruin.level = 3;
  ui->RefreshBuildingUI();
  EXPECT_EQ(row->txtLevel->text, "Lv. 3");
  EXPECT_TRUE(row->alreadyGetImg->activeSelf());

  // A building not owned shows its own price.
  for (const auto& [id, kind] : CSVLoader::dBuildingData) {
    // Owned buildings show the cost of their next level instead, as checked above for 2000000.
    if (DataManager::duBuildingData.ContainsKey(id)) continue;
    // This price is expected as plain digits, while the level-up cost above goes through
    // NumberFormat.
    EXPECT_EQ(ui->dBuildingUI.At(id)->txtCost->text, std::to_string(kind.Cost)) << id;
    EXPECT_EQ(ui->dBuildingUI.At(id)->txtLevel->text, "Lv. 0") << id;
  }
}

TEST_F(CollectionTest, DecorationRowsMoveToOwnedInTheOrderTheyAreGot) {
  ASSERT_EQ(ui->dObjectUI.size(), CSVLoader::dObjectData.size());
  std::vector<int> ids;
  for (const auto& [id, kind] : CSVLoader::dObjectData) ids.push_back(id);
  // Three are needed: the third and the first are got, and the second stays behind to head the
  // not-owned list.
  ASSERT_GE(ids.size(), 3u);
  EXPECT_TRUE(ui->uiParentObjectOwn->children().empty());
  ObjectUIItem* row = ui->dObjectUI.At(ids[2]);
  EXPECT_FALSE(row->Owned->activeSelf());
  EXPECT_TRUE(row->txtCost->gameObject()->activeSelf());
  EXPECT_EQ(row->txtCost->text, NumberFormat::General(CSVLoader::dObjectData.At(ids[2]).Cost));

  // Each copy got is followed by a refresh, as the popup does.
  data->CreateObjectData(ids[2]);
  ui->RefreshObjectUI();
  data->CreateObjectData(ids[0]);
  ui->RefreshObjectUI();
  // Table order would put ids[0] first, so this result can only come from the order of getting.
  EXPECT_EQ(RowNames(ui->uiParentObjectOwn),
            (std::vector<std::string>{std::to_string(ids[2]), std::to_string(ids[0])}));
  EXPECT_TRUE(row->Owned->activeSelf());
  EXPECT_FALSE(row->txtCost->gameObject()->activeSelf());
  EXPECT_FALSE(row->imgCost->gameObject()->activeSelf());
  // Those not owned keep table order.
  EXPECT_EQ(ui->uiParentObjectNotOwn->children().front()->name, std::to_string(ids[1]));
  // The owned row says so, in either language.
  Text* owned = row->Owned->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(owned->text, DataManager::dSelectedLanguage->At(9003004).Name);
  EXPECT_FALSE(owned->text.empty());
  ui->BtnLanguageChange();
  // The same label changes with the language, with no refresh called by the test.
  EXPECT_EQ(owned->text, "Owned");
}

TEST_F(CollectionTest, SkillRowsLevelUpAndStopAtTwenty) {
  ASSERT_EQ(ui->skillUIItem.size(), 3u);
  SkillUIItem* row = ui->skillUIItem[1];
  struct Case {
    int level;
    bool interactable;
  };
  // The cap is checked from both sides: at 19 the row shows a price and a live button, at 20 the
  // word for the maximum and a dead one.
  for (const Case& c : {Case{19, true}, Case{20, false}}) {
    DataManager::duFishingSkillData.At(4000001)->level = c.level;
    ui->RefreshFishingSkillUI();
    EXPECT_EQ(row->txtLevel->text, "Lv. " + std::to_string(c.level));
    EXPECT_EQ(row->txtCost->text,
              c.interactable ? NumberFormat::General(data->CalFishigSkillCost(4000001)) : Words::Max());
    EXPECT_EQ(row->btnLevelUp->interactable, c.interactable) << c.level;
  }

  // The row's own button pays the gold and raises its skill.
  auto& bobbers = *DataManager::duFishingSkillData.At(4000000);
  // Level and cost are copied before the tap, because bobbers is a reference and will show the new
  // level afterwards.
  int level = bobbers.level;
  double cost = data->CalFishigSkillCost(4000000);
  // The odd 7 shows that the cost was taken exactly once, and it is also the too small sum for the
  // second tap.
  SetItem(1, cost + 7);
  ui->OpenPopup(ui->fishingUpgradeUI);
  Tap(ui->skillUIItem[0]->btnLevelUp->gameObject());
  EXPECT_EQ(bobbers.level, level + 1);
  EXPECT_DOUBLE_EQ(Item(1), 7);
  EXPECT_EQ(ui->skillUIItem[0]->txtLevel->text, "Lv. " + std::to_string(level + 1));
  // The fishing screen counts the bobbers the new level allows.
  FishingManager& fishing = *FishingManager::instance;
  ASSERT_NE(fishing.fishingCount, nullptr);
  EXPECT_EQ(fishing.fishingCount->text,
            std::to_string(fishing.onlineBobbers) + "/" + std::to_string(fishing.CalMaxFish()));
  // The limit must come from the table row of the new level, not the old one.
  EXPECT_EQ(fishing.CalMaxFish(), CSVLoader::dTableFishing.At(level + 1).BobberMax);
  // Too little gold: nothing changes.
  Tap(ui->skillUIItem[0]->btnLevelUp->gameObject());
  EXPECT_EQ(bobbers.level, level + 1);
  EXPECT_DOUBLE_EQ(Item(1), 7);
}

// ---- Scrolling ------------------------------------------------------------------

class ScrollTest : public CollectionTest {
 protected:
  ScrollList* list = nullptr;
  // The page is opened first, with a frame run, because the list's range is measured from rows
  // that have been laid out. A range over 1000 leaves the drags below far from the bottom end.
  void SetUp() override {
    OpenPage(0);
    list = ui->uiParentNotOwnCat->parent()->parent()->GetComponent<ScrollList>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->MaxOffset(), 1000);
  }
  // Found again on each call, so it follows any change in the rows' order.
  GameObject* FirstRow() { return ui->uiParentNotOwnCat->children().front(); }
};

TEST_F(ScrollTest, ATapOnARowOpensItsInfoButADragScrollsAndOpensNothing) {
  // Upwards is positive y here, and pulling the content up makes the list's offset grow.
  Vector2 at = Centre(FirstRow());
  Vector3 camera = Camera::main->transform().position();
  // A drag that starts on a row: the list follows the finger up.
  Drag(at, at + Vector2{0, 200}, 10);
  EXPECT_FALSE(ui->popupInfo->activeSelf());
  EXPECT_GT(list->Offset(), 150);
  // The garden behind did not pan.
  EXPECT_EQ(Camera::main->transform().position(), camera);

  // Back to the top, so that the first row is in view again for the tap.
  list->SetOffset(0);
  game.Frame();
  Tap(FirstRow());
  ASSERT_TRUE(ui->popupInfo->activeSelf());
  // The row's name is the cat's id, so it gives the id the popup must show.
  EXPECT_EQ(PopupInfo::instance->id, std::stoi(FirstRow()->name));
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsAndAPullPastTheTopSpringsBack) {
  Vector2 at = Centre(FirstRow());
  // A quick flick upwards.
  Drag(at, at + Vector2{0, 120}, 3);
  // The finger is already up, so any growth beyond this offset comes from the glide alone.
  float released = list->Offset();
  EXPECT_GT(list->velocity(), 0);
  game.Frames(10);
  float later = list->Offset();
  EXPECT_GT(later, released);
  game.Frames(200);
  EXPECT_FLOAT_EQ(list->velocity(), 0);
  EXPECT_LE(list->Offset(), list->MaxOffset());

  // Pulled down past the top: it gives less than the finger moved, then returns.
  list->SetOffset(0);
  game.Frame();
  // The last argument keeps the finger down, so the pulled offset can be read before the list
  // springs back.
  Drag(at, at - Vector2{0, 200}, 10, false);
  float pulled = list->Offset();
  EXPECT_LT(pulled, 0);
  // The finger's 200 pixels count as 400 reference units, so the offset must lie between -400 and
  // 0.
  EXPECT_GT(pulled, -200 * 2.0f);  // less than the finger's pull in reference units
  // Let go where the drag ended, so the release adds no movement of its own.
  Release(at - Vector2{0, 200});
  game.Frames(40);
  EXPECT_FLOAT_EQ(list->Offset(), 0);
}

TEST_F(ScrollTest, TheWheelOverAListStepsItAndStopsAtTheEnds) {
  Vector2 at = Centre(FirstRow());
  // The pointer is put over the list first, as the wheel is meant for the list beneath it.
  Input::PointerMove(0, at);
  Input::Wheel(-1);
  game.Frame();
  Input::EndFrame();
  EXPECT_FLOAT_EQ(list->Offset(), list->wheelStep);
  // One step down and three up would end two steps above the top without the stop; the offset must
  // be 0, with no spring past the end.
  for (int i = 0; i < 3; ++i) {
    Input::Wheel(1);
    game.Frame();
    Input::EndFrame();
  }
  EXPECT_FLOAT_EQ(list->Offset(), 0);
}

}  // namespace
