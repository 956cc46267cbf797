/*
 * Shows a randomly chosen main picture per press and keeps picture 2 for the win, if that many are
 * loaded.
 */
#include "duties/minigames/MGCanOpenTouch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"

void MGCanOpenTouch::Picture(int) { SetMain(Random::Range(0, 2)); }

Sprite* MGCanOpenTouch::FinalPicture() const { return itemAnimArr.size() > 2 ? itemAnimArr[2] : nullptr; }
