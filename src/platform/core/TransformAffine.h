#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Transform.h"

// The 2D part of a transform's local-to-world map (position, rotation and
// scale through every parent), as one affine map.
inline Affine2D WorldAffine(const Transform& t) {
  Vector3 o = t.TransformPoint({0, 0, 0});
  Vector3 x = t.TransformPoint({1, 0, 0});
  Vector3 y = t.TransformPoint({0, 1, 0});
  return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}
