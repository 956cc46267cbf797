/*
 * Finds the world rectangle a sprite covers and tests whether a mask reaches a given layer and
 * order.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TransformAffine.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"

Rect SpriteRenderer::bounds() const {
  if (!sprite) {
    Vector3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  Rect local = sprite->localBounds();
  // Mirroring swaps the ends: a range from -1 to 2 becomes -2 to 1, with the same width.
  if (flipX) local.x = -local.xMax();
  if (flipY) local.y = -local.yMax();
  Affine2D m = WorldAffine(transform());
  Vector2 c[4] = {m.Apply(local.min()), m.Apply({local.xMax(), local.y}), m.Apply({local.x, local.yMax()}),
                  m.Apply(local.max())};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& q : c) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteMask::Affects(int layerValue, int order) const {
  if (!isCustomRangeActive) return true;
  // Packs the layer above the order so one comparison ranks both; the offset keeps negative orders
  // positive, so -5 packs below 0.
  auto key = [](int layer, int o) { return (long long)layer << 32 | (unsigned)(o + 0x40000000); };
  long long at = key(layerValue, order);
  long long back = key(SortingLayer::GetLayerValueFromName(backSortingLayerName), backSortingOrder);
  long long front = key(SortingLayer::GetLayerValueFromName(frontSortingLayerName), frontSortingOrder);
  // The back end is included, the front end is not.
  return at >= back && at < front;
}
