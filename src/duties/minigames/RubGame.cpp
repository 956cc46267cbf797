/*
 * Moves the cursor and advances the count on each rub, calling Stage until the winning event calls
 * Won.
 */
#include "duties/minigames/RubGame.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void RubGame::StartGame() { Show(cursor, true); }

void RubGame::Rub(Vector2 screen) {
  if (clear) return;
  PlaceCursor(screen, CursorLift());
  ++count;
  if (count >= kWinEvents)
    Won();
  else
    Stage(count);
}
