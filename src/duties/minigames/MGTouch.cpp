#include "duties/minigames/MGTouch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"

void MGTouch::Picture(int n) {
  // Four presses a step; the 20th leaves the fifth picture.
  if (n < 20) SetMain(n / 4);
}

Sprite* MGTouch::FinalPicture() const { return itemAnimArr.size() > 5 ? itemAnimArr[5] : nullptr; }
