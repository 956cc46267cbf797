/*
 * Turns presses into a picture step and, at the last press, a win. OnPointerDown runs the shared
 * sequence, while the games supply the cursor effect, the step picture and the final picture.
 */
#include "duties/MGTapGames.h"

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
  // Must come before Win: both cursor versions cancel pending calls, which would drop the Complete
  // that Win schedules.
  Cursor(e.position);
  ++count;
  if (count >= kWinPresses)
    Win(FinalPicture());
  else
    Picture(count);
}

void TapGame::Complete() {
  MiniGame::Complete();
  if (sprMain) sprMain->gameObject()->SetActive(false);
}

void MGTouch::Picture(int n) {
  // Four presses a step; the 20th leaves the fifth picture.
  if (n < 20) SetMain(n / 4);
}

Sprite* MGTouch::FinalPicture() const { return itemAnimArr.size() > 5 ? itemAnimArr[5] : nullptr; }

void MGCanOpenTouch::Picture(int) { SetMain(Random::Range(0, 2)); }

Sprite* MGCanOpenTouch::FinalPicture() const { return itemAnimArr.size() > 2 ? itemAnimArr[2] : nullptr; }

void MGCatTouch::Cursor(Vector2 screen) {
  CancelInvoke();
  if (!cursor) return;
  Show(cursor, true);
  // A quick second press would otherwise leave the earlier move running against the new one.
  Tweens::Kill(&cursor->transform, false);
  PlaceCursor(screen);
  Vector3 at = cursor->transform.position();
  Tweens::Move(cursor->transform, {at.x, WorldPoint(screen).y + 5.0f, at.z}, 0.3f);
  if (auto* picture = cursor->GetComponent<SpriteRenderer>()) {
    Tweens::Kill(picture, false);
    // The previous fade may have left the heart partly or fully transparent.
    picture->color.a = 1.0f;
    Tweens::Fade(*picture, 0.0f, 0.3f);
  }
}
