#include "field/drops/RegenItem.h"

#include "economy/DataManager.h"
#include "field/Building.h"
#include "field/drops/ReadyItem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "startup/ImageManager.h"

void RegenItem::RemapReferences(const CopyMap& map) { map.Remap(readyItem); }

namespace {

// Room between the top of the building and the bubble's tail.
constexpr float kBubbleGap = 0.1f;

}  // namespace

void RegenItem::Start() {
  if (!readyItem) return;
  // Over the top of the built building's picture: a bubble only rises once
  // the building is built, whatever the ruin looked like.
  float top = 0.0f;
  if (const auto* frames = ImageManager::dBuildingAnim.Find(id); frames && !frames->empty() && frames->front())
    top = frames->front()->localBounds().yMax();
  readyItem->transform.SetPosition(transform().position() + Vector3{0.0f, top + kBubbleGap, 0.0f});
  if (ReadyItem* bubble = readyItem->GetComponent<ReadyItem>()) bubble->SetData(productItemID);
}

void RegenItem::ItemReady() {
  if (state != 0 || !readyItem) return;
  readyItem->SetActive(true);
  state = 1;
}

void RegenItem::Onclick() {
  if (!readyItem) return;
  readyItem->SetActive(false);
  if (GameObject* picture = gameObject(); picture->parent())
    if (Building* building = picture->parent()->GetComponent<Building>()) building->CollectProduct();
  DataManager::instance->AddDailyCount(3, 1);
  state = 0;
}
