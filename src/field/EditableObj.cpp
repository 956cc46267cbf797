#include "field/EditableObj.h"

#include "field/Building.h"
#include "field/EditManager.h"
#include "field/Object.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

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
  edit.HudEditMode();
}
