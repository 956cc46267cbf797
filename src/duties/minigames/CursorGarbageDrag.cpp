/*
 * Carries one piece at a time: a "Target" is taken only with an empty hand, and "Trash" empties
 * it.
 */
#include "duties/minigames/CursorGarbageDrag.h"

#include "duties/minigames/MGGarbageDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void CursorGarbageDrag::RemapReferences(const CopyMap& map) { map.Remap(mgGardrag); }

void CursorGarbageDrag::OnTriggerEnter2D(Collider2D& other) {
  if (!mgGardrag) return;
  if (other.CompareTag("Target") && !state) {
    // MGGarbageDrag may refuse the object, and then the hand must stay empty.
    if (mgGardrag->PickUp(other.gameObject())) state = true;
  } else if (other.CompareTag("Trash") && state) {
    if (mgGardrag->sprMain && mgGardrag->spcursorArr.size() > 1) mgGardrag->sprMain->sprite = mgGardrag->spcursorArr[1];
    state = false;
  }
}
