#include "field/edit/HudOpenPopup.h"

#include "field/ScreenHooks.h"
#include "field/edit/EditManager.h"

void HudOpenPopup::OnClick() {
  ScreenHooks::Raise(&ScreenHooks::openInfo, id);
  if (EditManager::instance) EditManager::instance->ObejctHudClose();
}
