#pragma once

#include <vector>

#include "platform/core/Math.h"

class Sprite;

// Outlines of sprites for colliders shaped from their pictures.
class SpriteOutline {
 public:
  // The convex outline of the sprite's pixels whose alpha exceeds the cutoff,
  // in the sprite's units around its pivot, counter-clockwise, with at most
  // maxPoints corners (small corners are cut first). Empty for a sprite with
  // no such pixels or no readable image. Worked out once per sprite.
  static const std::vector<Vector2>& ConvexHull(Sprite& sprite, float alphaCutoff = 0.25f, int maxPoints = 12);
};
