/*
 * Decides whether another bobber may be cast and keeps the counter text in step. The limits come
 * from skill rows looked up on each call; without a bobber row the most is 0, so nothing is cast.
 * The bobbers themselves raise and lower onlineBobbers as they are cast and end.
 */
#include "fishing/FishingManager.h"

#include <string>

#include "audio/SoundManager.h"
#include "draw/ObjPool.h"
#include "economy/DataManager.h"
#include "fishing/Bobber.h"
#include "input/ControlManager_Unified.h"
#include "platform/render/ui/Text.h"
#include "startup/TableRecords.h"

void FishingManager::CreateBobber() {
  // Bobbers are cast only onto the open screen; a closed one keeps its
  // bobbers hidden, and the pool would take them for free copies.
  if (!bobbersObj || !bobbersObj->activeInHierarchy()) return;
  if (onlineBobbers >= CalMaxFish()) return;
  SoundManager::instance->RandomWater();
  // Bobber::OnEnable adds to onlineBobbers, so the counter is refreshed after the pool call.
  ObjPool::instance->Pooling(preBobber);
  FishingCountChange();
}

int FishingManager::CalMaxFish() const {
  const Table_Fishing* row = DataManager::FishingSkillRow(kBobberSkill);
  return row ? row->BobberMax : 0;
}

int FishingManager::CalFishGet() {
  const Table_Fishing* row = DataManager::FishingSkillRow(kCatchSkill);
  return row ? row->FishGet : 0;
}

float FishingManager::CalBiteSeconds() {
  const Table_Fishing* row = DataManager::FishingSkillRow(kSpeedSkill);
  return row ? row->SpeedValue : 0.0f;
}

bool FishingManager::HasBite() const {
  if (!bobbersObj) return false;
  // Passing true takes in inactive bobbers too, so a bite is found under a hidden screen;
  // activeSelf reads the bobber's own flag.
  for (const Bobber* bobber : bobbersObj->GetComponentsInChildren<Bobber>(true))
    if (bobber->gameObject()->activeSelf() && bobber->state == Bobber::kBitten) return true;
  return false;
}

void FishingManager::FishingCountChange() {
  if (fishingCount) fishingCount->text = std::to_string(onlineBobbers) + "/" + std::to_string(CalMaxFish());
}

void FishingManager::FishingUIOpen() { ControlManager_Unified::instance->controllable = true; }
