/*
 * Links presses on a field picture to the edit manager and hands presses and drags on to the
 * control manager. The handle sits on the picture, so its parent is the object that gets selected.
 */
#include "field/EditableObj.h"

#include "field/Building.h"
#include "field/EditManager.h"
#include "field/Object.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/io/Log.h"

void EditableObj::ChangeEditMode() {
  GameObject* root = gameObject()->parent();
  if (!root || !EditManager::instance) return;
  EditManager& edit = *EditManager::instance;
  if (root->GetComponent<Building>()) {
    Log::Info("build");
    edit.SelectTarget(&root->transform, id);
  } else {
    Log::Info("object");
    Object* object = root->GetComponent<Object>();
    edit.SelectTarget(&root->transform, id, object ? object->objid : 0);
  }
  // Must follow SelectTarget, since it works on the target set there.
  edit.HudEditMode();
}

void EditableObj::OnPointerDown(PointerEventData& e) {
  // The target must not change during editing: HidingUI makes only the current target's cells
  // solid again, so a swap would leave the edited object's cells as triggers.
  if (EditManager::instance && EditManager::instance->editMode) return;
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->OnPointerDown(e);
  // The object HUD that this selection opens comes with the rest of edit mode.
  if (GameObject* root = gameObject()->parent(); root && EditManager::instance)
    EditManager::instance->SelectTarget(&root->transform, id);
}

void EditableObj::OnPointerUp(PointerEventData&) {
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->bStartDrag = false;
}

void EditableObj::OnDrag(PointerEventData& e) {
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->OnDrag(e);
}
