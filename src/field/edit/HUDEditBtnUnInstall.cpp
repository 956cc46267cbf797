#include "field/edit/HUDEditBtnUnInstall.h"

#include "field/edit/EditManager.h"

void HUDEditBtnUnInstall::OnPointerDown(PointerEventData&) {
  if (!EditManager::instance) return;
  EditManager::instance->UnInstall();
}
