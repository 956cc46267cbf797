/*
 * Turns the registered canvases into lists of graphics ready to draw. ForceUpdateCanvases takes
 * the roots one at a time: it places the root, runs its layouts, then walks its object tree,
 * carrying alpha, pointer blocking and clipping down to each graphic. That order matters, since
 * the walk records rectangles that placement and layout have just set. The results stay in two
 * shared vectors, refilled by each call, so references to their batches do not outlast the next
 * one.
 */
#include "platform/render/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/CanvasGroup.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/LayoutRebuilder.h"
#include "platform/render/ui/RectMask2D.h"

namespace {
std::vector<Canvas::Batch> overlayBatches, worldBatches;

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a zero width or height, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect WorldBounds(const RectTransform& r) {
  Vector3 c[4];
  r.GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Walk {
  std::vector<Canvas::Batch>* out;
  // parentSize: the size of the parent's rectangle (none: zero), from which
  // each rectangle is found once, as rect() finds it.
  void Visit(GameObject* o, size_t batch, float alpha, bool raycast, bool clipped, Rect clip, bool top,
             Vector2 parentSize) {
    if (!o->activeInHierarchy()) return;
    if (!top) {
      // An overriding nested canvas gets its own batch but still inherits alpha, pointer blocking
      // and clipping. Passing top as true keeps the second visit from ending up here again.
      // Batches are addressed by index because push_back may move them.
      if (Canvas* nested = o->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting) {
        Canvas::Batch b{nested, (*out)[batch].root, {}};
        out->push_back(b);
        Visit(o, out->size() - 1, alpha, raycast, clipped, clip, true, parentSize);
        return;
      }
    }
    RectTransform* own = o->GetComponent<RectTransform>();
    Rect rect = own ? own->RectIn(parentSize) : Rect{};
    // Runs before any graphic is collected, so a group or mask also acts on graphics listed ahead
    // of it on the same object. Alphas multiply: 0.5 under 0.5 gives 0.25.
    for (auto& owned : o->components()) {
      Component* c = owned.get();
      if (typeid(*c) == typeid(CanvasGroup) && c->enabled()) {
        auto* g = static_cast<CanvasGroup*>(c);
        alpha *= g->alpha;
        raycast = raycast && g->blocksRaycasts;
      }
      if (typeid(*c) == typeid(RectMask2D) && c->enabled()) {
        if (auto* r = o->GetComponent<RectTransform>()) {
          Rect b = WorldBounds(*r);
          clip = clipped ? Intersect(clip, b) : b;
          clipped = true;
        }
      }
    }
    for (auto& c : o->components())
      if (auto* g = AsGraphic(c.get()); g && g->enabled())
        (*out)[batch].items.push_back({g, alpha, raycast && g->raycastTarget, clipped, clip, rect});
    // The object's own graphics are already in, so within a batch children come after their
    // parent.
    for (size_t i = 0; i < o->children().size(); ++i)
      Visit(o->children()[i], batch, alpha, raycast, clipped, clip, false, own ? rect.size() : Vector2{});
  }
};

}  // namespace

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
  // The fallback of 1 also keeps PlaceRoot from dividing by zero when the area is empty.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  float sx = screen.x / reference.x, sy = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      // Blends in powers of two, so doubling and halving cancel: sx 2, sy 0.5 and match 0.5 give
      // 1, where a plain average gives 1.25.
      return std::pow(2.0f, std::log2(sx) + (std::log2(sy) - std::log2(sx)) * std::clamp(match, 0.0f, 1.0f));
  }
  return 1.0f;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != RenderMode::ScreenSpaceOverlay) return 1.0f;
  Rect area = root->fitSafeArea ? Screen::safeArea : Rect{0, 0, float(Screen::width), float(Screen::height)};
  return ScaleFactorFor(area.size(), root->referenceResolution, root->screenMatchMode, root->matchWidthOrHeight);
}

void Canvas::PlaceRoot() {
  if (renderMode != RenderMode::ScreenSpaceOverlay) return;
  Rect area = fitSafeArea ? Screen::safeArea : Rect{0, 0, float(Screen::width), float(Screen::height)};
  float s = scaleFactor();
  Transform& t = transform();
  t.localPosition = {area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f};
  t.localScale = {s, s, 1.0f};
  t.localEulerAngles = {};
  RectTransform* r = GetComponent<RectTransform>();
  if (!r) r = gameObject()->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {};
  // Undoes the scale so the rectangle covers the area: 1080 x 1920 against 1080 x 2340 with Expand
  // gives s of about 0.82 and a size of about 1316 x 2340.
  r->sizeDelta = {area.width / s, area.height / s};
}

void Canvas::ForceUpdateCanvases() {
  overlayBatches.clear();
  worldBatches.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry<Canvas>::Items())
    if (c->isRootCanvas()) roots.push_back(c);
  // Creation order, whatever the registry's order, so among overlay roots with equal sortingOrder
  // the older one comes first.
  std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->serial_ < b->serial_; });
  for (Canvas* c : roots) {
    c->PlaceRoot();
    LayoutRebuilder::ForceRebuildLayoutImmediate(c->GetComponent<RectTransform>());
    auto& out = c->renderMode == RenderMode::ScreenSpaceOverlay ? overlayBatches : worldBatches;
    size_t first = out.size();
    out.push_back(Batch{c, c, {}});
    RectTransform* above = c->GetComponent<RectTransform>() ? c->GetComponent<RectTransform>()->parentRect() : nullptr;
    Walk{&out}.Visit(c->gameObject(), first, 1.0f, true, false, {}, true, above ? above->rect().size() : Vector2{});
  }
  // Stable, so at equal sortingOrder a nested canvas stays after the parent batch it was found in.
  std::stable_sort(overlayBatches.begin(), overlayBatches.end(),
                   [](const Batch& a, const Batch& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
}

const std::vector<Canvas::Batch>& Canvas::OverlayBatches() { return overlayBatches; }
const std::vector<Canvas::Batch>& Canvas::WorldBatches() { return worldBatches; }
