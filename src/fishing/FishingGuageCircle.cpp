/*
 * Turns the wall clock into an image's fill each frame, measured between two times that its owner
 * writes in.
 */
#include "fishing/FishingGuageCircle.h"

#include "platform/core/GameObject.h"
#include "platform/core/WallClock.h"
#include "platform/render/ui/Image.h"

void FishingGuageCircle::Awake() {
  if (img) img->transform().localScale = {0.01f, 0.01f, 1.0f};
}

void FishingGuageCircle::OnEnable() {
  if (img) img->fillAmount = 0.0f;
}

void FishingGuageCircle::Update() {
  if (img) img->fillAmount = Fill(WallClock::NowSeconds());
}

float FishingGuageCircle::Fill(double now) const {
  double elapsed = now - startTime;
  double total = endTime - startTime;
  // Equal times leave here, before the division. With times 100 and 110, a now of 105 gives 0.5
  // and 111 gives 0.
  if (elapsed > total || total <= 0) return 0.0f;
  return elapsed < 0 ? 0.0f : float(elapsed / total);
}

void FishingGuageCircle::RemapReferences(const CopyMap& map) { map.Remap(img); }
