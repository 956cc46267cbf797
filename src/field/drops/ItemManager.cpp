#include "field/drops/ItemManager.h"

#include "audio/SoundManager.h"
#include "draw/GetItem.h"
#include "draw/ObjPool.h"
#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "field/ScreenHooks.h"
#include "field/drops/RootItem.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"

namespace {

constexpr Vector3 kPopupAbove{0.0f, 4.0f, 0.0f};
constexpr int kIconsPerDrop = 3;
// A pop-up's height and rise, in world units.
constexpr float kStackStep = 1.4f;

// The holder that moves with the camera: its third child.
GameObject* FlightHolder() {
  const auto& children = GameManager::instance->mainCamera->gameObject()->children();
  return children.size() > 2 ? children[2] : nullptr;
}

}  // namespace

void ItemManager::RootItem(int itemID, double itemValue, Vector3 pos, Transform* /*parent*/) {
  DataManager::instance->AddItemValue(itemID, itemValue);
  Vector3 at = pos + kPopupAbove;
  at.z = 0.0f;
  ShowPopup(itemID, itemValue, canvasFish, &at);
  for (int i = 0; i < kIconsPerDrop; ++i) PoolingDropItem(itemID, pos);
}

void ItemManager::RootItem(int itemID, double itemValue, Vector3 pos) {
  DataManager::instance->AddItemValue(itemID, itemValue);
  Vector3 at = pos + kPopupAbove;
  ShowPopup(itemID, itemValue, ScreenHooks::Find(ScreenHooks::Part::OverUI), &at);
}

void ItemManager::RootItem(int itemID, double itemValue) {
  DataManager::instance->AddItemValue(itemID, itemValue);
  // No place of its own: it shows in the middle of the view, over any open
  // panel, where the player looks.
  Vector3 at = GameManager::instance->mainCamera->transform().position();
  at.z = 0.0f;
  // Gains shown so in one frame (an exchange's gold and diamonds) stand one
  // under the other, each in its own place.
  if (centreFrame_ != Time::frameCount) centreShown_ = 0;
  centreFrame_ = Time::frameCount;
  at.y -= kStackStep * float(centreShown_++);
  ShowPopup(itemID, itemValue, ScreenHooks::Find(ScreenHooks::Part::OverPanels), &at);
}

void ItemManager::ShowPopup(int itemID, double itemValue, GameObject* parent, const Vector3* at) {
  GameObject* shown = ScreenHooks::Find(ScreenHooks::Part::GetItem);
  if (!shown) return;
  GameObject* popup = ObjPool::instance->Pooling(shown);
  if (at) popup->transform.SetPosition(*at);
  if (parent) popup->SetParent(parent, true);
  if (GetItem* item = popup->GetComponent<GetItem>()) item->SetData(itemID, itemValue);
}

void ItemManager::PoolingDropItem(int itemID, Vector3 pos) {
  if (!rootItem) return;
  ::RootItem* icon = ObjPool::instance->Pooling(rootItem);
  icon->SetType(itemID);
  if (!icon->gameObject()->activeSelf()) return;  // a kind without a counter
  if (GameObject* holder = FlightHolder()) icon->gameObject()->SetParent(holder);
  icon->transform().SetPosition(pos);
  icon->transform().localScale = {2.0f, 2.0f, 2.0f};
}

void ItemManager::Boing(int type) {
  if (!cool) {
    SoundManager::instance->PlaySE_BtnTouch(1);
    StartCoroutine(crCool, ieCool());
  }
  if (type < 0 || type >= int(itemTop.size()) || !itemTop[std::size_t(type)]) return;
  Transform& counter = *itemTop[std::size_t(type)];
  Tweens::Kill(&counter, false);
  Tweens::Scale(counter, Vector3{1.15f, 1.15f, 1.0f}, 0.05f).OnComplete([&counter] {
    Tweens::Scale(counter, Vector3{1.0f, 1.0f, 1.0f}, 0.05f);
  });
}

Routine ItemManager::ieCool() {
  cool = true;
  co_await WaitForSeconds(0.05f);
  cool = false;
}
