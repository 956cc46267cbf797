/*
 * Fills in the bubble's icon and hands a press to the RegenItem on its parent, which pays out and
 * hides the bubble. Setting the icon also rescales the bubble against the root's scale; an id
 * outside the icon list leaves it without a picture.
 */
#include "field/drops/ReadyItem.h"

#include <cmath>

#include "field/drops/RegenItem.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/ImageManager.h"

void ReadyItem::OnEnable() { spritem = GetComponent<SpriteRenderer>(); }

void ReadyItem::SetData(int itemID) {
  if (!spritem) spritem = GetComponent<SpriteRenderer>();
  const auto& icons = ImageManager::instance->bubbleItemIcons;
  if (spritem) spritem->sprite = itemID >= 0 && itemID < int(icons.size()) ? icons[std::size_t(itemID)] : nullptr;
  CheckRotating();
}

void ReadyItem::CheckRotating() {
  // The building root: the bubble's parent is the picture, whose parent is the root.
  GameObject* picture = gameObject()->parent();
  GameObject* root = picture ? picture->parent() : nullptr;
  float s = root ? root->transform.localScale.x : 1.0f;
  if (s == 0.0f) return;
  // A root scale x of -2 gives -0.75 and 0.75: the two negatives cancel in x.
  transform().localScale = {1.5f / s, 1.5f / std::fabs(s), 1.0f};
}

void ReadyItem::OnPointerDown(PointerEventData&) {
  GameObject* parent = gameObject()->parent();
  if (!parent) return;
  if (RegenItem* regen = parent->GetComponent<RegenItem>()) regen->Onclick();
}
