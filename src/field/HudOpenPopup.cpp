/*
 * Reacts to a press of the button; each of the two steps is skipped when its manager does not
 * exist.
 */
#include "field/HudOpenPopup.h"

#include "field/EditManager.h"
#include "ui/UIManager.h"

void HudOpenPopup::OnClick() {
  if (UIManager::instance) UIManager::instance->OpenInfo(id);
  if (EditManager::instance) EditManager::instance->ObejctHudClose();
}
