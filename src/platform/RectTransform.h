#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// The rectangle of an interface element inside its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the offset
// of the pivot from the anchors, and the size beyond the anchors' span.
class RectTransform : public Behaviour<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};
};
