// DataManager: spending, pieces, owned objects and garden positions.
#include <algorithm>
#include <cmath>
#include <string>

#include "economy/DataManager.h"
#include "economy/GameTypes.h"
#include "economy/TimeManager.h"
#include "platform/core/Log.h"

namespace {

// Used for log lines; an id outside the name list is shown as its number.
std::string ItemName(int id) {
  if (id >= 0 && id < int(DataManager::strItems.size())) return std::string(DataManager::strItems[std::size_t(id)]);
  return std::to_string(id);
}

}  // namespace

// Checks and pays in one step: true means the amount has already been deducted. Callers should
// therefore make every other test first. A balance equal to the price is enough, so 100 buys
// something for 100 and leaves 0.
bool DataManager::CheckEnoughItem(int id, double value) {
  auto item = duItemData.Find(id);
  // A price below zero would be a gain in disguise; NaN is no price at all.
  if (!std::isfinite(value) || value < 0) {
    Log::Warning("not a price: " + std::to_string(value) + " " + ItemName(id));
    return false;
  }
  // An item without a record is refused even at a price of 0.
  if (!item || value > (*item)->value) {
    Log::Info("not enough " + ItemName(id));
    if (hooks.notEnough) hooks.notEnough(id);
    return false;
  }
  AddItemValue(id, -value);
  return true;
}

// Unlike CheckEnoughItem this spends nothing; LevelUpCat removes the pieces itself.
bool DataManager::CheckEnoughPiece(int id) {
  auto cat = duCatData.Find(id);
  if (!cat || (*cat)->piece < CalCatRequirePiece(id)) {
    Log::Info("not enough piece!");
    return false;
  }
  return true;
}

void DataManager::AddCatPiece(int id, int value) {
  if (auto cat = duCatData.Find(id)) {
    (*cat)->piece += value;
  } else {
    // The first piece of a new cat becomes the cat, and value is not added to the new record.
    // CatGacha reports 0 pieces for that draw accordingly.
    CreateCatData(id);
  }
  SaveCatData();
}

// Does nothing for an object without a record, and changes the count in memory only.
void DataManager::AddObjectNumber(int id, int value) {
  if (auto object = duObjectData.Find(id)) (*object)->count += value;
}

void DataManager::RemoveInstallObjectData(int id) {
  Log::Info(std::to_string(id));
  // Stays 0 when no installed piece has this id, which skips the owned-copy step at the end.
  int kind = 0;
  for (int i = 0; i < uInstallObjectData.size(); ++i) {
    if (uInstallObjectData[std::size_t(i)]->id != id) continue;
    kind = uInstallObjectData[std::size_t(i)]->objectid;
    // Removal shifts the later entries down, so the loop must end here and not go on with the old
    // index.
    uInstallObjectData.RemoveAt(i);
    break;
  }
  // Runs even if nothing matched, and before InitDicInstallData, so a handler should not rely on
  // duInstallObjectData being up to date.
  if (hooks.installObjectRemoved) hooks.installObjectRemoved(id);
  InitDicInstallData();
  // A piece the garden started with has no owned record: put away, it
  // becomes the player's own copy, to be placed again.
  if (kind != 0 && !duObjectData.ContainsKey(kind)) {
    CreateObjectData(kind);
    Raise(&EconomyHooks::refresh, Screen::Objects);
  }
}

void DataManager::SetPosition(int id, float posX, float posY) {
  // Without the hook the type is Cat, and every type except Building is looked up among the
  // installed objects.
  int type = hooks.editType ? hooks.editType() : int(eInfoType::Cat);
  static const char* const kKinds[] = {"Cat", "Building", "Object"};
  Log::Info(type >= 0 && type <= 2 ? kKinds[type] : std::to_string(type));
  if (type == int(eInfoType::Building)) {
    auto building = duBuildingData.Find(id);
    if (!building) {
      Log::Warning("no building " + std::to_string(id) + " to place");
      return;
    }
    (*building)->install = true;
    (*building)->posX = posX;
    (*building)->posY = posY;
    SaveBuildingData();
  } else {
    auto installed = duInstallObjectData.Find(id);
    if (!installed) {
      Log::Warning("no installed object " + std::to_string(id) + " to place");
      return;
    }
    (*installed)->posX = posX;
    (*installed)->posY = posY;
    SaveInstallData();
  }
}

// ---- The free grants' daily limits ------------------------------------------------

namespace {

const UserItemData* ItemRecord(int id) {
  auto* item = DataManager::duItemData.Find(id);
  return item ? item->get() : nullptr;
}

}  // namespace

// The record's value is the time of the last grant, not an amount.
bool DataManager::FreeObjectReady() const {
  const UserItemData* taken = ItemRecord(kFreeObjectItem);
  return !taken || TimeManager::IsOtherDay(taken->value);
}

bool DataManager::UseFreeObject() {
  if (!FreeObjectReady()) return false;
  if (!ItemRecord(kFreeObjectItem)) CreateItemData(kFreeObjectItem);
  SetItemValue(kFreeObjectItem, TimeManager::NowTimeTimeStamp());
  return true;
}

// The count is valid only beside a day stamp from today; with an older stamp the full allowance is
// back, whatever the count says.
int DataManager::DoublesLeft() const {
  const UserItemData* day = ItemRecord(kDoubleDayItem);
  const UserItemData* used = ItemRecord(kDoubleCountItem);
  if (!day || !used || TimeManager::IsOtherDay(day->value)) return kDoublesPerDay;
  return std::max(0, kDoublesPerDay - int(used->value));
}

bool DataManager::UseDouble() {
  // Read before the new stamp is written: afterwards yesterday's count would pass for today's.
  int left = DoublesLeft();
  if (left <= 0) return false;
  for (int id : {kDoubleDayItem, kDoubleCountItem})
    if (!ItemRecord(id)) CreateItemData(id);
  SetItemValue(kDoubleDayItem, TimeManager::NowTimeTimeStamp());
  // Stores the number used including this one. With 5 a day and 2 left, 3 were used and 4 is
  // written.
  SetItemValue(kDoubleCountItem, double(kDoublesPerDay - left + 1));
  return true;
}

// Clears the time of day and adds 86400 seconds: asked at 15:30, it gives the coming midnight.
double DataManager::NextDayTimeStamp() {
  LocalDateTime midnight = TimeManager::NowTimeDateTime();
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  return TimeManager::ConvertDateToTimestamp(midnight) + 86400.0;
}
