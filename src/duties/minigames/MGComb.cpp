/*
 * Changes the comb's picture as rub events add up, then hides comb and cat picture on completion.
 */
#include "duties/minigames/MGComb.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void MGComb::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  map.Remap(sprCursor);
}

void MGComb::StartGame() {
  RubGame::StartGame();
  if (sprCursor && !cursorArr.empty()) sprCursor->sprite = cursorArr[0];
}

void MGComb::Stage(int n) {
  if (n >= 150 || !sprCursor) return;
  // Events 1 to 49 give picture 0, event 50 picture 1 and event 100 picture 2, which stays until
  // the win shows picture 3.
  size_t stage = size_t(n / 50);
  if (stage < cursorArr.size()) sprCursor->sprite = cursorArr[stage];
}

void MGComb::Won() {
  if (sprCursor && cursorArr.size() > 3) sprCursor->sprite = cursorArr[3];
  Win();
}

void MGComb::Complete() {
  MiniGame::Complete();
  Show(cursor, false);
  if (sprMain) sprMain->gameObject()->SetActive(false);
}
