/*
 * Tells which objects the scene shows and where they lie in the window, in pixels from the
 * top-left corner. Visit walks the object tree and pairs each object with its rectangle;
 * ShownObjects runs it over the active roots, and Find and Dump work from that list. ScreenRect
 * and ScreenPoint use the same walk for one object. Canvases are updated before each walk, because
 * interface rectangles depend on the layout.
 */
#include "platform/render/SceneInspector.h"

#include <algorithm>
#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"

namespace {

// The overlay canvas an interface object lies on, if it lies on one; objects
// of the garden and of world canvases are seen through the main camera.
const Canvas* OverlayOf(const GameObject& o) {
  // The nearest enabled canvas going up decides, through the mode of its root canvas. Disabled
  // canvases are passed over.
  for (const GameObject* at = &o; at; at = at->parent())
    if (Canvas* c = at->GetComponent<Canvas>(); c && c->enabled()) {
      Canvas* root = c->rootCanvas();
      return root->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? root : nullptr;
    }
  return nullptr;
}

// Unlike OverlayOf, this is true on world canvases as well.
bool OnCanvas(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent())
    if (Canvas* c = at->GetComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

// A point of the object's space (screen pixels from the bottom-left on an
// overlay canvas, world units elsewhere) in window pixels.
std::optional<Vector2> ToWindow(const GameObject& o, Vector3 p) {
  // Needs no camera; the other way gives nothing without an active one.
  if (OverlayOf(o)) return Vector2{p.x, float(Screen::height) - p.y};
  return SceneInspector::WorldToWindow(p.xy());
}

// The box around the points in the window, or nothing if one of them cannot be mapped.
std::optional<Rect> Around(const GameObject& o, const Vector3* corners, int count) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < count; ++i) {
    std::optional<Vector2> w = ToWindow(o, corners[i]);
    if (!w) return std::nullopt;
    // The first point sets the box, so the starting zeros do not stretch it to the corner of the
    // window.
    if (i == 0) x0 = x1 = w->x, y0 = y1 = w->y;
    x0 = std::min(x0, w->x), x1 = std::max(x1, w->x), y0 = std::min(y0, w->y), y1 = std::max(y1, w->y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Draws(const SpriteRenderer& r) { return r.enabled() && r.sprite && r.sprite->image && r.color.a > 0.0f; }

// What the object itself covers: its interface rectangle, or its pictures.
std::optional<Rect> OwnRect(const GameObject& o) {
  // A RectTransform off every canvas is ignored, and the object's sprites are measured instead.
  if (RectTransform* r = o.GetComponent<RectTransform>(); r && OnCanvas(o)) {
    Vector3 corners[4];
    r->GetWorldCorners(corners);
    return Around(o, corners, 4);
  }
  std::optional<Rect> out;
  for (auto& c : o.components()) {
    auto* r = dynamic_cast<SpriteRenderer*>(c.get());
    if (!r || !Draws(*r)) continue;
    Rect b = r->bounds();
    // Two opposite corners are enough, as the way to the window only scales, shifts and flips.
    Vector3 corners[2] = {Vector3(b.min()), Vector3(b.max())};
    if (std::optional<Rect> w = Around(o, corners, 2)) out = out ? Union(*out, *w) : *w;
  }
  return out;
}

// Appends the object before its children, so parents come first in the list. An object that covers
// nothing itself gets the box around its children: with children at x 10 to 20 and 40 to 60, it
// spans 10 to 60.
std::optional<Rect> Visit(GameObject* o, std::vector<SceneInspector::Shown>& out) {
  size_t at = out.size();
  out.push_back({o, std::nullopt});
  std::optional<Rect> own = OwnRect(*o), children;
  for (GameObject* child : o->children()) {
    if (!child->activeInHierarchy() || child->destroyed()) continue;
    if (std::optional<Rect> r = Visit(child, out)) children = children ? Union(*children, *r) : *r;
  }
  // Reached by index, since the visits to the children may have moved the vector's elements.
  out[at].screen = own ? own : children;
  return out[at].screen;
}

Json Pair(float a, float b) {
  Json j = Json::Array();
  j.Push(SceneInspector::Number(a));
  j.Push(SceneInspector::Number(b));
  return j;
}

}  // namespace

Json SceneInspector::Number(float value) {
  char text[32];
  // Writes the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
  // 0.1.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? Json::Number(std::string(text, end)) : Json();
}

std::optional<Vector2> SceneInspector::WorldToWindow(Vector2 world) {
  Camera* cam = Camera::main;
  if (!cam || !cam->isActiveAndEnabled()) return std::nullopt;
  Vector3 s = cam->WorldToScreenPoint(Vector3(world));
  // The camera counts y from the bottom: in a window 720 high, 700 becomes 20.
  return Vector2{s.x, float(Screen::height) - s.y};
}

std::vector<SceneInspector::Shown> SceneInspector::ShownObjects() {
  Canvas::ForceUpdateCanvases();
  std::vector<Shown> out;
  for (GameObject* root : Scene::Current().RootObjects())
    if (root->activeInHierarchy()) Visit(root, out);
  return out;
}

// A name can be the object's own name, the class of one of its components or, when it holds a
// slash, its path or the end of it.
bool SceneInspector::Matches(const GameObject& object, std::string_view name) {
  if (object.name == name) return true;
  for (auto& c : object.components())
    if (c->ClassName() == name) return true;
  if (name.find('/') == std::string_view::npos) return false;
  std::string path = object.path();
  // The tail must begin at a whole name: "Panel/Close" matches "Canvas/Panel/Close" but not
  // "Canvas/SidePanel/Close".
  return path == name ||
         (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

// index counts matches from 1 in the order of ShownObjects, so 2 gives the second. Zero, a
// negative index or too few matches give null.
GameObject* SceneInspector::Find(std::string_view name, int index) {
  for (const Shown& s : ShownObjects())
    if (Matches(*s.object, name) && --index == 0) return s.object;
  return nullptr;
}

std::optional<Rect> SceneInspector::ScreenRect(const GameObject& object) {
  Canvas::ForceUpdateCanvases();
  std::vector<Shown> subtree;
  // The cast is only for Shown, which holds a plain pointer; the walk changes nothing. The
  // object's own active state is not checked here, so a hidden one can be measured too.
  return Visit(const_cast<GameObject*>(&object), subtree);
}

std::optional<Vector2> SceneInspector::ScreenPoint(const GameObject& object) {
  if (std::optional<Rect> r = ScreenRect(object)) return r->center();
  // An object that covers nothing is found at its position, which off the overlays again needs an
  // active camera.
  return ToWindow(object, object.transform.position());
}

// Objects appear in the order Find counts them. Where there is no active camera or no rectangle,
// the key is still set, with an empty value.
Json SceneInspector::Dump() {
  Json doc = Json::Object();
  doc.Set("time", Number(float(Time::timeAsDouble)));
  doc.Set("window", Pair(float(Screen::width), float(Screen::height)));
  if (Camera* cam = Camera::main; cam && cam->isActiveAndEnabled()) {
    Json camera = Json::Object();
    Vector3 p = cam->transform().position();
    camera.Set("size", Number(cam->orthographicSize));
    camera.Set("x", Number(p.x));
    camera.Set("y", Number(p.y));
    doc.Set("camera", std::move(camera));
  } else {
    doc.Set("camera", Json());
  }
  Json objects = Json::Array();
  for (const Shown& s : ShownObjects()) {
    const GameObject& o = *s.object;
    Json e = Json::Object();
    e.Set("path", Json::String(o.path()));
    e.Set("name", Json::String(o.name));
    Json classes = Json::Array();
    for (auto& c : o.components()) classes.Push(Json::String(c->ClassName()));
    e.Set("components", std::move(classes));
    Vector3 p = o.transform.position();
    e.Set("world", Pair(p.x, p.y));
    if (s.screen) {
      Json r = Json::Array();
      // These are the left, top, right and bottom edges, not a width and height.
      for (float v : {s.screen->xMin(), s.screen->yMin(), s.screen->xMax(), s.screen->yMax()}) r.Push(Number(v));
      e.Set("screen", std::move(r));
    } else {
      e.Set("screen", Json());
    }
    if (auto* r = o.GetComponent<SpriteRenderer>(); r && r->sprite) {
      e.Set("layer", Json::String(r->sortingLayerName));
      e.Set("order", Json::Number(std::to_string(r->sortingOrder)));
    }
    if (auto* t = o.GetComponent<Text>()) e.Set("text", Json::String(t->text));
    if (auto* b = o.GetComponent<Button>()) e.Set("interactable", Json::Bool(b->IsInteractable()));
    // Comes after the common fields, so that each component can add its own to the same entry.
    for (auto& c : o.components()) c->AddDumpFields(e);
    objects.Push(std::move(e));
  }
  doc.Set("objects", std::move(objects));
  return doc;
}
