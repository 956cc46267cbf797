/*
 * Forwards a click to EditManager: edit mode first, HUD closing last.
 */
#include "field/edit/HudEditMode.h"

#include "field/edit/EditManager.h"

void HudEditMode::OnClick() {
  EditManager* edit = EditManager::instance;
  edit->HudEditMode();
  edit->ObejctHudClose();
}
