#include "field/cats/CatKeepTouch.h"

#include "field/ScreenHooks.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void CatKeepTouch::OnPointerDown(PointerEventData& e) {
  ControlManager_Unified* control = ControlManager_Unified::instance;
  // Paid on every press: cats are hidden in edit mode, so it never pays there.
  control->GetCoin(e);
  EditManager* edit = EditManager::instance;
  if (edit->editMode || !ScreenHooks::TutorialEnded()) return;
  control->SetTouchStartPoint();
  // The object HUD rides on this press area, so that it follows the walking
  // cat.
  if (edit->objectHud) edit->objectHud->SetParent(gameObject());
  GameObject* body = gameObject()->parent();
  GameObject* root = body ? body->parent() : nullptr;
  edit->SelectTarget(root ? &root->transform : &transform(), id);
  // Clear above the cat's head.
  Vector3 head = (body ? body->transform.position() : transform().position()) + Vector3{0.0f, 2.35f, 0.0f};
  edit->OpenObjectHud(head);
}

void CatKeepTouch::OnDrag(PointerEventData& e) { ControlManager_Unified::instance->OnDrag(e); }

void CatKeepTouch::OnPointerUp(PointerEventData&) { ControlManager_Unified::instance->bStartDrag = false; }
