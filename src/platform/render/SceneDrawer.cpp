/*
 * Builds a frame's draw list by multiplying transforms from picture pixels through the world to
 * window pixels. Build lays out the canvases, gathers visible sprites and world canvas batches as
 * WorldItems, sorts them and emits them in that order. Overlay batches follow, and then the world
 * canvases that ask to be drawn over them. ShownPictures applies the same tests to sprites but
 * skips the layout and returns only images.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TransformAffine.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/Image.h"

namespace {

// Maps a sprite's pixels (0..w right, 0..h down) to its own units around the pivot.
Affine2D SpriteToLocal(const Sprite& s, bool flipX, bool flipY) {
  // Flips mirror around the pivot. A sprite of 32 by 32 pixels at 16 per unit with its pivot at
  // (16, 16) maps pixel (0, 0) to (-1, 1) and (32, 32) to (1, -1).
  float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f, k = 1.0f / s.pixelsPerUnit;
  return {fx * k, 0, 0, -fy * k, -s.pivot.x * k * fx, (s.rect.height - s.pivot.y) * k * fy};
}

// A sprite's rect counts y from the image's bottom, a command's src from its top: in an image 256
// high, y 32 and height 64 become 160. The sprite must have an image.
Rect SpriteSource(const Sprite& s) {
  return {s.rect.x, float(s.image->height()) - s.rect.y - s.rect.height, s.rect.width, s.rect.height};
}

// Tests the box around the four mapped corners, edges included. A rotated picture may pass with
// only its box on the screen, which costs a needless draw but loses nothing.
bool OnScreen(const Affine2D& m, float w, float h, int sw, int sh) {
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({w, 0}), m.Apply({0, h}), m.Apply({w, h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  return x1 >= 0 && y1 >= 0 && x0 <= float(sw) && y0 <= float(sh);
}

// World units to window pixels through the camera: y grows downwards.
Affine2D WorldToScreen(const Camera& cam, int sw, int sh) {
  // The camera's position lands in the middle of the window. With sh 720 and orthographicSize 9, a
  // unit is 40 pixels; for a camera at y 2 the offset is 440, and world y 2 maps to 360.
  Vector3 cp = cam.transform().position();
  float k = float(sh) / (2.0f * cam.orthographicSize);
  return {k, 0, 0, -k, float(sw) * 0.5f - cp.x * k, float(sh) * 0.5f + cp.y * k};
}

// The images of an object's shown interface pictures and of its children's.
void ShownImages(GameObject* o, std::vector<SpriteImage*>& out) {
  // A hidden object hides everything below it, so its children are not visited.
  if (!o->activeInHierarchy()) return;
  for (auto& c : o->components())
    if (auto* image = dynamic_cast<Image*>(c.get());
        image && image->enabled() && image->sprite && image->color.a > 0.0f)
      out.push_back(image->sprite->image.get());
  for (GameObject* child : o->children()) ShownImages(child, out);
}

// Something to sort in the world: either sprite or batch is set, the other is null. toScreen has a
// meaning for sprites only.
struct WorldItem {
  int layer, order;
  float z;
  uint64_t serial;
  SpriteRenderer* sprite;
  const Canvas::Batch* batch;
  Affine2D toScreen;  // a sprite's pixels to the screen
};

// Hands each graphic of a batch its place on the screen and lets it add its own shapes to the
// list.
void EmitBatch(DrawList& out, const Canvas::Batch& batch, const Affine2D& worldToScreen, int sh, bool overlay) {
  for (const Canvas::Item& item : batch.items) {
    const Transform& t = item.graphic->transform();
    Affine2D world = WorldAffine(t);
    GraphicContext ctx;
    ctx.list = &out;
    ctx.localToScreen = worldToScreen * world;
    // The mean scale of both axes: scales of 2 and 8 give 4. The flipped y makes the determinant
    // negative, hence fabs.
    ctx.pixelScale = std::sqrt(std::fabs(ctx.localToScreen.Determinant()));
    ctx.alpha = item.alpha;
    ctx.rect = &item.rect;
    if (item.clipped) {
      ctx.clipped = true;
      if (overlay) {
        // Overlay clips are already in pixels but count from the bottom: with sh 720, y 100 and
        // height 50 become y 570.
        ctx.clip = {item.clip.x, float(sh) - item.clip.yMax(), item.clip.width, item.clip.height};
      } else {
        // The y flip swaps which corner is on top, so the box is put in order again.
        Vector2 a = worldToScreen.Apply(item.clip.min()), b = worldToScreen.Apply(item.clip.max());
        ctx.clip = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
      }
    }
    item.graphic->Populate(ctx);
  }
}

}  // namespace

void SceneDrawer::Build(DrawList& out, int sw, int sh) {
  out.Clear();
  // Must come before the batches are read. Pointers into them are held below, so they have to stay
  // in place until the end of Build.
  Canvas::ForceUpdateCanvases();
  Camera* cam = Camera::main;
  out.background = cam ? cam->backgroundColor : Color::black();
  // Without an active camera, sprites and world canvases are all left out, those meant to go over
  // the overlays included; overlay canvases are still drawn.
  bool world = cam && cam->isActiveAndEnabled();
  Affine2D worldToScreen;
  std::vector<const Canvas::Batch*> overOverlays;

  if (world) {
    worldToScreen = WorldToScreen(*cam, sw, sh);

    // Sprites off the screen are left out before they are sorted.
    std::vector<WorldItem> items;
    for (SpriteRenderer* r : Registry<SpriteRenderer>::Items()) {
      if (!r->sprite || !r->sprite->image || r->color.a <= 0.0f) continue;
      const Sprite& s = *r->sprite;
      float z = 0.0f;
      Affine2D m = worldToScreen * WorldAffine(r->transform(), &z) * SpriteToLocal(s, r->flipX, r->flipY);
      if (!OnScreen(m, s.rect.width, s.rect.height, sw, sh)) continue;
      items.push_back({SortingLayer::GetLayerValueFromName(r->sortingLayerName), r->sortingOrder, z,
                       r->creationSerial(), r, nullptr, m});
    }
    for (const Canvas::Batch& b : Canvas::WorldBatches()) {
      if (b.root->drawOverOverlays) {
        overOverlays.push_back(&b);
        continue;
      }
      items.push_back({SortingLayer::GetLayerValueFromName(b.canvas->sortingLayerName),
                       b.canvas->sortingOrder,
                       b.canvas->transform().position().z,
                       b.canvas->creationSerial(),
                       nullptr,
                       &b,
                       {}});
    }
    // Age settles what is otherwise equal, so such sprites do not swap places between frames;
    // std::sort alone promises no order for them.
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;
      return a.serial < b.serial;
    });

    std::vector<SpriteMask*> masks;
    for (SpriteMask* m : Registry<SpriteMask>::Items())
      if (m->sprite && m->sprite->image) masks.push_back(m);

    // The leading run of ground pictures, and what they draw.
    bool leading = true;
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* data, size_t size) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      for (size_t i = 0; i < size; ++i) key = (key ^ bytes[i]) * 1099511628211ull;
    };
    // The background and window size count as part of the ground, so a change in either gives a
    // new key.
    mix(&out.background, sizeof out.background);
    mix(&sw, sizeof sw);
    mix(&sh, sizeof sh);
    for (const WorldItem& it : items) {
      if (it.batch) {
        leading = false;
        EmitBatch(out, *it.batch, worldToScreen, sh, false);
        continue;
      }
      SpriteRenderer* r = it.sprite;
      // Once false it stays false: a ground sprite above anything else is drawn as an ordinary
      // one. Masked sprites end the run too, as the key does not cover masks.
      leading = leading && r->ground && r->maskInteraction == SpriteMaskInteraction::None;
      const Sprite& s = *r->sprite;
      const Affine2D& m = it.toScreen;
      DrawCommand c;
      c.kind = DrawCommand::Kind::Image;
      c.image = s.image.get();
      c.src = SpriteSource(s);
      c.transform = m;
      c.color = r->color;
      if (r->maskInteraction != SpriteMaskInteraction::None) {
        c.maskMode = r->maskInteraction;
        // Each masked sprite appends its own unbroken run of masks, which maskFirst and maskCount
        // describe.
        c.maskFirst = int(out.masks.size());
        for (SpriteMask* mask : masks) {
          if (!mask->Affects(it.layer, it.order)) continue;
          const Sprite& ms = *mask->sprite;
          out.masks.push_back({ms.image.get(), SpriteSource(ms),
                               worldToScreen * WorldAffine(mask->transform()) * SpriteToLocal(ms, false, false),
                               mask->alphaCutoff});
        }
        c.maskCount = int(out.masks.size()) - c.maskFirst;
        // Inside no mask: nothing of it shows.
        if (c.maskCount == 0 && c.maskMode == SpriteMaskInteraction::VisibleInsideMask) continue;
        // Outside no mask means all of it shows, so it is drawn as if unmasked.
        if (c.maskCount == 0) c.maskMode = SpriteMaskInteraction::None;
      }
      out.commands.push_back(c);
      if (leading) {
        out.groundCount = int(out.commands.size());
        mix(&c.image, sizeof c.image);
        mix(&c.src, sizeof c.src);
        mix(&c.transform, sizeof c.transform);
        mix(&c.color, sizeof c.color);
      }
    }
    out.groundKey = out.groundCount > 0 ? key : 0;
  }

  // Overlay units are pixels from the bottom-left corner, so only y turns over: 0 becomes sh.
  Affine2D overlayToScreen{1, 0, 0, -1, 0, float(sh)};
  for (const Canvas::Batch& b : Canvas::OverlayBatches()) EmitBatch(out, b, overlayToScreen, sh, true);
  // Stable, so batches with equal sorting order keep the order they were gathered in.
  std::stable_sort(overOverlays.begin(), overOverlays.end(), [](const Canvas::Batch* a, const Canvas::Batch* b) {
    return a->canvas->sortingOrder < b->canvas->sortingOrder;
  });
  for (const Canvas::Batch* b : overOverlays) EmitBatch(out, *b, worldToScreen, sh, false);
}

std::vector<SpriteImage*> SceneDrawer::ShownPictures(int sw, int sh) {
  std::vector<SpriteImage*> out;
  Camera* cam = Camera::main;
  if (cam && cam->isActiveAndEnabled()) {
    Affine2D worldToScreen = WorldToScreen(*cam, sw, sh);
    for (SpriteRenderer* r : Registry<SpriteRenderer>::Items()) {
      if (!r->sprite || !r->sprite->image || r->color.a <= 0.0f) continue;
      const Sprite& s = *r->sprite;
      Affine2D m = worldToScreen * WorldAffine(r->transform()) * SpriteToLocal(s, r->flipX, r->flipY);
      if (OnScreen(m, s.rect.width, s.rect.height, sw, sh)) out.push_back(s.image.get());
    }
  }
  for (Canvas* c : Registry<Canvas>::Items())
    if (c->isRootCanvas()) ShownImages(c->gameObject(), out);
  // Sorting by address brings equal pointers together for unique, so an image shared by many
  // sprites is listed once. The order means nothing else.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
