/*
 * Converts points, positions, scales and angles between an object's own space and the world by
 * walking its parents. Going out, each level scales, then rotates about z, then moves; going in
 * undoes these steps in reverse. Nothing is cached, so a change to a parent shows in the next
 * call.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vector3 Rotate(Vector3 p, float degrees) {
  // Unrotated points skip the trigonometry and keep their exact values.
  if (degrees == 0.0f) return p;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? &p->transform : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 q{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  q = Rotate(q, localEulerAngles.z) + localPosition;
  Transform* p = parent();
  return p ? p->TransformPoint(q) : q;
}

void Transform::TransformPoints(Vector3* points, int n) const {
  for (const Transform* t = this; t; t = t->parent())
    for (int i = 0; i < n; ++i) {
      Vector3 p = points[i];
      Vector3 q{p.x * t->localScale.x, p.y * t->localScale.y, p.z * t->localScale.z};
      points[i] = Rotate(q, t->localEulerAngles.z) + t->localPosition;
    }
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  // The parents are undone first, because the outermost level was applied last.
  Vector3 q = p ? p->InverseTransformPoint(world) : world;
  q = Rotate(q - localPosition, -localEulerAngles.z);
  // A zero scale can't be undone; that axis gives 0 instead of a division by zero.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(q.x, localScale.x), safeDiv(q.y, localScale.y), safeDiv(q.z, localScale.z)};
}

Vector3 Transform::position() const {
  Transform* p = parent();
  // An object's own rotation and scale don't move its origin, so only the parents apply.
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  Vector3 s = p ? p->lossyScale() : Vector3::one();
  // Multiplies axis by axis and takes no account of rotation between the levels.
  return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

float Transform::worldRotationZ() const {
  Transform* p = parent();
  return localEulerAngles.z + (p ? p->worldRotationZ() : 0.0f);
}
