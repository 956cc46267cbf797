/*
 * Starts the subclass's wait with the game and stops it on completion, when the main picture is
 * hidden too.
 */
#include "duties/minigames/WaitGame.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void WaitGame::StartGame() {
  Show(cursor, false);
  StartCoroutine(crWait, ieWait());
}

void WaitGame::Complete() {
  MiniGame::Complete();
  if (sprMain) sprMain->gameObject()->SetActive(false);
  StopCoroutine(crWait);
}
