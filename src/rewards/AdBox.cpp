/*
 * Moves the box to random spots until one passes the lawn test, keeps its drawing order in step
 * with its height, and hands presses on to ADManager.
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

namespace {

constexpr int kTries = 40;

}  // namespace

void AdBox::OnEnable() {
  Place();
  checked_ = false;
}

void AdBox::Update() {
  if (!checked_) {
    checked_ = true;
    if (!OnOpenLawn()) Place();
  }
  ChangeOrder();
}

// After kTries misses the box stays at the last spot tried.
void AdBox::Place() {
  for (int i = 0; i < kTries; ++i) {
    transform().localPosition = {float(Random::Range(-17, 17)), float(Random::Range(-14, 14)), -1.0f};
    ChangeOrder();
    if (OnOpenLawn()) return;
  }
}

bool AdBox::OnOpenLawn() const { return !openLawn || openLawn(transform().position(), gameObject()); }

void AdBox::ChangeOrder() {
  // Lower boxes draw in front: y 2 gives -8, y -3 gives 12.
  int order = int(transform().position().y * -4.0f);
  if (boxSpr) boxSpr->sortingOrder = order;
  if (adSpr) adSpr->sortingOrder = order + 1;
}

void AdBox::OnPointerDown(PointerEventData&) { ADManager::inst->ShowAD(kRequest); }

void AdBox::OnPointerClick(PointerEventData&) { ADManager::inst->ShowAD(kRequest); }
