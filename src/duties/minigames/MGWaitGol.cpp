#include "duties/minigames/MGWaitGol.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void MGWaitGol::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  for (GameObject*& o : objgol) map.Remap(o);
}

void MGWaitGol::StartGame() {
  for (GameObject* o : objgol) Show(o, false);
  WaitGame::StartGame();
}

Routine MGWaitGol::ieWait() {
  // With fewer than eight objects the last one shown wins, so the game ends.
  int last = std::min(kShown, int(objgol.size())) - 1;
  for (int i = 0; i <= last; ++i) {
    co_await WaitForSeconds(0.5f);
    Show(objgol[size_t(i)], true);
  }
  Win();
}
