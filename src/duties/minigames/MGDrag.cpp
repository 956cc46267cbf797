/*
 * Counts the pick-ups CursorDrag reports and advances the main picture with each, from 0 at the
 * start to 3 at the win. The carrying flag lives on the cursor, so StartGame must reset it there.
 */
#include "duties/minigames/MGDrag.h"

#include "duties/minigames/CursorDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void MGDrag::StartGame() {
  Show(cursor, true);
  EnableCollider(cursor, true);
  state = 0;
  SetMain(0);
  // A game left while carrying starts with an empty hand.
  if (cursor)
    if (auto* drag = cursor->GetComponent<CursorDrag>()) {
      drag->state = false;
      drag->SetPicture(1);
    }
}

void MGDrag::PickUp() {
  ++state;
  SetMain(state);
  ++count;
  if (count >= kPickUps) Win();
}
