#pragma once

class RectTransform;

// Runs the layouts of a rectangle's tree at once: sizes across, then sizes
// up (each: what the children want, bottom-up; then what parents give,
// top-down), then places every transform.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // What an element wants along an axis (0 across, 1 up) from its layout
  // element, layout group or graphic.
  static float GetMinSize(RectTransform* rect, int axis);
  static float GetPreferredSize(RectTransform* rect, int axis);
  static float GetFlexibleSize(RectTransform* rect, int axis);
};
