#pragma once

#include <vector>

#include "platform/core/Component.h"

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Arranges the active children of its rectangle in a row or a column, with
// padding and spacing, sizing them when told to. Its own wanted size is the
// sum of theirs, which a ContentSizeFitter can apply.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // The sizes found by the last calculation along an axis (0 across, 1 up).
  float totalMin(int axis) const { return min_[axis]; }
  float totalPreferred(int axis) const { return preferred_[axis]; }
  float totalFlexible(int axis) const { return flexible_[axis]; }

  void CalculateLayout(int axis);
  void SetLayout(int axis);

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  bool vertical_ = true;

 private:
  std::vector<RectTransform*> RectChildren() const;
  void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float Alignment(int axis) const;
  float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {0, 0};
};
