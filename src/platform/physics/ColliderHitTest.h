#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

class GameObject;

// The hook through which the pointer router asks the physics layer which
// colliders lie under a world point. Until a physics layer installs one, the
// router uses PointerTarget boxes and the sprite bounds of objects that take
// pointer events.
class ColliderHitTest {
 public:
  virtual ~ColliderHitTest() = default;
  // Adds every object whose enabled collider contains the point.
  virtual void ObjectsAt(Vector2 world, std::vector<GameObject*>& out) = 0;

  static void Install(ColliderHitTest* test) { current_ = test; }
  static ColliderHitTest* Current() { return current_; }

 private:
  static inline ColliderHitTest* current_ = nullptr;
};

// A box that catches the pointer, in the object's own units around offset.
class PointerTarget : public Behaviour<PointerTarget> {
 public:
  Vector2 size{1.0f, 1.0f};
  Vector2 offset{};

  void OnEnable() override { Registry<PointerTarget>::Add(this); }
  void OnDisable() override { Registry<PointerTarget>::Remove(this); }
  bool Contains(Vector2 world) const;
};
