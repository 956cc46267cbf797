/*
 * Lays out children in a row or a column, one axis at a time. CalculateLayout stores the minimum,
 * preferred and flexible totals for an axis; SetLayout then shares out the rectangle's real size
 * and anchors each child. Along the line of children SetLayout reads those stored totals, so
 * CalculateLayout must have run for that axis with the same children and settings.
 */
#include "platform/render/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/LayoutElement.h"
#include "platform/render/ui/LayoutRebuilder.h"

namespace {

float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Anchors the child to the parent's left (axis 0) or top (axis 1) edge, inset
// by pos, with the given size.
void PlaceChild(RectTransform* child, int axis, float pos, float size) {
  float anchor = axis == 0 ? 0.0f : 1.0f;
  Set(child->anchorMin, axis, anchor);
  Set(child->anchorMax, axis, anchor);
  Set(child->sizeDelta, axis, size);
  float pivot = Get(child->pivot, axis);
  // With pos 10, size 100 and pivot 0.5 this gives 60 across and -60 down, as pos counts downward
  // while y grows up.
  Set(child->anchoredPosition, axis, axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot));
}

}  // namespace

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : gameObject()->children()) {
    if (!child->activeInHierarchy()) continue;
    auto* r = child->GetComponent<RectTransform>();
    if (!r) continue;
    auto* le = child->GetComponent<LayoutElement>();
    if (le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

float HorizontalOrVerticalLayoutGroup::Alignment(int axis) const {
  int a = int(childAlignment);
  // The enum runs row by row: MiddleRight is 5, giving 1 across (5 % 3 = 2) and 0.5 down (5 / 3 =
  // 1).
  return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (!control) {
    min = preferred = Get(child->sizeDelta, axis);
    flexible = 0.0f;
  } else {
    min = LayoutRebuilder::GetMinSize(child, axis);
    preferred = LayoutRebuilder::GetPreferredSize(child, axis);
    flexible = LayoutRebuilder::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: they keep their size but get a share of the spare room.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  // True when the axis crosses the line of children: width in a column, height in a row. Across,
  // the largest child counts; along, sizes add up.
  bool across = vertical_ != (axis == 1);
  float tMin = pad, tPref = pad, tFlex = 0.0f;
  auto children = RectChildren();
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(child, axis, mn, pr, fl);
    if (across) {
      tMin = std::max(mn + pad, tMin);
      tPref = std::max(pr + pad, tPref);
      tFlex = std::max(fl, tFlex);
    } else {
      tMin += mn + spacing;
      tPref += pr + spacing;
      tFlex += fl;
    }
  }
  // The loop added a gap per child, one more than lies between them.
  if (!across && !children.empty()) {
    tMin -= spacing;
    tPref -= spacing;
  }
  min_[axis] = tMin;
  preferred_[axis] = std::max(tMin, tPref);
  flexible_[axis] = tFlex;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  auto* self = GetComponent<RectTransform>();
  float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = Get(self->rect().size(), axis);
  return (axis == 0 ? padding.left : padding.top) + (available - required) * Alignment(axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  float size = Get(self->rect().size(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float align = Alignment(axis);
  bool across = vertical_ != (axis == 1);
  auto children = RectChildren();
  if (across) {
    float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float mn, pr, fl;
      ChildSizes(child, axis, mn, pr, fl);
      // With inner 200, minimum 20 and preferred 50, a child gets 50, or 200 if flexible. The
      // inner max keeps the upper bound from falling below the lower, as std::clamp requires.
      float required = std::clamp(inner, mn, std::max(mn, fl > 0.0f ? size : pr));
      float start = StartOffset(axis, required);
      if (control) {
        PlaceChild(child, axis, start, required);
      } else {
        float own = Get(child->sizeDelta, axis);
        PlaceChild(child, axis, start + (required - own) * align, own);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexMultiplier = 0.0f;
  float surplus = size - preferred_[axis];
  if (surplus > 0.0f) {
    // Nothing can stretch, so the whole line shifts by its alignment. StartOffset adds the padding
    // again, hence its removal here.
    if (flexible_[axis] == 0.0f)
      pos = StartOffset(axis, preferred_[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      flexMultiplier = surplus / flexible_[axis];
  }
  // Stays 0 when the totals are equal, avoiding a division by zero. With too little room it clamps
  // to 0, so children overflow before going below their minimum.
  float lerp = 0.0f;
  if (min_[axis] != preferred_[axis])
    lerp = std::clamp((size - min_[axis]) / (preferred_[axis] - min_[axis]), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(child, axis, mn, pr, fl);
    // Without padding or spacing, two children of minimum 50 and preferred 100 get 75 each in 150;
    // in 300, with flexible 1 and 3, they get 125 and 175.
    float childSize = mn + (pr - mn) * lerp + fl * flexMultiplier;
    if (control) {
      PlaceChild(child, axis, pos, childSize);
    } else {
      float own = Get(child->sizeDelta, axis);
      PlaceChild(child, axis, pos + (childSize - own) * align, own);
    }
    // Moves on by the slot, not by the size an uncontrolled child kept.
    pos += childSize + spacing;
  }
}
