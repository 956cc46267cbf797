/*
 * Keeps the field's current selection and switches edit mode on and off for it. SelectTarget has
 * to set the target first; HudEditMode then prepares that object for editing, and HidingUI returns
 * it to its garden state. Other field objects join in through hooks stored by owner, which run on
 * entry and exit, so the manager needs no list of the objects themselves.
 */
#include "field/EditManager.h"

#include "field/Building.h"
#include "field/Grid.h"
#include "field/HudEditMode.h"
#include "field/HudOpenPopup.h"
#include "field/Object.h"
#include "ui/UIManager.h"

namespace {

// Decoration kinds start here; below are cats and buildings.
constexpr int kFirstObjectKind = 3000000;
// The HUD stands this far above the pressed object's feet.
const Vector3 kHudAbove{0.0f, 1.35f, 0.0f};

void RunHooks(const std::vector<EditManager::Hook>& hooks) {
  // A copy: a hook may change the lists.
  auto copy = hooks;
  for (auto& hook : copy)
    if (hook.call) hook.call();
}

void ShowGameHud(bool shown) {
  if (UIManager::instance && UIManager::instance->gameCanvas) UIManager::instance->gameCanvas->SetActive(shown);
}

}  // namespace

void EditManager::Wake() {
  green = {0.0f, 1.0f, 0.0f, 0.3f};
  red = {1.0f, 0.0f, 0.0f, 0.3f};
  if (objectHud) SetObjectHud(objectHud);
}

void EditManager::SetObjectHud(GameObject* hud) {
  objectHud = hud;
  // Cleared first, so that a HUD with fewer buttons, or none, leaves no pointers into the previous
  // one.
  hop = nullptr;
  hem = nullptr;
  if (!hud) return;
  const auto& buttons = hud->children();
  if (buttons.size() > 0) hop = buttons[0]->GetComponent<HudOpenPopup>();
  // The leading :: names the global class; inside this class the plain name means the method.
  if (buttons.size() > 1) hem = buttons[1]->GetComponent<::HudEditMode>();
}

void EditManager::SelectTarget(Transform* t, int targetId) { SelectTarget(t, targetId, targetId); }

// targetId stays with the manager, while objid goes to the two HUD buttons. The shorter form gives
// both the same number.
void EditManager::SelectTarget(Transform* t, int targetId, int objid) {
  target = t;
  id = targetId;
  if (hop) hop->id = objid;
  if (hem) hem->id = objid;
}

void EditManager::OpenObjectHud(Vector3 pos) {
  if (!objectHud) return;
  objectHud->SetActive(true);
  objectHud->transform.SetPosition(pos + kHudAbove);
  objectHud->transform.localScale = Vector3::one();
  // Needs the kind id in id: 2999999 still counts as a cat or building, 3000000 is the first
  // decoration. Only a decoration shows the edit button, with the other button moved aside to make
  // room.
  bool decoration = id >= kFirstObjectKind;
  if (hem) {
    hem->gameObject()->SetActive(decoration);
    if (decoration) hem->transform().localPosition = {1.0f, 0.0f, 0.0f};
  }
  if (hop) hop->transform().localPosition = decoration ? Vector3{-1.0f, 0.0f, 0.0f} : Vector3{};
}

void EditManager::ObejctHudClose() {
  if (!objectHud) return;
  objectHud->SetParent(gameObject());
  objectHud->SetActive(false);
}

void EditManager::HudEditMode() {
  if (!target) return;
  editMode = true;
  // Runs before the target's own setup, because Object::GridOn paints its cells red and the edited
  // decoration must end up green.
  RunHooks(gridOn);
  firstPos = target->position();
  if (hudEdit) hudEdit->SetActive(true);
  if (cats) cats->SetActive(false);
  if (hudEdit) {
    hudEdit->SetParent(target->gameObject());
    hudEdit->transform.SetPosition(firstPos + Vector3{0.0f, -3.0f, 0.0f});
    hudEdit->transform.localScale = Vector3::one();
  }
  GameObject* edited = target->gameObject();
  if (Building* building = edited->GetComponent<Building>()) {
    type = eInfoType::Building;
    id = building->id;
    building->SetBlocksTrigger(true);
  } else if (Object* object = edited->GetComponent<Object>()) {
    object->ColorBlocks(green);
    type = eInfoType::Object;
    // From here on id is the installed-object record, no longer the kind id that the press handle
    // passed in.
    id = object->id;
    object->SetBlocksActive(true);
    object->SetBlocksTrigger(true);
  }
  // The HUD is now a child of the target, so it takes the same sign: -1 times -1 gives 1, and it
  // does not appear mirrored.
  if (hudEdit) hudEdit->transform.localScale = {target->localScale.x < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f};
  ShowGameHud(false);
}

void EditManager::HidingUI() {
  editMode = false;
  RunHooks(gridOff);
  if (target) {
    GameObject* edited = target->gameObject();
    if (Building* building = edited->GetComponent<Building>()) {
      building->SetBlocksTrigger(false);
    } else if (Object* object = edited->GetComponent<Object>()) {
      object->SetBlocksTrigger(false);
    }
  }
  if (hudEdit) hudEdit->SetActive(false);
  // Comes after the hooks and trigger changes have settled the footprints, and before the cats
  // return to walk on the grid.
  if (Grid::instance) Grid::instance->CreateGrid();
  if (cats) cats->SetActive(true);
  ShowGameHud(true);
}

void EditManager::AddGridHooks(const void* owner, voidDele on, voidDele off) {
  gridOn.push_back({owner, std::move(on)});
  gridOff.push_back({owner, std::move(off)});
}

// The owner's address is the key, so one call drops its hooks from both lists; an unknown owner
// changes nothing.
void EditManager::RemoveGridHooks(const void* owner) {
  std::erase_if(gridOn, [owner](const Hook& h) { return h.owner == owner; });
  std::erase_if(gridOff, [owner](const Hook& h) { return h.owner == owner; });
}
