#include "field/drops/Trash.h"

#include "draw/ObjPool.h"
#include "field/drops/ItemManager.h"
#include "field/drops/TrashField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

void Trash::Awake() { spr = GetComponent<SpriteRenderer>(); }

void Trash::OnEnable() {
  if (spr && !sprites.empty()) spr->sprite = sprites[std::size_t(Random::Range(0, int(sprites.size())))];
  // The whole picture takes the press: a press on its edge would otherwise
  // reach the garden's tap control under it.
  if (auto* touch = GetComponent<BoxCollider2D>(); touch && spr && spr->sprite) {
    const Sprite& s = *spr->sprite;
    touch->size = {s.width() / s.pixelsPerUnit, s.height() / s.pixelsPerUnit};
    touch->offset = {(s.width() * 0.5f - s.pivot.x) / s.pixelsPerUnit,
                     (s.height() * 0.5f - s.pivot.y) / s.pixelsPerUnit};
  }
  transform().localPosition = {float(Random::Range(-19, 19)), float(Random::Range(-16, 16)), -1.0f};
}

// Drawn in front of what stands behind it, as cats are.
void Trash::Update() {
  if (spr) spr->sortingOrder = int(transform().position().y * -4.0f);
}

void Trash::OnPointerDown(PointerEventData&) {
  ItemManager::instance->RootItem(productItemID, productItemValue, transform().position());
  TrashField::instance->count -= 1;
  ObjPool::SetParentBack(gameObject());
}
