#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

// A shape that shows or hides the sprites that interact with masks: where
// its sprite's alpha is above the cutoff is inside the mask. With a custom
// range it acts only on sprites sorted from its back order (included) up to
// its front order (excluded); otherwise on every masked sprite.
class SpriteMask : public Behaviour<SpriteMask> {
 public:
  Sprite* sprite = nullptr;
  float alphaCutoff = 0.2f;
  bool isCustomRangeActive = false;
  std::string frontSortingLayerName = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayerName = "Default";
  int backSortingOrder = 0;

  void OnEnable() override { Registry<SpriteMask>::Add(this); }
  void OnDisable() override { Registry<SpriteMask>::Remove(this); }

  // Whether a sprite at this sorting layer value and order is cut by the mask.
  bool Affects(int layerValue, int order) const;
};
