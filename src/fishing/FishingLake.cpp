#include "fishing/FishingLake.h"

#include "audio/SoundManager.h"
#include "field/ScreenHooks.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"

void FishingLake::OnPointerClick(PointerEventData& e) {
  // The end of a pan is not a tap; while the garden is arranged the lake
  // is only ground.
  if (e.dragging) return;
  if (EditManager::instance->editMode) return;
  SoundManager::instance->Play_Lake();
  SoundManager::instance->PlaySE_BtnTouch(0);
  ScreenHooks::Raise(&ScreenHooks::fishingOpen);
}

void FishingLake::OnDrag(PointerEventData& e) { ControlManager_Unified::instance->OnDrag(e); }

void FishingLake::OnPointerUp(PointerEventData& e) { ControlManager_Unified::instance->OnPointerUp(e); }
