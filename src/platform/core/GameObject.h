#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// A thing in the scene: a name, a tag, a layer, a transform, children and
// components. It is active in the scene when it and all its parents are
// active. The scene owns every object; make them with GameObject::Create or
// GameObject::Instantiate, remove them with GameObject::Destroy.
class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;

  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  // Copies the whole tree of original, every component with its state, and
  // points references inside the tree into the copy.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  template <class T>
  static T* Instantiate(const T& originalComponent, GameObject* parent = nullptr) {
    GameObject* copy = Instantiate(*originalComponent.gameObject(), parent);
    return copy->GetComponent<T>();
  }
  // Takes effect at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  GameObject* Find(const std::string& childPath) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // Lookups are remembered per type until the object's components change.
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(const_cast<void*>(l.found));
    T* found = FindComponent<T>();
    lookups_.push_back({key, found});
    return found;
  }

 private:
  template <class T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* key;
    const void* found;
  };
  template <class T>
  T* FindComponent() const {
    for (auto& owned : components_) {
      Component* c = owned.get();
      if constexpr (std::is_final_v<T>) {
        // Nothing derives from T: its exact type tells, much cheaper than a cast.
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
      } else if (auto* t = dynamic_cast<T*>(c)) {
        return t;
      }
    }
    return nullptr;
  }

 public:
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Names from the root down, joined by "/".
  std::string path() const;

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

 private:
  friend class Scene;
  friend class Component;
  GameObject() { transform.owner_ = this; }

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void WakeComponents();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  // Made-in order, so the scene's roots keep the order they were made in.
  uint64_t serial_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  // Whenever components_ gains or loses a component.
  void ComponentsChanged() { lookups_.clear(); }
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
