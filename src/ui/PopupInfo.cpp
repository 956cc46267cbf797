/*
 * Shows a cat, a building or a decoration in one shared panel, the kind being worked out from the
 * id. Open stores the id, SetInfoData picks the kind and runs its setup, and the setup arranges
 * the widgets before calling the kind's refresh, which fills in the player's record. The buttons
 * change the records through the managers, and the page is redrawn either by a direct refresh or
 * through the hooks set in Wake. Since the kinds share their widgets, a setup has to undo what
 * another kind may have left shown, hidden or disabled.
 */
#include "ui/PopupInfo.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "economy/TimeManager.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"
#include "rewards/ADManager.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "ui/CatalogueIcons.h"
#include "ui/PriceTag.h"
#include "ui/UIManager.h"
#include "ui/Words.h"

namespace {

// From these levels on, the refreshes stop looking up a next level and disable the level-up
// button: a cat at 9 can still rise, one at 10 cannot.
constexpr int kCatMaxLevel = 10;
constexpr int kBuildingMaxLevel = 15;
// The two buildings whose next level shows its real gain; every other one
// shows a fixed text.
constexpr int kHeartBuilding = 2000000;
constexpr int kFishBuilding = 2000007;
// The item number of hearts, which BtnBuy charges. It also picks the product icon of a cat that
// has no table row.
constexpr int kHeart = 2;
// The reward request that gives one copy of a decoration.
constexpr int kFreeObjectRequest = 5;

}  // namespace

// Needs the DataManager and BuffManager instances to exist already, as both are used without a
// check. The hooks are assigned, so they replace whatever was set there before, while the button
// listeners are added.
void PopupInfo::Wake() {
  // A level bought elsewhere (or by this panel) redraws the page it shows.
  DataManager::EconomyHooks& hooks = DataManager::instance->hooks;
  // The kind and id are compared because the hook reports any cat's level, not just that of the
  // one on the page.
  hooks.catLevelChanged = [this](int catId) {
    if (shown() && myType == eInfoType::Cat && id == catId) RefreshUserCatData();
  };
  hooks.infoBuildingChanged = [this](int buildingId) {
    if (shown() && myType == eInfoType::Building && id == buildingId) RefreshUserBuildingData();
  };
  BuffManager::instance->refreshPopInfo = [this] { RefreshUserObjectData(); };
  if (btnLevelUp) btnLevelUp->onClick.AddListener([this] { BtnLevelUp(); });
  if (btnBuy) btnBuy->onClick.AddListener([this] { BtnBuy(); });
  if (btnADBuy) btnADBuy->onClick.AddListener([this] { BtnADBuy(); });
}

// The number counts from zero: grade 0 lights one star, grade 2 lights three.
void PopupInfo::GradeStarNumber(int num) {
  for (size_t i = 0; i < gradeStar.size(); ++i) Show(gradeStar[i], int(i) <= num);
}

// ---- Opening ----------------------------------------------------------------

void PopupInfo::Open(int openId) {
  // Only the refresh of an owned cat sets the arrow, so one left from an earlier cat has to be
  // cleared here for the other pages.
  Show(upgradeArrow, false);
  gameObject()->SetActive(true);
  // Set before SetInfoData and the refresh loop, as both work from it.
  id = openId;
  SetInfoData();
  // The building page follows its pile once a second while it is shown.
  StartCoroutine(crRefresh, ieRefresh());
}

void PopupInfo::SetInfoData() {
  // Integer division leaves the millions: 2000007 / 1000000 - 1 is 1, a building. An id outside
  // the three kinds runs no setup and only gets its texts.
  myType = eInfoType(id / 1000000 - 1);
  switch (myType) {
    case eInfoType::Cat:
      CatSetup();
      SoundManager::instance->RandomCat();
      break;
    case eInfoType::Building: BuildingSetup(); break;
    case eInfoType::Object: ObjectSetup(); break;
  }
  if (const LanguageData* text = DataManager::TextOf(id)) {
    SetText(txtTitle, text->Name);
    SetText(txtDescription, text->Description);
  }
}

// The first pass comes at once, the next ones a second apart. A cat's page ends the routine
// immediately and is redrawn by its hook instead.
Routine PopupInfo::ieRefresh() {
  // The building page follows its pile, a decoration's the free copy's countdown.
  if (myType != eInfoType::Building && myType != eInfoType::Object) co_return;
  while (true) {
    if (myType == eInfoType::Building)
      RefreshUserBuildingData();
    else
      RefreshFreeObject();
    co_await WaitForSeconds(1.0f);
  }
}

// ---- Setups -----------------------------------------------------------------

void PopupInfo::CatSetup() {
  // The install and unInstall marks are not set here, as they depend on the record that
  // RefreshUserCatData reads at the end.
  Show(btnInstall, true);
  Show(grade, true);
  Show(txtLevel, true);
  Show(pieceGuage, true);
  Show(productGuage, false);
  Show(btnLevelUp, true);
  Show(btnBuy, false);
  Show(imgProduct, false);
  Show(txtProductTime, false);
  Show(txtProductTimeCat, true);
  // The level-up button shows the pieces the next level takes.
  Show(imgLevelUpCost, true);
  Show(txtLevelUpCost, true);
  // Cats rise by pieces, not by a currency, so the icon a building's page left here is replaced.
  SetSprite(imgLevelUpCost, pieceIcon);
  Show(btnADBuy, false);
  Show(catPort, true);
  Show(catPaw, true);
  Show(editBuild, false);
  Show(unInstallBuild, false);

  SetText(upText, Words::Up());
  const CatData* cat = CSVLoader::dCatData.Find(id);
  GradeStarNumber(cat ? cat->Grade : 0);
  SetSprite(imgCatPort, IconOf(ImageManager::dCatIcon, id));
  const CatAnimsDic* anims = ImageManager::CatAnims(id);
  // The portrait is the first idle frame, or the catalogue icon if the cat has no idle frames.
  SetSprite(imgProtrait, anims && !anims->Idle.empty() ? anims->Idle.front() : IconOf(ImageManager::dCatIcon, id));
  Sprite* product = ItemIcon(cat ? cat->ProductType : kHeart);
  SetSprite(imgProduct, product);
  SetSprite(imgLevelUpProduct, product);
  RefreshUserCatData();
}

// The level-up and buy buttons are left to RefreshUserBuildingData, which shows one or the other
// by whether the player has a record.
void PopupInfo::BuildingSetup() {
  Show(grade, false);
  Show(txtLevel, true);
  Show(pieceGuage, false);
  Show(productGuage, true);
  Show(imgProduct, true);
  Show(txtProductTime, true);
  Show(txtProductTimeCat, false);
  Show(imgLevelUpCost, true);
  Show(txtLevelUpCost, true);
  Show(btnADBuy, false);
  Show(catPort, false);
  Show(catPaw, false);
  Show(install, false);
  Show(unInstall, false);
  Show(editBuild, true);

  const BuildingData* building = CSVLoader::dBuildingData.Find(id);
  SetSprite(imgProtrait, IconOf(ImageManager::dBuildingIcon, id));
  if (building) {
    SetSprite(imgProduct, ItemIcon(building->ProductType));
    SetSprite(imgLevelUpProduct, ItemIcon(building->ProductType));
    SetSprite(imgLevelUpCost, ItemIcon(building->CostType));
  }
  RefreshUserBuildingData();
  Show(btnInstall, false);
  // An owned decoration's page leaves this button disabled, and the building refresh does not
  // enable it again.
  SetInteractable(btnBuy, true);
}

void PopupInfo::ObjectSetup() {
  Show(grade, false);
  Show(txtLevel, false);
  Show(pieceGuage, false);
  Show(productGuage, false);
  Show(btnLevelUp, false);
  Show(btnBuy, true);
  // Must come before RefreshUserObjectData, which disables the button again for a decoration
  // already owned.
  SetInteractable(btnBuy, true);
  Show(imgProduct, false);
  Show(txtProductTime, false);
  Show(txtProductTimeCat, false);
  Show(catPort, false);
  Show(catPaw, false);
  Show(install, false);
  Show(unInstall, false);
  Show(unInstallBuild, false);
  // The place button of a building shown before must not place a decoration
  // that is not owned.
  Show(editBuild, DataManager::duObjectData.ContainsKey(id));

  if (const ObjectData* object = CSVLoader::dObjectData.Find(id)) {
    SetText(txtBuyCost, NumberFormat::General(object->Cost));
    SetSprite(imgBuyCost, ItemIcon(object->CostType));
  }
  SetSprite(imgProtrait, IconOf(ImageManager::dObjectIcon, id));
  RefreshUserObjectData();
}

// ---- Refreshes ----------------------------------------------------------------

void PopupInfo::RefreshUserCatData() {
  DataManager* data = DataManager::instance;
  auto* record = DataManager::duCatData.Find(id);
  // A cat the player does not have shows zeros with both buttons disabled, and returns before the
  // record is read.
  if (!record) {
    SetText(txtLevel, NumberFormat::Level(0));
    SetText(txtPiece, "0/1");
    SetText(txtProduct, "0/1");
    SetText(txtProductTimeCat, "0");
    SetText(txtLevelUpProduct, "+0");
    SetText(txtLevelUpCost, "0");
    SetFill(pieceGuageFill, 0);
    SetFill(ProductGuageFill, 0);
    SetInteractable(btnLevelUp, false);
    SetInteractable(btnInstall, false);
    Show(install, true);
    Show(unInstall, false);
    UIManager::instance->RefreshCatUI();
    return;
  }
  const UserCatData& cat = **record;
  const CatData* kind = CSVLoader::dCatData.Find(id);
  // The grade is the column of HeartPerMinute used below; a cat without a table row counts as
  // grade 0.
  size_t g = size_t(kind ? kind->Grade : 0);
  int required = data->CalCatRequirePiece(id);
  double stored = 0;
  if (const double* product = DataManager::dCatProduct.Find(id)) stored = *product;
  double max = data->CalCatProductMaxValue(id);
  SetText(txtLevel, NumberFormat::Level(cat.level));
  SetText(txtPiece, std::to_string(cat.piece) + "/" + std::to_string(required));
  SetText(txtProduct, NumberFormat::General(stored) + "/" + NumberFormat::General(max));

  // Hearts per minute at a level for this cat's grade, or 0 if the table has no such row or
  // column. With 4 at level 3 and 6 at level 4, the gain shown at level 3 is 2.
  auto heartsAt = [g](int level) {
    const Table_Cat* row = CSVLoader::dTableCat.Find(level);
    return row && g < row->HeartPerMinute.size() ? row->HeartPerMinute[g] : 0.0;
  };
  if (cat.level < kCatMaxLevel) {
    SetText(txtLevelUpProduct, "+" + NumberFormat::General(heartsAt(cat.level + 1) - heartsAt(cat.level)));
    SetInteractable(btnLevelUp, cat.piece >= required);
  } else {
    SetText(txtLevelUpProduct, Words::MaxLevel());
    SetInteractable(btnLevelUp, false);
  }
  SetText(txtLevelUpCost, std::to_string(required));
  Show(imgLevelUpCost, cat.level < kCatMaxLevel);
  Show(txtLevelUpCost, cat.level < kCatMaxLevel);

  SetText(txtProductTimeCat, NumberFormat::General(heartsAt(cat.level)));
  // With 3 of 4 pieces the gauge stands at 0.75 and the arrow stays hidden; at 4 of 4 it appears.
  // A requirement of 0 counts as full and avoids the division.
  double pieceFill = required > 0 ? double(cat.piece) / double(required) : 1.0;
  SetFill(pieceGuageFill, pieceFill);
  SetFill(ProductGuageFill, max > 0 ? stored / max : 0.0);
  Show(upgradeArrow, pieceFill >= 1.0);

  SetInteractable(btnInstall, true);
  Show(install, !cat.install);
  Show(unInstall, cat.install);
  UIManager::instance->RefreshCatUI();
}

void PopupInfo::RefreshUserBuildingData() {
  DataManager* data = DataManager::instance;
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  auto* record = DataManager::duBuildingData.Find(id);
  // Without a record the page offers the purchase: level-up is hidden and the buy button takes its
  // place with the table's price.
  if (!record) {
    SetText(txtLevel, NumberFormat::Level(0));
    SetText(txtProduct, "0/0");
    SetText(txtProductTime, "+0");
    SetText(txtLevelUpProduct, "+0");
    SetText(txtLevelUpCost, "0");
    SetFill(pieceGuageFill, 0);
    SetFill(ProductGuageFill, 0);
    SetInteractable(btnLevelUp, false);
    Show(btnLevelUp, false);
    Show(btnBuy, true);
    if (kind) {
      SetSprite(imgBuyCost, ItemIcon(kind->CostType));
      SetText(txtBuyCost, std::to_string(kind->Cost));
    }
    Show(editBuild, true);
    Show(unInstallBuild, false);
    UIManager::instance->RefreshBuildingUI();
    return;
  }
  // A reference to the player's own record, because the cap below writes to it. This refresh is
  // therefore not a pure redraw, and it runs every second while the page is open.
  UserBuildingData& building = **record;
  SetText(txtLevel, NumberFormat::Level(building.level));
  double max = data->CalBuildingProductMaxValue(id);
  // A pile above what the level holds is cut down to it, in the record too.
  if (building.accumulateProduct > max) building.accumulateProduct = max;
  SetText(txtProduct, NumberFormat::General(building.accumulateProduct) + " / " + NumberFormat::General(max));
  SetText(txtProductTime, "+" + NumberFormat::General(data->CalBuildingProductValue(id)));
  Show(btnLevelUp, true);

  if (building.level < kBuildingMaxLevel) {
    // The gain is the difference between two rows: at level 3, row 4 less row 3. If either row is
    // missing the fixed text is shown, for these two buildings as well.
    const Table_Building* now = CSVLoader::dTableBuilding.Find(building.level);
    const Table_Building* next = CSVLoader::dTableBuilding.Find(building.level + 1);
    if (id == kHeartBuilding && now && next)
      SetText(txtLevelUpProduct, "+" + NumberFormat::General(next->HeartPerMinute - now->HeartPerMinute));
    else if (id == kFishBuilding && now && next)
      SetText(txtLevelUpProduct, "+" + NumberFormat::General(next->FishPerMinute - now->FishPerMinute));
    else
      SetText(txtLevelUpProduct, "+15");
    // The price is checked when the button is pressed.
    SetInteractable(btnLevelUp, true);
    // A record can exist at level 0, and its first level is then offered as a purchase.
    SetText(upText, building.level == 0 ? Words::Buy() : Words::Up());
  } else {
    SetText(txtLevelUpProduct, Words::MaxLevel());
    SetInteractable(btnLevelUp, false);
  }

  SetText(txtLevelUpCost, NumberFormat::General(data->CalBuildingLevelUpCost(id)));
  SetFill(ProductGuageFill, max > 0 ? building.accumulateProduct / max : 0.0);
  Show(btnBuy, false);
  // The place and take-away buttons exclude each other, following the record's install flag.
  Show(editBuild, !building.install);
  Show(unInstallBuild, building.install);
  UIManager::instance->RefreshBuildingUI();
}

void PopupInfo::RefreshUserObjectData() {
  // Owning the decoration decides which buttons are offered: placing it if owned, the free copy if
  // not.
  if (DataManager::duObjectData.ContainsKey(id)) {
    Show(btnInstall, true);
    SetInteractable(btnInstall, true);
    Show(btnADBuy, false);
    // Through this panel a decoration is bought once; more copies are placed.
    SetInteractable(btnBuy, false);
    Show(editBuild, true);
  } else {
    Show(btnInstall, false);
    Show(btnADBuy, true);
  }
  RefreshFreeObject();
  UIManager::instance->RefreshObjectUI();
}

// Run every second on a decoration's page, so it only changes the free button's state and its
// text. Visibility stays with RefreshUserObjectData, and the collection page is not redrawn at
// each tick.
void PopupInfo::RefreshFreeObject() {
  DataManager* data = DataManager::instance;
  bool ready = data->FreeObjectReady();
  SetInteractable(btnADBuy, ready);
  // Shows 1/1 while the free copy is available, otherwise the time left until the next day begins.
  SetText(txtADBuyLeft, ready ? "1/1" : TimeManager::RemainTime(DataManager::NextDayTimeStamp()));
}

// ---- Actions -------------------------------------------------------------------

void PopupInfo::BtnLevelUp() {
  // Nothing is redrawn here; that is left to the level hooks set in Wake. A decoration has no
  // levels, so a press does nothing.
  DataManager* data = DataManager::instance;
  if (myType == eInfoType::Building)
    data->LevelUpBuilding(id, 1);
  else if (myType == eInfoType::Cat)
    data->LevelUpCat(id, 1);
}

void PopupInfo::BtnBuy() {
  DataManager* data = DataManager::instance;
  // Whatever the price's icon says, the price is paid in hearts.
  if (myType == eInfoType::Object) {
    const ObjectData* object = CSVLoader::dObjectData.Find(id);
    // A failed check returns before any record is created or counted up.
    if (!object || !data->CheckEnoughItem(kHeart, object->Cost)) return;
    if (DataManager::duObjectData.ContainsKey(id))
      data->AddObjectNumber(id, 1);
    else
      data->CreateObjectData(id);
    RefreshUserObjectData();
    data->SaveObjectData();
  } else if (myType == eInfoType::Building) {
    const BuildingData* building = CSVLoader::dBuildingData.Find(id);
    // A building is bought once; a second record would break the garden's registry.
    if (!building || DataManager::duBuildingData.ContainsKey(id)) return;
    if (!data->CheckEnoughItem(kHeart, building->Cost)) return;
    data->CreateBuildingData(id);
    RefreshUserBuildingData();
    // The pages and this panel are closed first so that the garden is in view for placing. The
    // glide comes last, since it looks the building up in the garden and does nothing if it is not
    // there.
    Show(UIManager::instance->pages, false);
    gameObject()->SetActive(false);
    PlayManager::instance->BuildingEditMode(id);
    GlideToBuilding(id);
  }
}

// True also covers the cases with no price to weigh: no record, the top level, or a decoration. It
// does not promise that a level can be bought. A cat with 3 of 4 pieces gives false, but one at
// level 10 gives true whatever its pieces.
bool PopupInfo::LevelUpPayable() const {
  DataManager* data = DataManager::instance;
  if (myType == eInfoType::Building) {
    const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
    auto* record = DataManager::duBuildingData.Find(id);
    if (!kind || !record || (*record)->level >= kBuildingMaxLevel) return true;
    return PriceTag::Holds(kind->CostType, data->CalBuildingLevelUpCost(id));
  }
  if (myType == eInfoType::Cat) {
    auto* record = DataManager::duCatData.Find(id);
    if (!record || (*record)->level >= kCatMaxLevel) return true;
    return (*record)->piece >= data->CalCatRequirePiece(id);
  }
  return true;
}

// Asks for hearts whatever the table's cost type, to agree with what BtnBuy charges. With no table
// row, or for a cat, the cost stays 0.
bool PopupInfo::BuyPayable() const {
  double cost = 0;
  if (myType == eInfoType::Object) {
    if (const ObjectData* object = CSVLoader::dObjectData.Find(id)) cost = object->Cost;
  } else if (myType == eInfoType::Building) {
    if (const BuildingData* building = CSVLoader::dBuildingData.Find(id)) cost = building->Cost;
  }
  return PriceTag::Holds(kHeart, cost);
}

void PopupInfo::GlideToBuilding(int building) {
  GameObject** object = PlayManager::instance->dObjBuilding.Find(building);
  if (!object) return;
  // The middle of its picture rather than its foot.
  Vector3 at = (*object)->transform.position();
  // A building standing at y 2 is centred at y 5.
  ControlManager_Unified::instance->GlideTo({at.x, at.y + 3.0f});
}

void PopupInfo::BtnADBuy() {
  // One free copy a day per garden.
  DataManager* data = DataManager::instance;
  if (!data->UseFreeObject()) return;
  // The request number does not say which decoration is meant, so the id is left with BuffManager
  // before the ad is asked for.
  BuffManager::instance->popInfo = id;
  ADManager::instance->ShowAD(kFreeObjectRequest);
}

void PopupInfo::BtnInstall() {
  PlayManager* play = PlayManager::instance;
  if (myType == eInfoType::Object) {
    // Only a decoration the player owns can be placed.
    if (!DataManager::duObjectData.ContainsKey(id)) return;
    play->CreateOneObject(id);
    RefreshUserObjectData();
    UIManager::instance->RefreshObjectUI();
  } else if (myType == eInfoType::Building) {
    auto* record = DataManager::duBuildingData.Find(id);
    if (!record) return;
    // The same button works both ways, and the record's install flag chooses the direction.
    if ((*record)->install) {
      GameObject** building = play->dObjBuilding.Find(id);
      if (building) {
        // UnInstall takes no argument, so the building has to be selected first.
        EditManager::instance->SelectTarget(&(*building)->transform, id);
        EditManager::instance->UnInstall();
      }
    } else {
      play->InstallBulding(id);
      play->BuildingEditMode(id);
      GlideToBuilding(id);
    }
    RefreshUserBuildingData();
    UIManager::instance->RefreshBuildingUI();
  } else {
    auto* record = DataManager::duCatData.Find(id);
    if (!record) return;
    // A cat goes in or out directly, with no edit mode; the refresh afterwards swaps the two marks
    // from the record's flag.
    if ((*record)->install)
      play->UnInstallCat(id);
    else
      play->InstallCat(id);
    RefreshUserCatData();
    UIManager::instance->RefreshCatUI();
  }
}
