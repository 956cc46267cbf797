#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

class Collider2D;

// The 2D physics world: every enabled collider of an active object, where its
// object stands. Each physics step it moves the colliders to their objects
// and reports trigger contacts (Component::OnTriggerEnter2D and the rest);
// queries find the colliders at a place. Colliders never push each other:
// solid ones only block queries and meet triggers. Colliders of one
// Rigidbody2D never touch each other.
//
// Queries read the world as the last sync left it; with autoSyncTransforms
// (the default) every query syncs first. Batches of queries can sync once and
// switch it off meanwhile.
class Physics2D {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  static inline bool autoSyncTransforms = true;
  // Moves every collider to where its object stands now.
  static void SyncTransforms();

  // The first collider (in the order they entered the world) on the layers of
  // the mask that touches or overlaps the circle, or null. Triggers count.
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
  // The same for a point: the colliders it lies on or inside.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);

  // One physics step: sync, then the trigger contacts. The scene runs it in
  // every fixed step.
  static void Simulate();

  // Makes the pointer router find world objects by their colliders (the
  // point tests above, on the default raycast layers) instead of by their
  // pictures. The game scene does this once.
  static void UseForPointerHits();

  static size_t ColliderCount();
  static size_t ContactCount();
  // Whether a trigger contact between the two is going on.
  static bool InContact(const Collider2D& a, const Collider2D& b);

 private:
  friend class Collider2D;
  static void Add(Collider2D* collider);
  static void Remove(Collider2D* collider);
};
