/*
 * Wins after a two-second wait that needs no input.
 */
#include "duties/minigames/MGWait.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

Routine MGWait::ieWait() {
  co_await WaitForSeconds(2.0f);
  Win();
}
