/*
 * Counts rubbing events and turns the count into pictures. Rub moves the cursor and counts, then
 * hands over to Stage below the winning event or to Won at it; the games differ in those two
 * hooks. Events after the win are dropped before the cursor moves.
 */
#include "duties/MGRubGames.h"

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

void MGComb::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  map.Remap(sprCursor);
}

void MGComb::StartGame() {
  RubGame::StartGame();
  if (sprCursor && !cursorArr.empty()) sprCursor->sprite = cursorArr[0];
}

void MGComb::Stage(int n) {
  // Pictures change at 50 and 100: event 49 gives 0, event 149 gives 2. That one then stays
  // through event 200, because picture 3 belongs to the win.
  if (n >= 150 || !sprCursor) return;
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

void MGSwipe::StartGame() {
  RubGame::StartGame();
  SetMain(0);
}

void MGSwipe::Stage(int n) {
  // Event 199 gives picture 4. Without the limit, event 200 would show the winning picture 5 one
  // event early.
  if (n < 200) SetMain(n / 40);
}

void MGSwipe::Won() { Win(itemAnimArr.size() > 5 ? itemAnimArr[5] : nullptr); }

void MGSwipe::Complete() {
  MiniGame::Complete();
  Show(cursor, false);
}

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
  // At event 200 gone is 5, so the limit of 4 keeps the last spot for Won.
  for (size_t i = 0; i < gone && i < 4 && i < Dirts.size(); ++i) Show(Dirts[i], false);
}

void MGSwipeDirt::Won() {
  if (Dirts.size() > 4) Show(Dirts[4], false);
  Show(cursor, false);
  Win();
}
