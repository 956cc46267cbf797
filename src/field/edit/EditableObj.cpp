/*
 * Turns a press on a picture into a selection of its parent, the object that EditManager works on,
 * and passes presses and drags on to the garden control. A press opens the object HUD, while
 * ChangeEditMode selects and goes straight on to edit mode.
 */
#include "field/edit/EditableObj.h"

#include "field/Building.h"
#include "field/Object.h"
#include "field/ScreenHooks.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kRaisedOrder = 200;

}  // namespace

void EditableObj::ChangeEditMode() {
  GameObject* root = gameObject()->parent();
  if (!root) return;
  EditManager& edit = *EditManager::instance;
  if (root->GetComponent<Building>()) {
    Log::Info("build");
    ScreenHooks::Raise(&ScreenHooks::infoType, eInfoType::Building);
    edit.SelectTarget(&root->transform, id);
  } else {
    Log::Info("object");
    ScreenHooks::Raise(&ScreenHooks::infoType, eInfoType::Object);
    Object* object = root->GetComponent<Object>();
    edit.SelectTarget(&root->transform, id, object ? object->objid : 0);
  }
  // For a decoration this replaces the selected id with object->id, the one Confirm saves the
  // place under.
  edit.HudEditMode();
}

void EditableObj::OnPointerDown(PointerEventData& e) {
  EditManager* edit = EditManager::instance;
  GameObject* root = gameObject()->parent();
  if (edit->editMode || !root || !ScreenHooks::TutorialEnded()) return;
  ControlManager_Unified::instance->OnPointerDown(e);
  // A second finger starts no touch, and the HUD may still ride on a cat.
  edit->ObejctHudClose();
  // Closing the HUD resets the old target's draw order and opening it picks buttons by the new id,
  // so the selection must stand between the two.
  edit->SelectTarget(&root->transform, id);
  edit->OpenObjectHud(root->transform.position());
  // Drawn above everything until its order is recomputed.
  if (SpriteRenderer* picture = GetComponent<SpriteRenderer>()) picture->sortingOrder = kRaisedOrder;
}

void EditableObj::OnPointerUp(PointerEventData&) { ControlManager_Unified::instance->bStartDrag = false; }

void EditableObj::OnDrag(PointerEventData& e) { ControlManager_Unified::instance->OnDrag(e); }
