/*
 * Hands a press on the button to EditManager's Rotate, if a manager exists.
 */
#include "field/HUDEditBtnRotate.h"

#include "field/EditManager.h"

void HUDEditBtnRotate::OnPointerDown(PointerEventData&) {
  if (!EditManager::instance) return;
  EditManager::instance->Rotate();
}
