#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"

class Image;
class Text;

// One building's row on the collection page: name, level, the price of its
// next level (or of the building itself) and what it produces.
class BuildingUIItem : public Behaviour<BuildingUIItem> {
 public:
  Text* txtName = nullptr;
  Text* txtLevel = nullptr;
  Text* txtCost = nullptr;
  Image* imgBuilding = nullptr;
  Image* imgProduct = nullptr;
  Image* imgCost = nullptr;
  // Shown once the building stands (level 1 or more).
  GameObject* alreadyGetImg = nullptr;

  void RemapReferences(const CopyMap& map) override {
    map.Remap(txtName);
    map.Remap(txtLevel);
    map.Remap(txtCost);
    map.Remap(imgBuilding);
    map.Remap(imgProduct);
    map.Remap(imgCost);
    map.Remap(alreadyGetImg);
  }
};
