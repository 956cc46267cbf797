/*
 * Confirms a place once the object has landed and its clash count is zero. A press tries at once;
 * if the object is still moving, the press stays pending and Update retries it until the object
 * lands or another move drops it. Update also keeps the button, icon and cell colours in step with
 * the clash count.
 */
#include "field/edit/HUDEditBtnConfirm.h"

#include "field/Building.h"
#include "field/Object.h"
#include "field/edit/EditManager.h"
#include "field/edit/HUDEditBtnMove.h"
#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"

namespace {

// The check mark of a refused place: grey and faint.
constexpr Color kRefusedIcon{0.55f, 0.55f, 0.55f, 0.6f};

}  // namespace

void HUDEditBtnConfirm::RemapReferences(const CopyMap& map) {
  map.Remap(button);
  map.Remap(imgIcon);
  map.Remap(move);
}

// A press left pending when the HUD was hidden must not confirm the next edit.
void HUDEditBtnConfirm::OnEnable() { pending_ = false; }

void HUDEditBtnConfirm::Update() {
  EditManager* edit = EditManager::instance;
  // The look changes only once the contacts at the new place are counted.
  if (!move || move->Settled()) {
    bool free = edit->TargetClash() == 0;
    if (button) button->interactable = free;
    if (imgIcon) imgIcon->color = free ? Color::white() : kRefusedIcon;
    edit->ShowPlaceTaken(!free);
  }
  if (!pending_) return;
  // A move after the press takes the press back.
  if (move && move->Moves() != movesAtPress_)
    pending_ = false;
  else
    TryConfirm();
}

void HUDEditBtnConfirm::OnPointerDown(PointerEventData&) {
  pending_ = true;
  movesAtPress_ = move ? move->Moves() : 0;
  TryConfirm();
}

// True means the press is used up, even if the place was taken and nothing was saved.
bool HUDEditBtnConfirm::TryConfirm() {
  if (move && !move->Settled()) return false;
  pending_ = false;
  EditManager* edit = EditManager::instance;
  GameObject* hud = gameObject()->parent();
  // The HUD is a child of the edited object during editing. Confirm moves it back under the
  // manager, so the object is looked up first.
  GameObject* edited = hud ? hud->parent() : nullptr;
  if (!edited) return true;
  Building* building = edited->GetComponent<Building>();
  Object* object = building ? nullptr : edited->GetComponent<Object>();
  if ((building && building->clash == 0) || (object && object->clash == 0)) edit->Confirm();
  if (building)
    building->ChangeOrder();
  else if (object)
    object->ChangeOrder();
  return true;
}
