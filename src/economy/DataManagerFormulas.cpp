// DataManager: production amounts, caps, level-up prices and the level-ups.
#include <algorithm>
#include <cmath>

#include "economy/DataManager.h"
#include "economy/TimeManager.h"
#include "platform/core/Log.h"
#include "startup/CSVLoader.h"

namespace {

// The level tables are keyed by level, so the cat's id first gives its record and the record's
// level gives the row. The result is null both for a cat the player lacks and for a level without
// a row, and callers must test it.
const Table_Cat* CatLevelRow(int id) {
  auto cat = DataManager::duCatData.Find(id);
  return cat ? CSVLoader::dTableCat.Find((*cat)->level) : nullptr;
}

const Table_Building* BuildingLevelRow(int id) {
  auto building = DataManager::duBuildingData.Find(id);
  return building ? CSVLoader::dTableBuilding.Find((*building)->level) : nullptr;
}

}  // namespace

double DataManager::CalCatProductMaxValue(int id) const { return CalCatProductValue(id) * 300; }

// What the step up from the current level costs in pieces. A cat with no record or no level row
// asks for 0, so a 0 alone does not mean the level-up is possible.
int DataManager::CalCatRequirePiece(int id) const {
  const Table_Cat* row = CatLevelRow(id);
  return row ? row->Piece : 0;
}

// Sums over the player's cats, reading each one's level row at the column of its grade: a grade 2
// cat takes HeartPerMinute[2] of its row.
double DataManager::CalCatAllHeartPerMinute() const {
  double sum = 0;
  for (const auto& cat : uCatData) {
    const CatData* kind = CSVLoader::dCatData.Find(cat->id);
    const Table_Cat* row = CSVLoader::dTableCat.Find(cat->level);
    // A cat with no kind, no level row or no column for its grade adds nothing, rather than
    // reading past the end of the row.
    if (!kind || !row || kind->Grade < 0 || std::size_t(kind->Grade) >= row->HeartPerMinute.size()) continue;
    sum += row->HeartPerMinute[std::size_t(kind->Grade)];
  }
  return sum;
}

void DataManager::LevelUpCat(int id, int value) {
  if (!CheckEnoughPiece(id)) {
    if (hooks.notEnough && duCatData.ContainsKey(id)) hooks.notEnough(kPieceShortfall);
    return;
  }
  // Needs no null test: CheckEnoughPiece has already refused a cat without a record.
  auto cat = duCatData.Find(id);
  // The level table ends at the top level; there is nothing beyond it.
  if (!CSVLoader::dTableCat.ContainsKey((*cat)->level + value)) {
    Log::Warning("cat " + std::to_string(id) + " is at its top level");
    return;
  }
  // Must come before the level changes, because the price is read from the current level's row.
  // Going from 3 to 4 takes row 3's pieces; after the raise it would take row 4's.
  AddCatPiece(id, -CalCatRequirePiece(id));
  (*cat)->level += value;
  // AddCatPiece has saved the lower piece count already, but with the old level; this save carries
  // the new one.
  SaveCatData();
  if (hooks.refresh) {
    hooks.refresh(Screen::Cats);
    hooks.refresh(Screen::CatCount);
  }
  if (hooks.catLevelChanged) hooks.catLevelChanged(id);
}

// ProductType picks the column of the current level's row. An unknown building, a missing row or
// an unlisted type yields 0, which AccumulateBuildingProduct adds harmlessly.
int DataManager::CalBuildingProductValue(int id) const {
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  const Table_Building* row = BuildingLevelRow(id);
  if (!kind || !row) return 0;
  switch (kind->ProductType) {
    case 0: return row->FishPerMinute;
    case 1: return row->CoinPerMinute;
    case 2: return row->HeartPerMinute;
    case 3: return row->CoinPerMinute;
    default: return 0;
  }
}

// This cap does not stop accumulation; TakeBuildingProduct applies it when the product is
// collected.
int DataManager::CalBuildingProductMaxValue(int id) const {
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  const Table_Building* row = BuildingLevelRow(id);
  if (!kind || !row) return 0;
  switch (kind->ProductType) {
    case 0: return row->MaxFish;
    case 1: return row->MaxCoin;
    case 2: return row->MaxHeart;
    default: return 0;
  }
}

double DataManager::CalBuildingLevelUpCost(int id) const {
  const Table_Building* row = BuildingLevelRow(id);
  return row ? row->Cost : 0;
}

void DataManager::LevelUpBuilding(int id, int value) {
  auto building = duBuildingData.Find(id);
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  if (!building || !kind) return;
  // Has to stand before the payment below, since CheckEnoughItem takes the money as soon as it
  // succeeds and nothing here gives it back.
  if (!CSVLoader::dTableBuilding.ContainsKey((*building)->level + value)) {
    Log::Warning("building " + std::to_string(id) + " is at its top level");
    return;
  }
  if (!CheckEnoughItem(kind->CostType, CalBuildingLevelUpCost(id))) return;
  // A first build starts the production clock.
  if ((*building)->level == 0) (*building)->timeStamp = TimeManager::NowTimeTimeStamp();
  (*building)->level += value;
  SaveBuildingData();
  if (hooks.refresh) hooks.refresh(Screen::Buildings);
  if (hooks.buildingLevelChanged) hooks.buildingLevelChanged(id);
  if (hooks.infoBuildingChanged) hooks.infoBuildingChanged(id);
}

// Turns the whole minutes since the time stamp into product, all at the current level's rate. It
// changes the record in memory and does not save it.
void DataManager::AccumulateBuildingProduct(int id) {
  auto found = duBuildingData.Find(id);
  // Level 0 means not built yet, and its clock has not started.
  if (!found || (*found)->level <= 0) return;
  UserBuildingData& building = **found;
  double elapsed = TimeManager::RemainTimeStamp(building.timeStamp);
  if (elapsed < 60) return;
  // With 150 seconds elapsed and a rate of 10, minutes is 2, leftover is 30 and 20 is added. The
  // stamp then moves to 30 seconds ago, so the started minute counts towards the next call.
  double minutes = std::floor(elapsed / 60);
  double leftover = std::floor(elapsed - minutes * 60);
  building.accumulateProduct += minutes * double(CalBuildingProductValue(id));
  building.timeStamp = TimeManager::NowTimeTimeStamp() - leftover;
}

// Empties the store and returns what the caller may credit; the balance itself is not touched
// here. Anything above the cap is lost: 500 stored under a cap of 300 returns 300 and leaves 0.
double DataManager::TakeBuildingProduct(int id) {
  auto building = duBuildingData.Find(id);
  if (!building) return 0;
  double amount = std::min((*building)->accumulateProduct, double(CalBuildingProductMaxValue(id)));
  (*building)->accumulateProduct = 0;
  SaveBuildingData();
  return amount;
}

double DataManager::CalTouchCoin() const {
  double sum = 1;
  for (const auto& building : uBuildingData) {
    if (building->level == 0) continue;
    if (const Table_Building* row = CSVLoader::dTableBuilding.Find(building->level)) sum += double(row->TouchCoin);
  }
  // The table's amounts are decimals that a float only comes near: five
  // times 0.2 must give 2, not a hair above it that rounds up to 3.
  return std::ceil(std::round(sum * 10000.0) / 10000.0);
}

void DataManager::ReviewCheck() {
  auto review = duItemData.Find(kReviewItem);
  bool pending = !review || (*review)->value == 1;
  // A missing record counts as pending, as does the value 1; 0 means already asked. The prompt
  // also waits for a seventh cat.
  if (!pending || uCatData.size() <= 6) return;
  if (hooks.reviewPrompt) hooks.reviewPrompt();
  // Written with the next save of the items.
  if (!review) {
    uItemData.Add(std::make_shared<UserItemData>(kReviewItem, 0));
    InitDicItemData();
  } else {
    (*review)->value = 0;
  }
}

const Table_Fishing* DataManager::FishingSkillRow(int id) {
  auto skill = duFishingSkillData.Find(id);
  return skill ? CSVLoader::dTableFishing.Find((*skill)->level) : nullptr;
}

// Expects the full skill id, as LevelUpFishingSkill builds it. The three skills share one level
// table, each with its own cost column.
double DataManager::CalFishigSkillCost(int id) const {
  const Table_Fishing* row = FishingSkillRow(id);
  if (!row) return 0;
  switch (id) {
    case 4000000: return row->BobberCost;
    case 4000001: return row->FishCost;
    case 4000002: return row->SpeedCost;
    default: return 0;
  }
}

void DataManager::LevelUpFishingSkill(int id, int value) {
  // Callers pass the short number: 1 becomes 4000001, which is priced by FishCost.
  int skillId = id + 4000000;
  auto skill = duFishingSkillData.Find(skillId);
  const SkillData* kind = CSVLoader::dSkillData.Find(skillId);
  if (!skill || !kind) return;
  if (!CSVLoader::dTableFishing.ContainsKey((*skill)->level + value)) {
    Log::Warning("fishing skill " + std::to_string(skillId) + " is at its top level");
    return;
  }
  // Pays as well as checks, at the price of the level before the raise.
  if (!CheckEnoughItem(kind->CostType, CalFishigSkillCost(skillId))) return;
  (*skill)->level += value;
  SaveFishingSkillData();
  if (hooks.refresh) hooks.refresh(Screen::FishingSkills);
}
