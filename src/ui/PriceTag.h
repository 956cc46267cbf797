#pragma once

#include "economy/DataManager.h"
#include "platform/core/CopyMap.h"
#include "platform/render/ui/Text.h"

// A price label that turns red while the player cannot pay it.
class PriceTag : public Behaviour<PriceTag> {
 public:
  Text* label = nullptr;
  int item = 0;
  double price = 0;
  Color affordable = Color::white();
  Color shortfall = Color::FromRGBA8(168, 36, 52);

  void Update() override {
    if (!label) return;
    auto* stock = DataManager::duItemData.Find(item);
    label->color = stock && (*stock)->value >= price ? affordable : shortfall;
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(label); }
};
