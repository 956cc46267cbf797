#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A set of physics layers, one bit per layer. Every object is on one of 32
// layers; the scene names the layers it uses, and queries take a mask.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((unsigned(value) >> layer) & 1u); }

  static constexpr int kLayerCount = 32;

  // The layer of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // The mask of the named layers; names without a layer are left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (the runtime names 0 to 5 itself: "Default",
  // "TransparentFX", "Ignore Raycast", "Water" on 4 and "UI" on 5).
  static void SetLayerName(int layer, std::string name);
};
