/*
 * Steps the main picture every 40 rub events: event 40 shows picture 1, event 199 picture 4, the
 * win picture 5.
 */
#include "duties/minigames/MGSwipe.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void MGSwipe::StartGame() {
  RubGame::StartGame();
  SetMain(0);
}

void MGSwipe::Stage(int n) {
  if (n < 200) SetMain(n / 40);
}

void MGSwipe::Won() { Win(itemAnimArr.size() > 5 ? itemAnimArr[5] : nullptr); }

void MGSwipe::Complete() {
  MiniGame::Complete();
  Show(cursor, false);
}
