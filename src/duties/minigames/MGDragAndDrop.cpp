/*
 * Runs a carry as a pair of calls: MGDD calls Take, and MGTrash calls Drop when the hand's
 * collider enters it. The state flag makes the two alternate, so repeated presses or contacts
 * count once.
 */
#include "duties/minigames/MGDragAndDrop.h"

#include "duties/minigames/MGDD.h"
#include "duties/minigames/MGTrash.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void MGDragAndDrop::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  map.Remap(sprCursor);
  map.Remap(col);
}

void MGDragAndDrop::StartGame() {
  Show(cursor, true);
  if (col) col->SetEnabled(false);
  SetMain(0);
  state = false;
  SetHand(1);
}

void MGDragAndDrop::SetHand(size_t picture) {
  if (sprCursor && picture < spcursorArr.size()) sprCursor->sprite = spcursorArr[picture];
}

void MGDragAndDrop::MoveHand(Vector2 screen) { PlaceCursor(screen); }

void MGDragAndDrop::Take(Vector2 screen) {
  MoveHand(screen);
  if (clear || count >= kTakes || state) return;
  // The collider is on only between Take and Drop, so an empty hand cannot trigger the drop zone.
  if (col) col->SetEnabled(true);
  state = true;
  ++count;
  SetMain(count);
  SetHand(0);
}

void MGDragAndDrop::Drop() {
  if (!state) return;
  if (col) col->SetEnabled(false);
  state = false;
  SetHand(1);
  // The win waits for the third drop, not the third take.
  if (count >= kTakes) Win();
}

void MGDragAndDrop::Complete() {
  MiniGame::Complete();
  if (sprMain) sprMain->gameObject()->SetActive(false);
  Show(cursor, false);
}
