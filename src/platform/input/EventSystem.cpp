/*
 * Turns queued pointer input into handler calls on game objects. BeforeUpdate takes the frame's
 * events in order and passes each to Down, Move or Up, which find the object under the point by
 * raycast and then call its handlers. Down creates a record per pointer id, Move and Up work only
 * on an existing record, and Up erases it. That record carries the pressed, dragged and entered
 * objects from one event to the next. They are raw pointers, which OnObjectDestroyed clears.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Graphic.h"

namespace {

// Looks only at the object's own components and counts disabled ones too; GetEventHandler checks
// for enabled ones later.
bool HasPointerHandler(GameObject* o) {
  for (auto& c : o->components()) {
    Component* p = c.get();
    if (dynamic_cast<IPointerDownHandler*>(p) || dynamic_cast<IPointerUpHandler*>(p) ||
        dynamic_cast<IPointerClickHandler*>(p) || dynamic_cast<IPointerEnterHandler*>(p) ||
        dynamic_cast<IBeginDragHandler*>(p) || dynamic_cast<IDragHandler*>(p) || dynamic_cast<IEndDragHandler*>(p))
      return true;
  }
  return false;
}

// The point must be in the canvas's own space: screen pixels for overlay batches, world units for
// world batches.
bool ItemHit(const Canvas::Item& item, Vector2 point) {
  if (!item.raycast || !item.graphic->isActiveAndEnabled()) return false;
  if (item.clipped && !item.clip.Contains(point)) return false;
  RectTransform* r = item.graphic->rectTransform();
  return r && r->ContainsWorldPoint(point);
}

// Where a hit sorts among world hits: its picture's layer and order.
struct WorldHit {
  GameObject* object;
  int layer, order;
  float z;
  uint64_t serial;
};

// Takes the object's own sprite, or else one from its children. With no sprite at all, the very
// low layer and order put the object behind ordinary pictures.
WorldHit SortKeyFor(GameObject* o) {
  SpriteRenderer* r = o->GetComponent<SpriteRenderer>();
  if (!r) r = o->GetComponentInChildren<SpriteRenderer>();
  if (!r) return {o, -1000000, -1000000, o->transform.position().z, 0};
  return {o, SortingLayer::GetLayerValueFromName(r->sortingLayerName), r->sortingOrder, r->transform().position().z,
          r->creationSerial()};
}

}  // namespace

// Tested in local space, so the box turns and scales with the object. Edges count as inside: size
// 2 with offset 0.5 covers local x from -0.5 to 1.5.
bool PointerTarget::Contains(Vector2 world) const {
  Vector3 local = transform().InverseTransformPoint(Vector3(world));
  return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

void EventSystem::OnEnable() {
  // The first system enabled stays current; a later one is still added to the scene but does not
  // replace it.
  if (!current) current = this;
  Scene::Current().AddSystem(this);
}

void EventSystem::OnDisable() {
  Scene::Current().RemoveSystem(this);
  if (current == this) current = nullptr;
  // Presses in progress are forgotten without a release or end-of-drag call.
  pointers_.clear();
}

const PointerEventData* EventSystem::Pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::OnObjectDestroyed(GameObject* object) {
  for (auto& [id, e] : pointers_) {
    if (e.pointerPress == object) e.pointerPress = nullptr;
    if (e.pointerDrag == object) e.pointerDrag = nullptr;
    if (e.pointerEnter == object) e.pointerEnter = nullptr;
    if (e.pointerPressRaycast == object) e.pointerPressRaycast = nullptr;
  }
}

// Walks batches and items backwards, since later ones lie on top; the first hit wins.
GameObject* EventSystem::RaycastUI(Vector2 screen) const {
  const auto& batches = Canvas::OverlayBatches();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (auto it = b->items.rbegin(); it != b->items.rend(); ++it)
      if (ItemHit(*it, screen)) return it->graphic->gameObject();
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* e = Pointer(pointerId);
  // A pointer that is not pressed has no record, so the mouse position stands in for it.
  Vector2 at = e ? e->position : Input::mousePosition().xy();
  return RaycastUI(at) != nullptr;
}

// An interface hit returns before worldOut is written, so the caller's value stays as it was.
GameObject* EventSystem::RaycastScreen(Vector2 screen, Vector3* worldOut) const {
  if (GameObject* ui = RaycastUI(screen)) return ui;
  Camera* cam = Camera::main;
  if (!cam || !cam->isActiveAndEnabled()) return nullptr;
  Vector2 world = cam->ScreenToWorldPoint(Vector3(screen)).xy();
  if (worldOut) *worldOut = Vector3(world);
  return RaycastWorld(world);
}

GameObject* EventSystem::RaycastWorld(Vector2 world) const {
  std::vector<GameObject*> objects;
  if (ColliderHitTest* test = ColliderHitTest::Current()) {
    test->ObjectsAt(world, objects);
  } else {
    // Without a collider test, sprites are matched by their bounds, and only those with a pointer
    // handler, so that plain scenery does not block what lies behind it.
    for (SpriteRenderer* r : Registry<SpriteRenderer>::Items())
      if (r->sprite && r->bounds().Contains(world) && HasPointerHandler(r->gameObject()))
        objects.push_back(r->gameObject());
  }
  // An object may be listed twice, by collider and by target; both entries get the same sort key,
  // so the pick is unaffected.
  for (PointerTarget* t : Registry<PointerTarget>::Items())
    if (t->Contains(world)) objects.push_back(t->gameObject());

  std::vector<WorldHit> hits;
  for (GameObject* o : objects)
    if (o && o->activeInHierarchy() && !o->destroyed() && ((unsigned(eventMask) >> unsigned(o->layer)) & 1u))
      hits.push_back(SortKeyFor(o));
  // Interface elements of world canvases sort by their canvas.
  for (const Canvas::Batch& b : Canvas::WorldBatches())
    for (auto it = b.items.rbegin(); it != b.items.rend(); ++it)
      if (ItemHit(*it, world)) {
        hits.push_back({it->graphic->gameObject(), SortingLayer::GetLayerValueFromName(b.canvas->sortingLayerName),
                        b.canvas->sortingOrder, b.canvas->transform().position().z, b.canvas->creationSerial()});
        // Items are walked from the top down, so the first hit is the only one needed from this
        // batch.
        break;
      }
  if (hits.empty()) return nullptr;
  // The comparison means "a lies in front of b", so the minimum is the frontmost hit: higher
  // layer, then higher order, then smaller z, then the later created.
  auto top = std::min_element(hits.begin(), hits.end(), [](const WorldHit& a, const WorldHit& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.serial > b.serial;
  });
  return top->object;
}

void EventSystem::BeforeUpdate() {
  const auto& events = Input::FrameEvents();
  if (events.empty()) return;
  // Must come before the first raycast, which reads the canvas batches.
  Canvas::ForceUpdateCanvases();
  // Copied: a handler may feed input (a test, a tutorial) while we route.
  std::vector<Input::PointerEvent> frame(events.begin(), events.end());
  for (const Input::PointerEvent& e : frame) {
    switch (e.kind) {
      case Input::PointerEvent::Down: Down(e.id, e.position); break;
      case Input::PointerEvent::Move: Move(e.id, e.position); break;
      case Input::PointerEvent::Up: Up(e.id, e.position); break;
    }
  }
}

void EventSystem::Enter(PointerEventData& e, GameObject* hit) {
  GameObject* target = GetEventHandler<IPointerEnterHandler>(hit);
  GameObject* exitTarget = e.pointerEnter;
  // Compares handler objects, not raw hits, so moving between children of one handler sends
  // nothing. The record changes before the calls, and exit is sent before enter.
  if (target == exitTarget) return;
  e.pointerEnter = target;
  if (exitTarget) Execute<IPointerExitHandler>(exitTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  if (target) Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Down(int id, Vector2 pos) {
  PointerEventData& e = pointers_[id];
  // A repeated press with the same id starts from a fresh record.
  e = PointerEventData{};
  e.pointerId = id;
  e.position = e.pressPosition = pos;
  e.eligibleForClick = true;
  GameObject* hit = RaycastScreen(pos, &e.worldPosition);
  Enter(e, hit);
  e.pointerPressRaycast = hit;
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // With no press handler, the click handler's object is remembered instead, so that Up can match
  // it. While OnPointerDown runs, pointerPress is still null.
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
  e.pointerPress = press;
  e.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

PointerEventData* EventSystem::MoveTo(int id, Vector2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return nullptr;
  PointerEventData& e = it->second;
  e.delta = pos - e.position;
  e.position = pos;
  return &e;
}

void EventSystem::Move(int id, Vector2 pos) {
  PointerEventData* moved = MoveTo(id, pos);
  // A pointer that is not pressed is ignored, so hovering alone enters nothing.
  if (!moved) return;
  PointerEventData& e = *moved;
  GameObject* hit = RaycastScreen(pos, &e.worldPosition);
  Enter(e, hit);
  if (!e.pointerDrag) return;
  // Measured from the press point, not the last event, so slow movement adds up. With a threshold
  // of 10, a press at (100, 100) begins to drag at (106, 108).
  if (!e.dragging && Vector2::Distance(pos, e.pressPosition) >= pixelDragThreshold) {
    e.dragging = true;
    Execute<IBeginDragHandler>(e.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // Checked again because OnBeginDrag may have destroyed the dragged object, which clears
  // pointerDrag.
  if (!e.dragging || !e.pointerDrag) return;
  // Dragging something else than what was pressed lets go of the press.
  if (e.pointerPress && e.pointerPress != e.pointerDrag) {
    GameObject* pressed = e.pointerPress;
    // Cleared before the call, so that Up does not send this object a second release.
    e.pointerPress = nullptr;
    e.eligibleForClick = false;
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  }
  if (e.pointerDrag) Execute<IDragHandler>(e.pointerDrag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Up(int id, Vector2 pos) {
  PointerEventData* moved = MoveTo(id, pos);
  if (!moved) return;
  PointerEventData& e = *moved;
  GameObject* hit = RaycastScreen(pos, &e.worldPosition);
  // Handlers run in a fixed order: release, click, end of drag, then exit.
  if (e.pointerPress) Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
  // A click needs the release to land on the pressed object or a child whose nearest click handler
  // is that object.
  if (e.pointerPress && e.pointerPress == clickTarget && e.eligibleForClick) {
    e.clickCount = 1;
    Execute<IPointerClickHandler>(e.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (e.pointerDrag && e.dragging) Execute<IEndDragHandler>(e.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.pointerPress = e.pointerDrag = nullptr;
  e.dragging = false;
  // A lifted pointer is over nothing.
  Enter(e, nullptr);
  // Erased last, because e refers to this entry.
  pointers_.erase(id);
}
