/*
 * Counts presses from a hidden cursor and the first picture to the win, after which Complete hides
 * the main picture.
 */
#include "duties/minigames/TapGame.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"

void TapGame::StartGame() {
  Show(cursor, false);
  SetMain(0);
}

void TapGame::OnPointerDown(PointerEventData& e) {
  if (clear) return;
  Cursor(e.position);
  ++count;
  // Press 20 still goes to Picture; press 21 goes to Win instead.
  if (count >= kWinPresses)
    Win(FinalPicture());
  else
    Picture(count);
}

void TapGame::Complete() {
  MiniGame::Complete();
  if (sprMain) sprMain->gameObject()->SetActive(false);
}
