/*
 * Acts on pointer down, handing the press straight to EditManager's Rotate.
 */
#include "field/edit/HUDEditBtnRotate.h"

#include "field/edit/EditManager.h"

void HUDEditBtnRotate::OnPointerDown(PointerEventData&) { EditManager::instance->Rotate(); }
