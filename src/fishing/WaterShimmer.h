#pragma once

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/Math.h"

class SpriteRenderer;

// A glint or ripple on the fishing water: while shown it drifts a little to
// one side and back and fades in and out, slowly, for as long as it is shown.
class WaterShimmer : public Behaviour<WaterShimmer> {
 public:
  SpriteRenderer* picture = nullptr;
  Vector3 drift{0.6f, 0.0f, 0.0f};
  float seconds = 3.0f;
  float lowAlpha = 0.15f;
  float highAlpha = 0.7f;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CopyMap& map) override;

 private:
  Vector3 home_{};
  bool placed_ = false;
};
