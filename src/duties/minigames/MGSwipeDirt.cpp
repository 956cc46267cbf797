/*
 * Hides dirt spots in list order as rubbing goes on; StartGame shows them all again.
 */
#include "duties/minigames/MGSwipeDirt.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void MGSwipeDirt::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  for (GameObject*& dirt : Dirts) map.Remap(dirt);
}

void MGSwipeDirt::StartGame() {
  RubGame::StartGame();
  for (GameObject* dirt : Dirts) Show(dirt, true);
}

void MGSwipeDirt::Stage(int n) {
  // One spot a stage of 40; the last goes with the win.
  size_t gone = size_t(n / 40);
  // Event 80 gives gone = 2 and hides spots 0 and 1. Event 200 gives 5, so the cap of 4 keeps the
  // last spot for Won.
  for (size_t i = 0; i < gone && i < 4 && i < Dirts.size(); ++i) Show(Dirts[i], false);
}

void MGSwipeDirt::Won() {
  if (Dirts.size() > 4) Show(Dirts[4], false);
  Show(cursor, false);
  Win();
}
