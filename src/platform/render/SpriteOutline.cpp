/*
 * Turns the visible pixels of a sprite into a convex polygon in the sprite's own units, relative
 * to its pivot. ConvexHull answers from its cache first, then, for a file-backed picture, from the
 * outlines passed to Know, and only then scans the pixels, wraps them in a hull and thins it.
 * File-backed outlines are also recorded for Given, in the form Know takes. Know has to come
 * before the first request for an outline, since cached ones are not looked up again.
 */
#include "platform/render/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/Sprite.h"

namespace {

// Twice the signed area of the triangle o, a, b: positive when the turn is counter-clockwise (y
// up), zero when the points lie on a line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; counter-clockwise, no repeated or collinear points.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vector2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper chain runs back from the last point but one. The bound lower keeps its pops from
  // eating into the finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the point the lower one began with, so the last entry is a repeat.
  hull.resize(k - 1);
  return hull;
}

// Drops the corner that cuts the least area until few enough are left; the
// outline stays convex.
void Simplify(std::vector<Vector2>& hull, int maxPoints) {
  // Never goes below a triangle, whatever maxPoints says.
  while (int(hull.size()) > std::max(maxPoints, 3)) {
    size_t n = hull.size(), best = 0;
    float bestArea = INFINITY;
    for (size_t i = 0; i < n; ++i) {
      float area = std::fabs(Cross(hull[(i + n - 1) % n], hull[i], hull[(i + 1) % n]));
      if (area < bestArea) {
        bestArea = area;
        best = i;
      }
    }
    hull.erase(hull.begin() + std::ptrdiff_t(best));
  }
}

// Only the outermost visible pixels of each row are collected, as nothing between them can be a
// corner of the hull. Empty when there is no image, its pixels cannot be read or none is above the
// cutoff.
std::vector<Vector2> Outline(Sprite& sprite, float alphaCutoff, int maxPoints) {
  if (!sprite.image) return {};
  // Pixels decoded only for this are let go again afterwards (kept for the
  // frame that draws the picture next).
  struct Release {
    // Null when the pixels were already held before this call, so that they stay held for their
    // user.
    SpriteImage* image;
    ~Release() {
      if (image) image->LeaveSpare();
    }
  } release{sprite.image->HasPixels() ? nullptr : sprite.image.get()};
  const std::vector<uint8_t>& rgba = sprite.image->Pixels();
  const int width = sprite.image->width(), height = sprite.image->height();
  if (rgba.size() < size_t(width) * size_t(height) * 4) return {};
  const int x0 = int(sprite.rect.x), y0 = int(sprite.rect.y);
  const int x1 = std::min(width, int(sprite.rect.x + sprite.rect.width));
  const int y1 = std::min(height, int(sprite.rect.y + sprite.rect.height));
  // Rounded down, and a pixel must exceed it: 0.5 gives 127, so alpha 128 is the first that
  // counts. A cutoff of 1 gives 255, which no pixel exceeds.
  const auto cutoff = uint8_t(std::clamp(alphaCutoff, 0.0f, 1.0f) * 255.0f);
  std::vector<Vector2> corners;
  for (int y = y0; y < y1; ++y) {
    // Rows are stored from the top; y counts from the bottom.
    const uint8_t* row = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
    int left = -1, right = -1;
    for (int x = x0; x < x1; ++x) {
      if (row[size_t(x) * 4 + 3] <= cutoff) continue;
      if (left < 0) left = x;
      right = x;
    }
    if (left < 0) continue;
    // Corners of the pixel squares, not their centres: a lone pixel at x = 3 spans 3 to 4, hence
    // the + 1 on the right and top.
    for (float cy : {float(y), float(y + 1)}) {
      corners.push_back({float(left), cy});
      corners.push_back({float(right + 1), cy});
    }
  }
  std::vector<Vector2> hull = Hull(std::move(corners));
  if (hull.size() < 3) return {};
  Simplify(hull, maxPoints);
  // From image pixels to units around the pivot: x = 96 with a rect at 0, a pivot at 48 and 96
  // pixels per unit becomes 0.5.
  for (Vector2& p : hull)
    p = {(p.x - float(x0) - sprite.pivot.x) / sprite.pixelsPerUnit,
         (p.y - float(y0) - sprite.pivot.y) / sprite.pixelsPerUnit};
  return hull;
}

}  // namespace

namespace {

struct Outlines {
  std::vector<SpriteOutline::Known> known, given;
  size_t workedOut = 0;
};

Outlines& O() {
  static Outlines o;
  return o;
}

// Compares exactly, so an outline made for another rect, pivot or scale is passed over. The sprite
// must have an image.
bool Fits(const SpriteOutline::Known& k, const Sprite& sprite, float alphaCutoff, int maxPoints) {
  const Rect& r = sprite.rect;
  return k.alphaCutoff == alphaCutoff && k.maxPoints == maxPoints && k.rect.x == r.x && k.rect.y == r.y &&
         k.rect.width == r.width && k.rect.height == r.height && k.pivot.x == sprite.pivot.x &&
         k.pivot.y == sprite.pivot.y && k.pixelsPerUnit == sprite.pixelsPerUnit && k.file == sprite.image->file();
}

}  // namespace

const std::vector<Vector2>& SpriteOutline::ConvexHull(Sprite& sprite, float alphaCutoff, int maxPoints) {
  // Entries are not erased and a map's nodes stay put, so the returned reference holds for the
  // rest of the run.
  static std::map<std::tuple<const Sprite*, float, int>, std::vector<Vector2>> cache;
  auto key = std::make_tuple(&sprite, alphaCutoff, maxPoints);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  Outlines& o = O();
  // Pixels made in memory have no file name to be recognised by, so their outlines are neither
  // looked up nor recorded.
  const bool filed = sprite.image && !sprite.image->file().empty();
  const Known* known = nullptr;
  if (filed)
    for (const Known& k : o.known)
      if (Fits(k, sprite, alphaCutoff, maxPoints)) known = &k;
  std::vector<Vector2> hull = known ? known->points : Outline(sprite, alphaCutoff, maxPoints);
  if (filed) {
    // Recorded whether known or worked out, empty outlines included; only the scanned ones raise
    // workedOut.
    o.given.push_back(
        {sprite.image->file(), sprite.rect, sprite.pivot, sprite.pixelsPerUnit, alphaCutoff, maxPoints, hull});
    o.workedOut += known ? 0 : 1;
  }
  return cache.emplace(key, std::move(hull)).first->second;
}

// Replaces the earlier list as a whole.
void SpriteOutline::Know(std::vector<Known> outlines) { O().known = std::move(outlines); }

const std::vector<SpriteOutline::Known>& SpriteOutline::Given() { return O().given; }

size_t SpriteOutline::WorkedOut() { return O().workedOut; }
