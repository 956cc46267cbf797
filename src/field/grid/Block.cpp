/*
 * Turns contacts between footprint cells into clash counts on the piece that owns the cell. Enter
 * adds one and exit takes one, so both handlers must filter by the same tag and find the same
 * owner.
 */
#include "field/grid/Block.h"

#include "field/Building.h"
#include "field/Object.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void Block::Awake() {
  spr = GetComponent<SpriteRenderer>();
  col = GetComponent<CapsuleCollider2D>();
}

GameObject* Block::Owner() const {
  GameObject* container = gameObject()->parent();
  return container ? container->parent() : nullptr;
}

void Block::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag(kTag)) return;
  GameObject* owner = Owner();
  if (!owner) return;
  // Building is looked up first; the Object branch runs only for owners without one.
  if (Building* building = owner->GetComponent<Building>())
    building->ClashPlus();
  else if (Object* object = owner->GetComponent<Object>())
    object->ClashPlus();
}

void Block::OnTriggerExit2D(Collider2D& other) {
  if (!other.CompareTag(kTag)) return;
  GameObject* owner = Owner();
  if (!owner) return;
  if (Building* building = owner->GetComponent<Building>())
    building->ClashMinus();
  else if (Object* object = owner->GetComponent<Object>())
    object->ClashMinus();
}
