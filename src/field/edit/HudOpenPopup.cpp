/*
 * Raises the openInfo hook with id, then closes the HUD.
 */
#include "field/edit/HudOpenPopup.h"

#include "field/ScreenHooks.h"
#include "field/edit/EditManager.h"

void HudOpenPopup::OnClick() {
  ScreenHooks::Raise(&ScreenHooks::openInfo, id);
  EditManager::instance->ObejctHudClose();
}
