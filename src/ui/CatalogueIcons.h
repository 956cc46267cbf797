#pragma once

#include "startup/ImageManager.h"

// The pictures that rows and the info popup show for a currency or a table
// id, or nullptr when the catalogue has none.
inline Sprite* ItemIcon(int item) {
  ImageManager* images = ImageManager::instance;
  if (item < 0 || size_t(item) >= images->itemIcons.size()) return nullptr;
  return images->itemIcons[size_t(item)];
}

// icons: one of ImageManager's id dictionaries (dCatIcon, dBuildingIcon, ...).
template <class Map>
Sprite* IconOf(const Map& icons, int id) {
  auto* icon = icons.Find(id);
  return icon ? *icon : nullptr;
}
