#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The live members of one kind (sprite renderers, masks, canvases, ...):
// components add themselves while they are enabled in an active object, so
// the renderer and the pointer router need not walk the scene.
template <class T>
class Registry {
 public:
  static void Add(T* item) {
    auto& v = Items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void Remove(T* item) { std::erase(Items(), item); }
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

// A number per made component, in the order they were made: the last tie
// rule of drawing orders (earlier drawn first, so later ones are on top).
inline uint64_t NextCreationSerial() {
  static uint64_t next = 0;
  return ++next;
}
