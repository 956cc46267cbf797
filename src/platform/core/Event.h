#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/CopyMap.h"

class Component;
class GameObject;

// An action list, as a button's click. Actions bound by the scene (persistent)
// are copied with the object and follow the copy; actions that code adds at
// run time (listeners) belong to this one object and are not copied.
class Event {
 public:
  Event() = default;
  Event(const Event& other) : persistent_(other.persistent_) {}
  Event& operator=(const Event& other) {
    persistent_ = other.persistent_;
    listeners_.clear();
    return *this;
  }

  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  // Removes the run-time listeners; scene-bound actions stay.
  void RemoveAllListeners() { listeners_.clear(); }

  // A scene-bound action on a component: fn(target) runs on the copy's own
  // component once the object is copied.
  template <class T>
  void AddPersistent(T* target, std::function<void(T&)> fn) {
    Persistent p;
    p.component = target;
    p.call = [fn = std::move(fn)](Component* c, GameObject*) { fn(*static_cast<T*>(c)); };
    persistent_.push_back(std::move(p));
  }
  template <class T>
  void AddPersistent(T* target, void (T::*method)()) {
    AddPersistent<T>(target, [method](T& t) { (t.*method)(); });
  }
  // A scene-bound action on an object (show, hide...).
  void AddPersistentObject(GameObject* target, std::function<void(GameObject&)> fn) {
    Persistent p;
    p.object = target;
    p.call = [fn = std::move(fn)](Component*, GameObject* o) { fn(*o); };
    persistent_.push_back(std::move(p));
  }

  void Invoke() {
    // Copies, so an action may change this event while it runs.
    auto persistent = persistent_;
    for (auto& p : persistent) p.call(p.component, p.object);
    auto listeners = listeners_;
    for (auto& l : listeners) l();
  }

  void RemapReferences(const CopyMap& map) {
    for (auto& p : persistent_) {
      map.Remap(p.component);
      map.Remap(p.object);
    }
  }

  size_t PersistentCount() const { return persistent_.size(); }
  size_t ListenerCount() const { return listeners_.size(); }

 private:
  struct Persistent {
    Component* component = nullptr;
    GameObject* object = nullptr;
    std::function<void(Component*, GameObject*)> call;
  };
  std::vector<Persistent> persistent_;
  std::vector<std::function<void()>> listeners_;
};
