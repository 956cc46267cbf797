/*
 * Counts footprint colliders as they come and go, so the tuft stays hidden until the last of
 * several has left.
 */
#include "field/grid/Grass.h"

#include "field/grid/Block.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void Grass::Awake() { spr = GetComponent<SpriteRenderer>(); }

void Grass::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag(Block::kTag)) return;
  ++count;
  if (spr) spr->SetEnabled(false);
}

void Grass::OnTriggerExit2D(Collider2D& other) {
  if (!other.CompareTag(Block::kTag)) return;
  --count;
  // Resetting to 0 keeps an unmatched exit from skewing later counts.
  if (count < 1) {
    count = 0;
    if (spr) spr->SetEnabled(true);
  }
}
