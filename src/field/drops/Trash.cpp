#include "field/drops/Trash.h"

#include "field/drops/ItemManager.h"
#include "draw/ObjPool.h"
#include "field/drops/TrashField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

void Trash::Awake() { spr = GetComponent<SpriteRenderer>(); }

void Trash::OnEnable() {
  if (spr && !sprites.empty()) spr->sprite = sprites[std::size_t(Random::Range(0, int(sprites.size())))];
  transform().localPosition = {float(Random::Range(-19, 19)), float(Random::Range(-16, 16)), -1.0f};
}

// Drawn in front of what stands behind it, as cats are.
void Trash::Update() {
  if (spr) spr->sortingOrder = int(transform().position().y * -4.0f);
}

void Trash::OnPointerDown(PointerEventData&) {
  if (ItemManager::instance) ItemManager::instance->RootItem(productItemID, productItemValue, transform().position());
  if (TrashField::instance) TrashField::instance->count -= 1;
  ObjPool::SetParentBack(gameObject());
}
