#include "field/EditManager.h"

#include "field/Building.h"
#include "field/Grid.h"
#include "field/Object.h"
#include "ui/UIManager.h"

namespace {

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
}

void EditManager::SelectTarget(Transform* t, int targetId) {
  target = t;
  id = targetId;
}

void EditManager::SelectTarget(Transform* t, int targetId, int /*objid*/) {
  // The object kind goes to the object HUD's buttons, which come with them.
  target = t;
  id = targetId;
}

void EditManager::HudEditMode() {
  if (!target) return;
  editMode = true;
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
    id = object->id;
    object->SetBlocksActive(true);
    object->SetBlocksTrigger(true);
  }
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
  if (Grid::instance) Grid::instance->CreateGrid();
  if (cats) cats->SetActive(true);
  ShowGameHud(true);
}

void EditManager::AddGridHooks(const void* owner, voidDele on, voidDele off) {
  gridOn.push_back({owner, std::move(on)});
  gridOff.push_back({owner, std::move(off)});
}

void EditManager::RemoveGridHooks(const void* owner) {
  std::erase_if(gridOn, [owner](const Hook& h) { return h.owner == owner; });
  std::erase_if(gridOff, [owner](const Hook& h) { return h.owner == owner; });
}
