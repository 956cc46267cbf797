#include "field/edit/HudEditMode.h"

#include "field/edit/EditManager.h"

void HudEditMode::OnClick() {
  EditManager* edit = EditManager::instance;
  if (!edit) return;
  edit->HudEditMode();
  edit->ObejctHudClose();
}
