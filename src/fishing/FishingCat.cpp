/*
 * Plays an image's sprites in an endless routine: a random wait, a pass through the list, then the
 * direction flips for the next pass.
 */
#include "fishing/FishingCat.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ui/Image.h"

void FishingCat::OnEnable() { StartCoroutine(crCat, ieCat()); }

void FishingCat::Show(size_t frame) {
  if (img && frame < sprites.size()) img->sprite = sprites[frame];
}

Routine FishingCat::ieCat() {
  for (;;) {
    co_await WaitForSeconds(float(Random::Range(kLeastWait, kMostWait + 1)));
    size_t n = sprites.size();
    if (!state) {
      for (size_t i = 0; i < n; ++i) {
        Show(i);
        co_await WaitForSeconds(kFrameSeconds);
      }
    } else {
      // Back to frame 1: frame 0 opens the next forward pass.
      for (size_t i = n; i-- > 1;) {
        // With four sprites the test lowers i before the body runs, so this shows 3, 2, 1; an
        // empty list skips the loop.
        Show(i);
        co_await WaitForSeconds(kFrameSeconds);
      }
    }
    state = !state;
  }
}

void FishingCat::RemapReferences(const CopyMap& map) { map.Remap(img); }
