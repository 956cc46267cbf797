/*
 * Hides the grass sprite while footprint cells overlap it, by counting their colliders in and out.
 */
#include "field/Grass.h"

#include "field/Block.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void Grass::Awake() { spr = GetComponent<SpriteRenderer>(); }

void Grass::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag(Block::kTag)) return;
  ++count;
  if (spr) spr->SetEnabled(false);
}

void Grass::OnTriggerExit2D(Collider2D& other) {
  if (!other.CompareTag(Block::kTag)) return;
  --count;
  // With two cells overlapping, the first exit leaves a count of 1 and the grass stays hidden.
  if (count < 1) {
    count = 0;
    if (spr) spr->SetEnabled(true);
  }
}
