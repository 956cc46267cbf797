#pragma once

#include <string>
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

  // An outline of a sprite of a picture file, as ConvexHull gives it.
  struct Known {
    std::string file;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit = 0.0f, alphaCutoff = 0.0f;
    int maxPoints = 0;
    std::vector<Vector2> points;
  };
  // Outlines worked out before (by an earlier run, from the same pictures):
  // ConvexHull takes one of them for a sprite of the same file, rectangle,
  // pivot and pixels per unit instead of reading its picture.
  static void Know(std::vector<Known> outlines);
  // Every outline of a picture file given so far, and how many of them were
  // worked out from their pictures.
  static const std::vector<Known>& Given();
  static size_t WorkedOut();
};
