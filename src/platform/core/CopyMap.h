#pragma once

#include <type_traits>
#include <unordered_map>

class GameObject;
class Component;

// While a tree of objects is copied: which original object or component became
// which copy. Components use it to point their references into the copy.
class CopyMap {
 public:
  void Add(const void* original, void* copy) { map_[original] = copy; }

  // Redirects ptr to its copy when it points into the copied tree; leaves
  // references to things outside the tree alone.
  template <class T>
  void Remap(T*& ptr) const {
    if (!ptr) return;
    const void* key = Key(ptr);
    auto it = map_.find(key);
    if (it == map_.end()) return;
    if constexpr (std::is_base_of_v<Component, T>)
      ptr = static_cast<T*>(static_cast<Component*>(it->second));
    else
      ptr = static_cast<T*>(it->second);
  }

  template <class T>
  T* Find(T* original) const {
    T* p = original;
    Remap(p);
    return p;
  }

 private:
  template <class T>
  static const void* Key(T* ptr) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<const void*>(static_cast<const Component*>(ptr));
    else
      return static_cast<const void*>(ptr);
  }

  std::unordered_map<const void*, void*> map_;
};
