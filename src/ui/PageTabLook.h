#pragma once

#include "platform/core/CopyMap.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"

// A page tab's look follows the drawing layer on its own object: the tab
// drawn over the page body (the selected one) takes the body's colour. The
// layer is looked up each frame, since a copy may lose it (the tutorial's
// highlighted tab is drawn on the blind, without a layer of its own).
class PageTabLook : public Behaviour<PageTabLook> {
 public:
  Image* image = nullptr;
  Sprite* selected = nullptr;
  Sprite* normal = nullptr;
  // Tabs drawn above this order are the selected one.
  int bodyOrder = 1000;

  void LateUpdate() override {
    const Canvas* layer = GetComponent<Canvas>();
    if (layer && image) image->sprite = layer->sortingOrder > bodyOrder ? selected : normal;
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(image); }
};
