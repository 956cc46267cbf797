#pragma once

#include "platform/core/Math.h"

class GameObject;

// Where an object is: position, rotation (degrees about z) and scale relative
// to its parent, and the same in world space through the parent chain.
class Transform {
 public:
  Vector3 localPosition{};
  Vector3 localEulerAngles{};
  Vector3 localScale{1.0f, 1.0f, 1.0f};

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  float worldRotationZ() const;

  Vector3 TransformPoint(Vector3 local) const;
  // TransformPoint of n points at once, in place: one walk up the parents.
  void TransformPoints(Vector3* points, int n) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};
