/*
 * Opens the fishing screen with its sounds on a tap, and hands drags and releases that arrive at
 * the lake on to ControlManager_Unified.
 */
#include "fishing/FishingLake.h"

#include "audio/SoundManager.h"
#include "input/ControlManager_Unified.h"
#include "ui/UIManager.h"

void FishingLake::OnPointerClick(PointerEventData& e) {
  // The end of a pan is not a tap.
  if (e.dragging) return;
  if (SoundManager* sound = SoundManager::instance) {
    sound->Play_Lake();
    sound->PlaySE_BtnTouch(0);
  }
  if (UIManager::instance) UIManager::instance->FishingOpen();
}

void FishingLake::OnDrag(PointerEventData& e) {
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->OnDrag(e);
}

// Forwarded along with the drag, so the controller also learns when the pan ends.
void FishingLake::OnPointerUp(PointerEventData& e) {
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->OnPointerUp(e);
}
