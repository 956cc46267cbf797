#pragma once

#include "platform/core/Component.h"

class SpriteRenderer;

// Sorts its object's picture by height: the lower on screen, the nearer.
class IsometricSprite : public Behaviour<IsometricSprite> {
 public:
  // Sorting orders per world unit of height.
  static constexpr int PrecisionValue = -10;

  SpriteRenderer* spr = nullptr;

  void Start() override;
  void Update() override;
};
