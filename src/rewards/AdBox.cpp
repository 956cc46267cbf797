/*
 * Puts the box at a random spot when enabled and re-sorts its sprites every frame by height.
 */
#include "rewards/AdBox.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "rewards/ADManager.h"

void AdBox::RemapReferences(const CopyMap& map) {
  map.Remap(boxSpr);
  map.Remap(adSpr);
}

void AdBox::OnEnable() {
  transform().localPosition = {float(Random::Range(-17, 17)), float(Random::Range(-14, 14)), -1.0f};
  ChangeOrder();
}

void AdBox::Update() { ChangeOrder(); }

void AdBox::ChangeOrder() {
  // Lower boxes draw in front: y = -3 gives order 12, y = 2 gives -8. The cast drops fractions.
  int order = int(transform().position().y * -4.0f);
  if (boxSpr) boxSpr->sortingOrder = order;
  if (adSpr) adSpr->sortingOrder = order + 1;
}

void AdBox::OnPointerDown(PointerEventData&) {
  if (ADManager::inst) ADManager::inst->ShowAD(kRequest);
}

void AdBox::OnPointerClick(PointerEventData&) {
  if (ADManager::inst) ADManager::inst->ShowAD(kRequest);
}
