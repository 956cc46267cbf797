#pragma once

#include "platform/core/CopyMap.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"

// A page tab's look follows its drawing layer: the tab drawn over the page
// body (the selected one) takes the body's colour.
class PageTabLook : public Behaviour<PageTabLook> {
 public:
  Canvas* layer = nullptr;
  Image* image = nullptr;
  Sprite* selected = nullptr;
  Sprite* normal = nullptr;
  // Tabs drawn above this order are the selected one.
  int bodyOrder = 1000;

  void LateUpdate() override {
    if (layer && image) image->sprite = layer->sortingOrder > bodyOrder ? selected : normal;
  }
  void RemapReferences(const CopyMap& map) override {
    map.Remap(layer);
    map.Remap(image);
  }
};
