#include "field/edit/EditableObj.h"

#include "field/Building.h"
#include "field/edit/EditManager.h"
#include "field/Object.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/io/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/PopupInfo.h"
#include "ui/UIManager.h"

namespace {

constexpr int kRaisedOrder = 200;

}  // namespace

void EditableObj::ChangeEditMode() {
  GameObject* root = gameObject()->parent();
  if (!root || !EditManager::instance) return;
  EditManager& edit = *EditManager::instance;
  if (root->GetComponent<Building>()) {
    Log::Info("build");
    if (PopupInfo::instance) PopupInfo::instance->myType = eInfoType::Building;
    edit.SelectTarget(&root->transform, id);
  } else {
    Log::Info("object");
    if (PopupInfo::instance) PopupInfo::instance->myType = eInfoType::Object;
    Object* object = root->GetComponent<Object>();
    edit.SelectTarget(&root->transform, id, object ? object->objid : 0);
  }
  edit.HudEditMode();
}

void EditableObj::OnPointerDown(PointerEventData& e) {
  EditManager* edit = EditManager::instance;
  GameObject* root = gameObject()->parent();
  if (!edit || edit->editMode || !root || !UIManager::instance || !UIManager::instance->tutorialEnded) return;
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->OnPointerDown(e);
  // A second finger starts no touch, and the HUD may still ride on a cat.
  edit->ObejctHudClose();
  edit->SelectTarget(&root->transform, id);
  edit->OpenObjectHud(root->transform.position());
  // Drawn above everything until its order is recomputed.
  if (SpriteRenderer* picture = GetComponent<SpriteRenderer>()) picture->sortingOrder = kRaisedOrder;
}

void EditableObj::OnPointerUp(PointerEventData&) {
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->bStartDrag = false;
}

void EditableObj::OnDrag(PointerEventData& e) {
  if (ControlManager_Unified::instance) ControlManager_Unified::instance->OnDrag(e);
}
