/*
 * Turns a picture and its rectangle into draw commands. Populate settles the rectangle, skips what
 * would be invisible and draws a plain fill when there is no sprite or image; otherwise it hands
 * over to the routine for the type, which relies on both being present. Simple, sliced and
 * straight fills go through AddPart, which pairs a piece of the source with a piece of the
 * rectangle, while a partial radial fill writes its own triangles.
 */
#include "platform/render/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RectTransform.h"

namespace {

// The sprite's rectangle in its image, from the image's top-left.
Rect SourceRect(const Sprite& s) {
  // Sprite rectangles count y from the bottom: in an image 100 high, y 10 and height 30 start 60
  // from the top.
  float ih = s.image ? float(s.image->height()) : s.rect.height;
  return {s.rect.x, ih - s.rect.y - s.rect.height, s.rect.width, s.rect.height};
}

// Maps the pixels of src (0..w right, 0..h down) onto the local rectangle r (y up).
Affine2D SourceToLocal(Rect src, Rect r) {
  float sx = src.width > 0 ? r.width / src.width : 0.0f, sy = src.height > 0 ? r.height / src.height : 0.0f;
  // Source (0, 0) lands on the top-left corner, and the negative scale makes rows run downward.
  return {sx, 0, 0, -sy, r.x, r.yMax()};
}

void AddPart(const GraphicContext& ctx, const Sprite* sprite, Rect src, Rect local, Color color) {
  if (local.width <= 0.0f || local.height <= 0.0f || src.width <= 0.0f || src.height <= 0.0f) return;
  DrawCommand& c = ctx.Add(DrawCommand::Kind::Image);
  c.image = sprite->image.get();
  c.src = src;
  c.transform = ctx.localToScreen * SourceToLocal(src, local);
  c.color = color;
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  if (RectTransform* r = rectTransform()) {
    // The anchors are brought together first, so that sizeDelta is the whole size and not an
    // addition to the parent's.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = {sprite->rect.width, sprite->rect.height};
  }
}

float Image::PreferredSize(int axis) const {
  if (!sprite) return 0.0f;
  // The smallest size at which the borders need no shrinking.
  if (type == Type::Sliced)
    return axis == 0 ? sprite->border.x + sprite->border.z : sprite->border.y + sprite->border.w;
  return axis == 0 ? sprite->rect.width : sprite->rect.height;
}

void Image::Populate(const GraphicContext& ctx) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = ctx.rect ? *ctx.rect : rt->rect();
  Color c = drawColor(ctx.alpha);
  if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  if (!sprite || !sprite->image) {
    DrawCommand& f = ctx.Add(DrawCommand::Kind::Fill);
    f.src = {0, 0, 1, 1};
    f.transform = ctx.localToScreen * Affine2D{r.width, 0, 0, -r.height, r.x, r.yMax()};
    f.color = c;
    return;
  }
  if (preserveAspect && type != Type::Sliced && sprite->rect.width > 0 && sprite->rect.height > 0) {
    float aspect = sprite->rect.width / sprite->rect.height;
    // A square sprite in 200 x 100 becomes 100 wide, and a pivot of 0.5 puts it 50 in from the
    // left.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r = {r.x + (r.width - w) * rt->pivot.x, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * rt->pivot.y, r.width, h};
    }
  }
  switch (type) {
    case Type::Simple: PopulateSimple(ctx, r); break;
    case Type::Sliced: PopulateSliced(ctx, r); break;
    case Type::Filled: PopulateFilled(ctx, r); break;
  }
}

void Image::PopulateSimple(const GraphicContext& ctx, Rect r) const {
  AddPart(ctx, sprite, SourceRect(*sprite), r, drawColor(ctx.alpha));
}

void Image::PopulateSliced(const GraphicContext& ctx, Rect r) const {
  Vector4 b = sprite->border;
  if (b.x + b.y + b.z + b.w <= 0.0f) {
    PopulateSimple(ctx, r);
    return;
  }
  Rect src = SourceRect(*sprite);
  // Borders keep their size unless the rectangle is too small for them.
  float kx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
  // A top of 30 and a bottom of 20 in a height of 40 give 0.8, so they shrink to 24 and 16 and
  // just meet.
  float ky = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
  // A picture that is all border across (or down) has no middle to stretch:
  // its borders stretch to meet, or the background shows through between.
  if (src.width <= b.x + b.z) kx = r.width / (b.x + b.z);
  if (src.height <= b.y + b.w) ky = r.height / (b.y + b.w);
  float sxs[4] = {src.x, src.x + b.x, src.xMax() - b.z, src.xMax()};
  // Rows go from the top, hence border.w first and border.y last; lys keeps the same order so that
  // the cells pair up.
  float sys[4] = {src.y, src.y + b.w, src.yMax() - b.y, src.yMax()};  // top-down in the image
  float lxs[4] = {r.x, r.x + b.x * kx, r.xMax() - b.z * kx, r.xMax()};
  float lys[4] = {r.yMax(), r.yMax() - b.w * ky, r.y + b.y * ky, r.y};  // top-down on screen
  Color c = drawColor(ctx.alpha);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      AddPart(ctx, sprite, {sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j]},
              {lxs[i], lys[j + 1], lxs[i + 1] - lxs[i], lys[j] - lys[j + 1]}, c);
}

void Image::PopulateFilled(const GraphicContext& ctx, Rect r) const {
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  Rect src = SourceRect(*sprite);
  Color c = drawColor(ctx.alpha);
  if (fillMethod == FillMethod::Horizontal) {
    // Crops instead of squeezing: a quarter of a rectangle 200 wide covers 50 units and shows a
    // quarter of the source.
    float w = r.width * amount, sw = src.width * amount;
    if (fillOrigin == 1)
      AddPart(ctx, sprite, {src.xMax() - sw, src.y, sw, src.height}, {r.xMax() - w, r.y, w, r.height}, c);
    else
      AddPart(ctx, sprite, {src.x, src.y, sw, src.height}, {r.x, r.y, w, r.height}, c);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * amount, sh = src.height * amount;
    if (fillOrigin == 1)
      AddPart(ctx, sprite, {src.x, src.y, src.width, sh}, {r.x, r.yMax() - h, r.width, h}, c);
    else
      AddPart(ctx, sprite, {src.x, src.yMax() - sh, src.width, sh}, {r.x, r.y, r.width, h}, c);
    return;
  }
  if (amount >= 1.0f) {
    PopulateSimple(ctx, r);
    return;
  }
  // Radial: a fan from the centre, sweeping from the origin's side.
  constexpr float kPi = 3.14159265358979f;
  const float startAngles[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
  float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  // Angles grow counter-clockwise with y up, so a clockwise sweep is negative.
  float sweep = amount * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
  Vector2 centre = r.center();
  // A point on the rectangle's edge in a direction.
  auto edge = [&](float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float tx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f;
    // The nearer side stops the ray: at 45 degrees in 200 x 100, ty is about 70.7 and tx 141.4,
    // giving the point (50, 50) from the centre.
    float t = std::min(tx, ty);
    return Vector2{centre.x + dx * t, centre.y + dy * t};
  };
  std::vector<Vector2> rim;
  // Steps of at most 11.25 degrees: a quarter turn takes 8 steps, with 9 rim points and 8
  // triangles.
  const int steps = std::max(2, int(std::ceil(std::fabs(sweep) / (kPi / 16))));
  for (int i = 0; i <= steps; ++i) rim.push_back(edge(start + sweep * float(i) / float(steps)));
  // Vertices carry source positions relative to src, found by undoing the mapping AddPart uses, so
  // the picture stays put as the fan grows.
  Affine2D toSource = SourceToLocal(src, r).Inverse();
  auto vertex = [&](Vector2 local) { return DrawVertex{ctx.localToScreen.Apply(local), toSource.Apply(local), c}; };
  DrawCommand& m = ctx.Add(DrawCommand::Kind::Mesh);
  m.image = sprite->image.get();
  m.src = src;
  m.color = c;
  // The list may already hold other vertices, so the start is noted before adding more.
  m.vertexFirst = int(ctx.list->vertices.size());
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    ctx.list->vertices.push_back(vertex(centre));
    ctx.list->vertices.push_back(vertex(rim[i]));
    ctx.list->vertices.push_back(vertex(rim[i + 1]));
  }
  m.vertexCount = int(ctx.list->vertices.size()) - m.vertexFirst;
}
