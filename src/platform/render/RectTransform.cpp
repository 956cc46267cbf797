/*
 * Computes an element's rectangle from its anchors, pivot and size, and places its transform to
 * match. rect() climbs the parent rectangles afresh on each call, so a changed size shows at once,
 * while the transform follows only at the next ApplyLayout.
 */
#include "platform/render/RectTransform.h"

#include "platform/core/GameObject.h"

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  RectTransform* parent = parentRect();
  return RectIn(parent ? parent->rect().size() : Vector2{});
}

// Anchors 0 to 1 in a parent 800 wide with sizeDelta.x -20 give a width of 780; with pivot 0.5 it
// starts at -390.
Rect RectTransform::RectIn(Vector2 parentSize) const {
  Vector2 size{(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
               (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Where the pivot sits in the parent's space when anchoredPosition is zero.
Vector2 RectTransform::AnchorBase(const Rect& pr) const {
  Vector2 ref{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {pr.x + ref.x * pr.width, pr.y + ref.y * pr.height};
}

void RectTransform::ApplyLayout() {
  // A rectangle without a parent rectangle (a canvas) is placed by its owner.
  if (RectTransform* parent = parentRect()) ApplyLayout(parent->rect());
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
  Transform& t = transform();
  Vector2 base = AnchorBase(parentRect);
  // placed_ is what the last pass stored, so any difference came from outside. The first pass has
  // nothing to compare and trusts anchoredPosition.
  if (hasPlaced_ && (t.localPosition.x != placed_.x || t.localPosition.y != placed_.y)) {
    // Someone moved the transform: keep it there.
    anchoredPosition = {t.localPosition.x - base.x, t.localPosition.y - base.y};
  }
  t.localPosition = {base.x + anchoredPosition.x, base.y + anchoredPosition.y, t.localPosition.z};
  placed_ = t.localPosition;
  hasPlaced_ = true;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  // Testing in the element's own space takes its rotation and scale into account.
  Vector3 local = transform().InverseTransformPoint(Vector3(world));
  return rect().Contains(local.xy());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = parentRect();
  // Inverts RectIn: 300 wide with anchors spanning half of 800 needs sizeDelta.x -100.
  Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
}
