#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The rectangle of an interface element inside its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the offset
// of the pivot from the anchors, and the size beyond the anchors' span.
//
// The layout pass places the object's transform at the pivot, so transforms,
// scales, rotations and tweens of interface elements work as for any object.
// Moving the transform directly (or parenting it elsewhere keeping its world
// position) moves the anchored position with it at the next layout pass.
class RectTransform final : public Behaviour<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle in the element's own space, relative to its pivot.
  Rect rect() const;
  // The parent's rectangle element, if the parent has one.
  RectTransform* parentRect() const;
  // The four corners in world space (the canvas's space: screen pixels for an
  // overlay canvas): bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Whether a world point (in the canvas's space) lies in the rectangle.
  bool ContainsWorldPoint(Vector2 world) const;

  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Sets anchors, pivot and size in one go (a common shape: anchored at a point).
  void Set(Vector2 anchor, Vector2 pivotAt, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
  }
  // Stretches over the whole parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }

  // The rectangle it would have in a parent rectangle of this size.
  Rect RectIn(Vector2 parentSize) const;

  // Places the transform at the pivot (the layout pass); the second form is
  // given its parent's rectangle (which it must have).
  void ApplyLayout();
  void ApplyLayout(const Rect& parentRect);

 private:
  Vector2 AnchorBase(const Rect& parentRect) const;
  Vector3 placed_{};
  bool hasPlaced_ = false;
};
