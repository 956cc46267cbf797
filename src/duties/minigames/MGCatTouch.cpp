/*
 * Reuses one cursor object for all presses, restarting its 0.3 s rise and fade each time.
 */
#include "duties/minigames/MGCatTouch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"

void MGCatTouch::Cursor(Vector2 screen) {
  CancelInvoke();
  if (!cursor) return;
  Show(cursor, true);
  // Tweens left from the last press would go on moving the cursor after it is placed.
  Tweens::Kill(&cursor->transform, false);
  PlaceCursor(screen);
  Vector3 at = cursor->transform.position();
  Tweens::Move(cursor->transform, {at.x, WorldPoint(screen).y + 5.0f, at.z}, 0.3f);
  if (auto* picture = cursor->GetComponent<SpriteRenderer>()) {
    Tweens::Kill(picture, false);
    picture->color.a = 1.0f;
    Tweens::Fade(*picture, 0.0f, 0.3f);
  }
}
