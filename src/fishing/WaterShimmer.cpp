/*
 * Runs two endless back-and-forth tweens while enabled, one on the position and one on the
 * picture's alpha, and kills both on disable.
 */
#include "fishing/WaterShimmer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"

void WaterShimmer::OnEnable() {
  // Taken once only: a later enable may find the object stopped mid-drift, and its resting place
  // would creep.
  if (!placed_) {
    home_ = transform().localPosition;
    placed_ = true;
  }
  transform().localPosition = home_;
  Tweens::MoveLocal(transform(), home_ + drift, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  if (picture) {
    picture->color.a = lowAlpha;
    Tweens::Fade(*picture, highAlpha, seconds * 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
}

void WaterShimmer::OnDisable() {
  Tweens::Kill(&transform());
  if (picture) Tweens::Kill(picture);
}

void WaterShimmer::RemapReferences(const CopyMap& map) { map.Remap(picture); }
