/*
 * Starts one endless back-and-forth scale tween on its object, eased both ways.
 */
#include "tutorial/TutoBouncing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"

void TutoBouncing::Start() {
  Tweens::Scale(transform(), Vector3{0.95f, 0.95f, 0.95f}, 2.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}
