/*
 * Switches the hand between empty and carrying as it touches tagged triggers, and reports pick-ups
 * to MGDrag.
 */
#include "duties/minigames/CursorDrag.h"

#include "duties/minigames/MGDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void CursorDrag::RemapReferences(const CopyMap& map) { map.Remap(mgdrag); }

void CursorDrag::SetPicture(size_t index) {
  auto* picture = GetComponent<SpriteRenderer>();
  if (mgdrag && picture && index < mgdrag->spcursorArr.size()) picture->sprite = mgdrag->spcursorArr[index];
}

void CursorDrag::OnTriggerEnter2D(Collider2D& other) {
  if (!mgdrag) return;
  // Read before PickUp, which may itself set clear: the winning pick-up keeps its collider, so
  // that fish can still reach the plate, and the drop then turns the collider off.
  bool won = mgdrag->clear;
  if (other.CompareTag("Target") && !state) {
    SetPicture(0);
    state = true;
    if (!won) mgdrag->PickUp();
  } else if (other.CompareTag("Trash") && state) {
    SetPicture(1);
    state = false;
  } else {
    return;
  }
  // After the win the game is over: the hand lets go of everything.
  if (won) EnableCollider(gameObject(), false);
}
