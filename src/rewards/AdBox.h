#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

class SpriteRenderer;

// The gift box in the garden: it turns up at a random spot each time it is
// shown, and pressing it asks for the box of goods (reward request 3).
class AdBox : public Behaviour<AdBox>, public IPointerDownHandler, public IPointerClickHandler {
 public:
  SpriteRenderer* boxSpr = nullptr;
  SpriteRenderer* adSpr = nullptr;  // the badge drawn on the box

  void RemapReferences(const CopyMap& map) override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  // The box's request number.
  static constexpr int kRequest = 3;

 private:
  void ChangeOrder();
};
