#include "field/edit/HudOpenPopup.h"

#include "field/edit/EditManager.h"
#include "ui/UIManager.h"

void HudOpenPopup::OnClick() {
  if (UIManager::instance) UIManager::instance->OpenInfo(id);
  if (EditManager::instance) EditManager::instance->ObejctHudClose();
}
