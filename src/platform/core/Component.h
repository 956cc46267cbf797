#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/CopyMap.h"
#include "platform/core/Routine.h"

class Collider2D;
class GameObject;
class Json;
class Transform;

// A piece of behaviour or data attached to a game object. The runtime calls
// the lifecycle methods: Awake once when the object is first active, OnEnable
// and OnDisable as it is shown and hidden, Start before the first Update,
// Update once a frame, FixedUpdate once per physics step, LateUpdate after the
// routines, OnDestroy at the end of the frame it is destroyed in.
//
// Derive from Behaviour<YourClass> (below), which supplies the copying.
class Component {
 public:
  Component() = default;
  // A copy takes the state of the component's own fields, not its place in
  // the scene; it wakes again in its new object.
  Component(const Component& other) : callbacks_(other.callbacks_), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Trigger contacts of a collider on this object, sent to every component of
  // both objects while at least one of the two colliders is a trigger: enter
  // once, stay every physics step (the first one too), exit when the contact
  // ends or either collider is disabled or hidden.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  // The size of the whole object, its class's own fields included (a test
  // looks through a copy's fields for pointers into its original).
  virtual std::size_t ObjectSize() const { return sizeof(Component); }

  // The class's own name without namespaces ("AdBox"), as scripts and the
  // scene dump call it.
  const std::string& ClassName() const;
  // Adds what this component knows about its object to the object's entry in
  // a scene dump (a building's footprint, a cat's id).
  virtual void AddDumpFields(Json& /*entry*/) const {}
  // After a copy: point references to parts of the original tree into the copy.
  virtual void RemapReferences(const CopyMap&) {}

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Routines owned by this component; all of them end when its object is
  // hidden or destroyed. Starting into a handle first stops what it held.
  RoutineHandle StartCoroutine(Routine routine);
  void StartCoroutine(RoutineHandle& handle, Routine routine);
  void StopCoroutine(RoutineHandle& handle);
  void StopAllCoroutines();

  // Timed calls by name: run fn after delay seconds of game time.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

 protected:
  // Which per-frame callbacks the class overrides, so the frame loop calls
  // only those (Behaviour<T> works it out; a plain Component gets all).
  enum Callback : unsigned char { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  unsigned char callbacks_ = kUpdate | kFixedUpdate | kLateUpdate;

 private:
  friend class GameObject;
  friend class Scene;
  size_t frameListIndex_[3] = {0, 0, 0};
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyed_ = false;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Supplies Clone() through the derived class's copy constructor.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  Behaviour() { this->callbacks_ = Overridden(); }
  Behaviour(const Behaviour& other) = default;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::size_t ObjectSize() const override { return sizeof(Derived); }

 private:
  // &Derived::Update names Component::Update unless some class on the way
  // overrides it.
  static constexpr unsigned char Overridden() {
    using Plain = void (Component::*)();
    unsigned char mask = 0;
    if (!std::is_same_v<decltype(&Derived::Update), Plain>) mask |= Component::kUpdate;
    if (!std::is_same_v<decltype(&Derived::FixedUpdate), Plain>) mask |= Component::kFixedUpdate;
    if (!std::is_same_v<decltype(&Derived::LateUpdate), Plain>) mask |= Component::kLateUpdate;
    return mask;
  }
};
