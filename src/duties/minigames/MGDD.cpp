/*
 * Passes a press here to the carry game, which moves the hand and decides whether anything is
 * taken.
 */
#include "duties/minigames/MGDD.h"

#include "duties/minigames/MGDragAndDrop.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void MGDD::RemapReferences(const CopyMap& map) { map.Remap(mgdragAndDrop); }

void MGDD::OnPointerDown(PointerEventData& e) {
  if (mgdragAndDrop) mgdragAndDrop->Take(e.position);
}
