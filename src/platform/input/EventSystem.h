#pragma once

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"
#include "platform/core/Scene.h"

// Routes the frame's pointer events to the object under the pointer, before
// Update: interface elements first (top canvas first), then colliders (the
// one whose picture is drawn on top first). A press goes to the nearest
// object up the hierarchy that takes presses (or clicks); a release goes to
// the pressed object, and is a click when it lands on it again; moving past
// the drag threshold begins a drag of the object that takes drags; moving
// onto an object enters it. Each pointer (mouse, finger) has its own state.
class EventSystem : public Behaviour<EventSystem>, public FrameSystem {
 public:
  // Pixels a pointer moves from its press before a drag begins.
  float pixelDragThreshold = 10.0f;
  // The layers whose colliders catch the pointer in the world; a collider on
  // another layer lets it through to whatever lies beneath.
  int eventMask = ~0;

  static inline EventSystem* current = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  void BeforeUpdate() override;
  void OnObjectDestroyed(GameObject* object) override;

  // The topmost object under a screen point that the router would pick.
  GameObject* RaycastScreen(Vector2 screen, Vector3* world = nullptr) const;
  // The same among the garden's objects (no screen-space interface) at a
  // world point.
  GameObject* RaycastWorld(Vector2 world) const;
  // Whether an interface element lies under the pointer.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  const PointerEventData* Pointer(int id) const;

  // Calls the handler of kind I on every live component of the object that
  // has it; returns whether any did.
  template <class I, class F>
  static bool Execute(GameObject* target, F&& call);
  // The object itself or the nearest parent with a handler of kind I.
  template <class I>
  static GameObject* GetEventHandler(GameObject* from);
  template <class I, class F>
  static GameObject* ExecuteHierarchy(GameObject* from, F&& call) {
    GameObject* handler = GetEventHandler<I>(from);
    if (handler) Execute<I>(handler, call);
    return handler;
  }

 private:
  void Down(int id, Vector2 pos);
  void Move(int id, Vector2 pos);
  void Up(int id, Vector2 pos);
  // Moves the pressed pointer id to pos; nullptr if it is not pressed.
  PointerEventData* MoveTo(int id, Vector2 pos);
  void Enter(PointerEventData& e, GameObject* hit);
  GameObject* RaycastUI(Vector2 screen) const;
  std::map<int, PointerEventData> pointers_;
};

#include "platform/core/GameObject.h"

template <class I, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
  if (!target || target->destroyed() || !target->activeInHierarchy()) return false;
  std::vector<I*> handlers;
  for (auto& c : target->components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  for (I* h : handlers) call(*h);
  return !handlers.empty();
}

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return o;
  }
  return nullptr;
}
