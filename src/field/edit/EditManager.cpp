#include "field/edit/EditManager.h"

#include <cmath>
#include <string>

#include "economy/DataManager.h"
#include "field/Building.h"
#include "field/Object.h"
#include "field/PlayManager.h"
#include "field/ScreenHooks.h"
#include "field/edit/HudEditMode.h"
#include "field/edit/HudOpenPopup.h"
#include "field/grid/Grid.h"
#include "field/grid/GridSprites.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/render/RectTransform.h"

namespace {

// Decoration kinds start here; below are cats and buildings.
constexpr int kFirstObjectKind = 3000000;
// Building ids start here; installed-object record ids are small.
constexpr int kFirstBuilding = 2000000;
// The object HUD stands this far from the point it is opened at.
const Vector3 kHudOffset{0.0f, -1.0f, 0.0f};
// The edit HUD stands under the edited object's footprint.
const Vector3 kEditHudOffset{0.0f, -3.0f, 0.0f};
// The lattice: columns 1.024 apart, rows 1.08 apart, 0.1 down; a root stands
// two rows above its footprint's first cell.
constexpr float kColumn = 1.024f;
constexpr float kRow = 1.08f;
constexpr float kLatticeDown = 0.1f;
constexpr float kRootAbove = 2.0f * kRow;

// Puts a HUD button at a local point of its HUD; interface elements are
// placed by their rectangle.
void PlaceButton(Component& button, Vector2 at) {
  if (RectTransform* rect = button.GetComponent<RectTransform>())
    rect->anchoredPosition = at;
  else
    button.transform().localPosition = Vector3(at);
}

void RunHooks(const std::vector<EditManager::Hook>& hooks) {
  // A copy: a hook may change the lists.
  auto copy = hooks;
  for (auto& hook : copy)
    if (hook.call) hook.call();
}

void ShowGameHud(bool shown) {
  if (GameObject* hud = ScreenHooks::Find(ScreenHooks::Part::GameCanvas)) hud->SetActive(shown);
}

}  // namespace

void EditManager::Wake() {
  green = {0.0f, 1.0f, 0.0f, 0.3f};
  red = {1.0f, 0.0f, 0.0f, 0.3f};
  if (objectHud) SetObjectHud(objectHud);
}

void EditManager::SetObjectHud(GameObject* hud) {
  objectHud = hud;
  hop = nullptr;
  hem = nullptr;
  if (!hud) return;
  const auto& buttons = hud->children();
  if (buttons.size() > 0) hop = buttons[0]->GetComponent<HudOpenPopup>();
  if (buttons.size() > 1) hem = buttons[1]->GetComponent<::HudEditMode>();
}

void EditManager::SelectTarget(Transform* t, int targetId) { SelectTarget(t, targetId, targetId); }

void EditManager::SelectTarget(Transform* t, int targetId, int objid) {
  // One object at a time: edit mode ends before another is chosen.
  if (editMode) {
    Log::Info("editing: selection kept");
    return;
  }
  target = t;
  id = targetId;
  if (hop) hop->id = objid;
  if (hem) hem->id = objid;
}

void EditManager::OpenObjectHud(Vector3 pos) {
  if (!objectHud) return;
  objectHud->SetActive(true);
  objectHud->transform.SetPosition(pos + kHudOffset);
  objectHud->transform.localScale = Vector3::one();
  bool decoration = id >= kFirstObjectKind;
  if (hem) {
    hem->gameObject()->SetActive(decoration);
    if (decoration) PlaceButton(*hem, {1.0f, 0.0f});
  }
  if (hop) PlaceButton(*hop, decoration ? Vector2{-1.0f, 0.0f} : Vector2{});
}

void EditManager::ObejctHudClose() {
  if (!objectHud) return;
  bool wasOpen = objectHud->activeSelf();
  objectHud->SetParent(gameObject());
  objectHud->SetActive(false);
  // The pressed object goes back to its place in the draw order.
  if (wasOpen && !editMode) TargetOrderReset();
}

void EditManager::HudEditMode() {
  if (!target || editMode) return;
  // Only buildings and decorations are arranged; a selected cat is not.
  GameObject* edited = target->gameObject();
  if (!edited->GetComponent<Building>() && !edited->GetComponent<Object>()) return;
  editMode = true;
  RunHooks(gridOn);
  firstPos = target->position();
  if (hudEdit) hudEdit->SetActive(true);
  if (cats) cats->SetActive(false);
  if (hudEdit) {
    hudEdit->SetParent(target->gameObject());
    hudEdit->transform.SetPosition(firstPos + kEditHudOffset);
    hudEdit->transform.localScale = Vector3::one();
  }
  GridSprites::instance->ShowLattice(true);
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
  StopTarget();
  GridSprites::instance->ShowLattice(false);
  if (target) {
    GameObject* edited = target->gameObject();
    if (Building* building = edited->GetComponent<Building>()) {
      building->SetBlocksTrigger(false);
      building->ColorBlocksOwn();
    } else if (Object* object = edited->GetComponent<Object>()) {
      object->SetBlocksTrigger(false);
    }
  }
  if (hudEdit) hudEdit->SetActive(false);
  ParkEditHud();
  Grid::instance->CreateGrid();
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

void EditManager::Confirm() {
  // Only a place chosen in edit mode is saved.
  if (!target || !editMode) return;
  Log::Info(std::to_string(id));
  StopTarget();
  Vector3 at = target->position();
  DataManager::instance->SetPosition(id, at.x, at.y);
  HidingUI();
  ScreenHooks::Raise(&ScreenHooks::refreshBuildings);
}

void EditManager::Cancle() {
  if (target && editMode) {
    StopTarget();
    target->SetPosition(firstPos);
    TargetOrderReset();
  }
  HidingUI();
}

void EditManager::UnInstall() {
  Log::Info(std::to_string(int(type)) + " " + std::to_string(id));
  type = id < kFirstBuilding ? eInfoType::Object : eInfoType::Building;
  PlayManager* play = PlayManager::instance;
  DataManager* data = DataManager::instance;
  StopTarget();
  if (type == eInfoType::Object) {
    // Only a placed decoration of that record goes; anything else selected
    // (a cat) stays.
    Object* object = target ? target->gameObject()->GetComponent<Object>() : nullptr;
    if (!object || object->id != id || !DataManager::duInstallObjectData.ContainsKey(id)) return;
    ParkEditHud();
    data->RemoveInstallObjectData(id);
    GameObject::Destroy(target->gameObject());
    HidingUI();
    // The object is gone at the end of the frame: nothing may reach it then.
    target = nullptr;
    data->SaveInstallData();
    return;
  }
  GameObject** building = play->dObjBuilding.Find(id);
  auto record = DataManager::duBuildingData.Find(id);
  if (!building || !record) return;
  ParkEditHud();
  (*record)->install = false;
  (*building)->SetActive(false);
  HidingUI();
  ScreenHooks::Raise(&ScreenHooks::refreshBuildings);
  data->SaveBuildingData();
}

void EditManager::Rotate() {
  if (!target) return;
  GameObject* edited = target->gameObject();
  if (type == eInfoType::Object) {
    if (Object* object = edited->GetComponent<Object>()) {
      object->ChangeFlip();
      DataManager::instance->SaveInstallData();
    }
  } else if (type == eInfoType::Building) {
    if (Building* building = edited->GetComponent<Building>()) {
      building->ChangeFlip();
      DataManager::instance->SaveBuildingData();
    }
  }
}

void EditManager::TargetOrderReset() {
  if (!target) return;
  GameObject* selected = target->gameObject();
  if (Building* building = selected->GetComponent<Building>())
    building->ChangeOrder();
  else if (Object* object = selected->GetComponent<Object>())
    object->ChangeOrder();
}

int EditManager::TargetClash() const {
  if (!target) return 0;
  GameObject* edited = target->gameObject();
  if (Building* building = edited->GetComponent<Building>()) return building->clash;
  if (Object* object = edited->GetComponent<Object>()) return object->clash;
  return 0;
}

void EditManager::ShowPlaceTaken(bool taken) {
  if (!target || !editMode) return;
  GameObject* edited = target->gameObject();
  if (Building* building = edited->GetComponent<Building>()) {
    if (taken)
      building->ColorBlocks(red);
    else
      building->ColorBlocksOwn();
  } else if (Object* object = edited->GetComponent<Object>()) {
    object->ColorBlocks(taken ? red : green);
  }
}

Vector2 EditManager::SnapPoint(Vector2 world, float kx, float ky) {
  // nearbyint rounds halfway values to even in the default rounding mode.
  float a = std::nearbyint(world.x / kx);
  float b = std::nearbyint(world.y / ky);
  float h = std::fmod(a * kx, 2.0f) == 0.0f ? 0.0f : 0.5f;
  return {a * kx * kColumn, (b * ky + h) * kRow - kLatticeDown + kRootAbove};
}

void EditManager::StopTarget() {
  if (target) Tweens::Kill(target);
}

void EditManager::ParkEditHud() {
  if (hudEdit && hudEdit->parent() != gameObject()) hudEdit->SetParent(gameObject());
}
