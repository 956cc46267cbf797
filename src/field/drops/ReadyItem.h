#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

class SpriteRenderer;

// The ready bubble over a building, showing the icon of what is waiting; a
// press on it collects. It never shows mirrored.
class ReadyItem : public Behaviour<ReadyItem>, public IPointerDownHandler {
 public:
  SpriteRenderer* spritem = nullptr;

  void OnEnable() override;
  void SetData(int itemID);
  void CheckRotating();
  void OnPointerDown(PointerEventData& e) override;
};
