/*
 * Hides each piece as CursorGarbageDrag touches it and shows the full or empty hand in sprMain.
 * StartGame brings all pieces back and empties the hand.
 */
#include "duties/minigames/MGGarbageDrag.h"

#include <algorithm>

#include "duties/minigames/CursorGarbageDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void MGGarbageDrag::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  for (GameObject*& piece : garbageArr) map.Remap(piece);
}

void MGGarbageDrag::StartGame() {
  Show(cursor, true);
  EnableCollider(cursor, true);
  for (GameObject* piece : garbageArr) Show(piece, true);
  if (cursor)
    if (auto* drag = cursor->GetComponent<CursorGarbageDrag>()) drag->state = false;
  if (sprMain && spcursorArr.size() > 1) sprMain->sprite = spcursorArr[1];
}

bool MGGarbageDrag::PickUp(GameObject* piece) {
  // Objects outside garbageArr are refused even if tagged "Target", and nothing more is taken
  // after the win.
  if (clear || !piece || std::find(garbageArr.begin(), garbageArr.end(), piece) == garbageArr.end()) return false;
  Show(piece, false);
  ++count;
  // The fourth pick-up wins at once, without waiting for its drop.
  if (count >= kPieces) Win();
  if (sprMain && !spcursorArr.empty()) sprMain->sprite = spcursorArr[0];
  return true;
}
