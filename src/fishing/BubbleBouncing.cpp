/*
 * Tweens the scale to 1.1 over one second and back without end, from one call in Start.
 */
#include "fishing/BubbleBouncing.h"

#include "platform/core/Tween.h"

void BubbleBouncing::Start() {
  Tweens::Scale(transform(), Vector3{1.1f, 1.1f, 1.0f}, 1.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}
