/*
 * Acts on pointer down, handing the press straight to EditManager's UnInstall.
 */
#include "field/edit/HUDEditBtnUnInstall.h"

#include "field/edit/EditManager.h"

void HUDEditBtnUnInstall::OnPointerDown(PointerEventData&) { EditManager::instance->UnInstall(); }
