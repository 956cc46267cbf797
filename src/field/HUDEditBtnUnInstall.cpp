/*
 * Hands a press on the button to EditManager's UnInstall, if a manager exists.
 */
#include "field/HUDEditBtnUnInstall.h"

#include "field/EditManager.h"

void HUDEditBtnUnInstall::OnPointerDown(PointerEventData&) {
  if (!EditManager::instance) return;
  EditManager::instance->UnInstall();
}
