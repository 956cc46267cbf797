/*
 * Turns colliders into convex pieces in world units and tests such pieces for contact. A collider
 * type's ScaledShape gives pieces with offset and scale applied; WorldShape then rotates and moves
 * them to where the object stands. Overlap tests compare the pieces of both sides pair by pair
 * through Box2D's distance routine. Polygons are first cut into triangles, which are kept until
 * the corners change. Enabling a collider enters it into Physics2D, and disabling takes it out.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Twice the signed area of the triangle o, a, b: positive when they run counter-clockwise, zero on
// one line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

ConvexPiece Triangle(Vector2 a, Vector2 b, Vector2 c) {
  ConvexPiece t;
  t.points[0] = a;
  t.points[1] = b;
  t.points[2] = c;
  t.count = 3;
  return t;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // a, b, c counter-clockwise; the border counts as inside.
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Convex hull (counter-clockwise), split into triangles: the fallback for
// outlines that cross themselves.
void HullTriangles(std::vector<Vector2> pts, std::vector<ConvexPiece>& out) {
  std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull;
  // The first pass builds the lower chain from left to right, the second the upper one over the
  // reversed points; base keeps the second from popping points of the first.
  for (int pass = 0; pass < 2; ++pass) {
    size_t base = hull.size();
    for (Vector2 p : pts) {
      while (hull.size() >= base + 2 && Cross(hull[hull.size() - 2], hull.back(), p) <= 0.0f) hull.pop_back();
      hull.push_back(p);
    }
    // The last point of a pass is also the first of the next, so it would appear twice.
    hull.pop_back();
    std::reverse(pts.begin(), pts.end());
  }
  for (size_t i = 1; i + 1 < hull.size(); ++i) out.push_back(Triangle(hull[0], hull[i], hull[i + 1]));
}

// Ear clipping of a simple polygon into triangles.
void Triangulate(const std::vector<Vector2>& input, std::vector<ConvexPiece>& out) {
  std::vector<Vector2> poly;
  for (Vector2 p : input)
    if (poly.empty() || !(poly.back() == p)) poly.push_back(p);
  while (poly.size() > 1 && poly.front() == poly.back()) poly.pop_back();
  if (poly.size() < 3) return;
  // Shoelace sum: twice the area, positive for counter-clockwise corners. A unit square gives 2 or
  // -2. The ear test below relies on counter-clockwise order, hence the reversal.
  double area = 0.0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (std::abs(area) < 1e-9) return;
  if (area < 0.0) std::reverse(poly.begin(), poly.end());

  // Corners on a straight line are no corners.
  for (size_t i = 0; poly.size() > 3 && i < poly.size();) {
    Vector2 a = poly[(i + poly.size() - 1) % poly.size()], b = poly[i], c = poly[(i + 1) % poly.size()];
    if (std::abs(Cross(a, b, c)) < 1e-9f) {
      poly.erase(poly.begin() + long(i));
      // The neighbours now form new corners, so the check starts over.
      i = 0;
    } else {
      ++i;
    }
  }

  std::vector<Vector2> rest = poly;
  while (rest.size() > 3) {
    const size_t n = rest.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      if (Cross(a, b, c) <= 0.0f) continue;  // a dent, not an ear
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        // Clipping here would cut across another part of the outline.
        if (InTriangle(rest[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back(Triangle(a, b, c));
      rest.erase(rest.begin() + long(i));
      clipped = true;
    }
    // Without an ear the loop would never end, so the hull of the remaining corners is used;
    // triangles already clipped stay in out.
    if (!clipped) {
      HullTriangles(rest, out);
      return;
    }
  }
  if (Cross(rest[0], rest[1], rest[2]) > 0.0f) out.push_back(Triangle(rest[0], rest[1], rest[2]));
}

b2DistanceProxy Proxy(const ConvexPiece& p, b2Vec2* buffer) {
  for (int i = 0; i < p.count; ++i) buffer[i].Set(p.points[i].x, p.points[i].y);
  b2DistanceProxy proxy;
  proxy.Set(buffer, p.count, p.radius);
  return proxy;
}

}  // namespace

bool ConvexPiece::Overlaps(const ConvexPiece& other) const {
  if (count <= 0 || other.count <= 0) return false;
  Vector2 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
  // Strict comparisons let boxes that only touch go on to the exact test.
  if (lo.x > ohi.x || olo.x > hi.x || lo.y > ohi.y || olo.y > hi.y) return false;
  b2Vec2 a[kMaxPoints], b[kMaxPoints];
  b2DistanceInput input;
  input.proxyA = Proxy(*this, a);
  input.proxyB = Proxy(other, b);
  input.transformA.SetIdentity();
  input.transformB.SetIdentity();
  // The radii are taken off the distance between the cores, down to zero: discs of radius 1 and 2
  // with centres 3 apart give 0 and so overlap.
  input.useRadii = true;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess; zero says there is none.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < 10.0f * b2_epsilon;
}

Vector2 ConvexPiece::Min() const {
  Vector2 m = points[0];
  for (int i = 1; i < count; ++i) m = {std::min(m.x, points[i].x), std::min(m.y, points[i].y)};
  return {m.x - radius, m.y - radius};
}

Vector2 ConvexPiece::Max() const {
  Vector2 m = points[0];
  for (int i = 1; i < count; ++i) m = {std::max(m.x, points[i].x), std::max(m.y, points[i].y)};
  return {m.x + radius, m.y + radius};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* body = o->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

const std::string& Collider2D::tag() const { return gameObject()->tag; }

bool Collider2D::CompareTag(std::string_view t) const { return gameObject()->tag == t; }

int Collider2D::layer() const { return gameObject()->layer; }

// ScaledShape appends, so out is emptied first. Turning comes after scaling and before moving: at
// 90 degrees and position (5, 2) a scaled point (1, 0) lands on (5, 3).
void Collider2D::WorldShape(std::vector<ConvexPiece>& out) const {
  out.clear();
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  ScaledShape({s.x, s.y}, out);
  Vector3 position = t.position();
  float degrees = t.worldRotationZ();
  float c = 1.0f, sn = 0.0f;
  if (degrees != 0.0f) {
    c = std::cos(degrees * kDegToRad);
    sn = std::sin(degrees * kDegToRad);
  }
  for (ConvexPiece& piece : out)
    for (int i = 0; i < piece.count; ++i) {
      Vector2 p = piece.points[i];
      piece.points[i] = {p.x * c - p.y * sn + position.x, p.x * sn + p.y * c + position.y};
    }
}

std::vector<ConvexPiece> Collider2D::WorldShape() const {
  std::vector<ConvexPiece> out;
  WorldShape(out);
  return out;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  ConvexPiece dot;
  dot.points[0] = point;
  dot.count = 1;
  for (const ConvexPiece& piece : WorldShape())
    if (piece.Overlaps(dot)) return true;
  return false;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  std::vector<ConvexPiece> mine = WorldShape(), theirs = other.WorldShape();
  for (const ConvexPiece& a : mine)
    for (const ConvexPiece& b : theirs)
      if (a.Overlaps(b)) return true;
  return false;
}

// The physics world holds the bare pointer from here until OnDisable, so the collider must stay
// alive in between.
void Collider2D::OnEnable() { Physics2D::Add(this); }

void Collider2D::OnDisable() { Physics2D::Remove(this); }

void CircleCollider2D::ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const {
  ConvexPiece disc;
  disc.points[0] = {offset.x * scale.x, offset.y * scale.y};
  disc.count = 1;
  disc.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  out.push_back(disc);
}

void BoxCollider2D::ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const {
  Vector2 c{offset.x * scale.x, offset.y * scale.y};
  // Absolute half sizes keep the corners counter-clockwise under a mirroring scale; the sign only
  // moves the centre.
  float hx = std::abs(size.x * scale.x) * 0.5f, hy = std::abs(size.y * scale.y) * 0.5f;
  ConvexPiece box;
  box.points[0] = {c.x - hx, c.y - hy};
  box.points[1] = {c.x + hx, c.y - hy};
  box.points[2] = {c.x + hx, c.y + hy};
  box.points[3] = {c.x - hx, c.y + hy};
  box.count = 4;
  out.push_back(box);
}

void CapsuleCollider2D::ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const {
  Vector2 c{offset.x * scale.x, offset.y * scale.y};
  float w = std::abs(size.x * scale.x), h = std::abs(size.y * scale.y);
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = vertical ? w : h, along = vertical ? h : w;
  ConvexPiece capsule;
  capsule.radius = across * 0.5f;
  // Half the spine is what the round ends leave of the length. A vertical 0.5 by 1 capsule has
  // radius 0.25 and spine ends 0.25 from the centre; at 2 by 1 nothing is left and one point
  // remains.
  float half = std::max(0.0f, along * 0.5f - capsule.radius);
  if (half <= 0.0f) {
    capsule.points[0] = c;
    capsule.count = 1;
  } else {
    Vector2 d = vertical ? Vector2{0.0f, half} : Vector2{half, 0.0f};
    capsule.points[0] = c - d;
    capsule.points[1] = c + d;
    capsule.count = 2;
  }
  out.push_back(capsule);
}

void PolygonCollider2D::ScaledShape(Vector2 scale, std::vector<ConvexPiece>& out) const {
  // points is a public field, so a change is noticed by comparing the whole list. Offset and scale
  // stay out of the cache and can change without new triangles.
  if (points != cachedPoints_) {
    cachedPoints_ = points;
    cachedTriangles_.clear();
    Triangulate(points, cachedTriangles_);
  }
  // Copied by value, so the cached triangle keeps its unscaled corners.
  for (ConvexPiece t : cachedTriangles_) {
    for (int i = 0; i < t.count; ++i)
      t.points[i] = {(t.points[i].x + offset.x) * scale.x, (t.points[i].y + offset.y) * scale.y};
    out.push_back(t);
  }
}
