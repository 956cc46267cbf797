#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Transform.h"

// The 2D part of a transform's local-to-world map (position, rotation and
// scale through every parent), as one affine map.
// worldZ, when given, gets the world position's z.
inline Affine2D WorldAffine(const Transform& t, float* worldZ = nullptr) {
  Vector3 p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  t.TransformPoints(p, 3);
  const Vector3 &o = p[0], &x = p[1], &y = p[2];
  if (worldZ) *worldZ = o.z;
  return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}
