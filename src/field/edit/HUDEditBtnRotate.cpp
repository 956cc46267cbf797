#include "field/edit/HUDEditBtnRotate.h"

#include "field/edit/EditManager.h"

void HUDEditBtnRotate::OnPointerDown(PointerEventData&) {
  if (!EditManager::instance) return;
  EditManager::instance->Rotate();
}
