/*
 * Keeps one table of layer names for the whole program and turns names into layer numbers and
 * masks. Lookups scan the table, which SetLayerName can change at run time.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                                  "",        "Water",         "UI"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return Names()[layer];
}

// With the starting names, "Water" and "UI" give 16 + 32 = 48.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned bits = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) bits |= 1u << layer;
  }
  return int(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  auto& names = Names();
  // A name belongs to one layer only.
  for (std::string& n : names)
    if (!name.empty() && n == name) n.clear();
  names[layer] = std::move(name);
}
