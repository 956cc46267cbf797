/*
 * Opens edit mode on the selected target, then closes the object HUD.
 */
#include "field/HudEditMode.h"

#include "field/EditManager.h"

void HudEditMode::OnClick() {
  EditManager* edit = EditManager::instance;
  if (!edit) return;
  edit->HudEditMode();
  edit->ObejctHudClose();
}
