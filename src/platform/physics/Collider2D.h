#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rigidbody2D;

// A convex part of a collider's outline: one point (a disc), two (a capsule's
// spine) or up to eight corners of a polygon, grown by radius.
struct ConvexPiece {
  static constexpr int kMaxPoints = 8;
  Vector2 points[kMaxPoints];
  int count = 0;
  float radius = 0.0f;

  // Touching counts as overlapping.
  bool Overlaps(const ConvexPiece& other) const;
  Vector2 Min() const;
  Vector2 Max() const;
};

// The 2D shape of an object in the physics world: solid, or a trigger whose
// contacts are reported to the components of both objects (OnTriggerEnter2D
// and the rest, see Component). It follows its object's world position,
// rotation and scale; disabling it or hiding its object takes it out of the
// world. Its tag and layer are those of its object.
class Collider2D : public Component {
 public:
  Vector2 offset{};
  bool isTrigger = false;

  // The body on this object or the nearest one above it, or null; colliders
  // of one body never touch each other.
  Rigidbody2D* attachedRigidbody() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  int layer() const;

  // The outline where the object stands now, in world units.
  void WorldShape(std::vector<ConvexPiece>& out) const;
  std::vector<ConvexPiece> WorldShape() const;
  // Whether the point lies on or inside the outline where the object stands now.
  bool OverlapPoint(Vector2 point) const;
  // Whether the two outlines touch or overlap now, regardless of triggers.
  bool Overlaps(const Collider2D& other) const;

  // The outline in the object's own axes, scaled but not yet rotated or moved.
  virtual void ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const = 0;

  void OnEnable() final;
  void OnDisable() final;
};

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;

  // The radius grows with the larger of the two scales.
  void ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const override;
};

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vector2 size{1.0f, 1.0f};

  void ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const override;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: vertical capsules are size.x wide and round at the
// top and bottom; a capsule shorter than it is wide is a disc.
class CapsuleCollider2D : public Behaviour<CapsuleCollider2D, Collider2D> {
 public:
  Vector2 size{0.5f, 1.0f};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  void ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const override;
};

// Any simple polygon, convex or not, given by its corners in order (either
// way round). Fewer than three corners, or no area, give no shape.
class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider2D> {
 public:
  std::vector<Vector2> points;

  void ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const override;

 private:
  // Triangles of the last outline seen, so they are worked out once per change.
  mutable std::vector<Vector2> cachedPoints_;
  mutable std::vector<ConvexPiece> cachedTriangles_;
};
