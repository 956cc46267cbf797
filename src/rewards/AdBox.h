#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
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

  // Whether the box would stand on open lawn at a place: off every
  // footprint and the lake, and no picture in front of it taking its press
  // (wired by the scene; unwired, every place is).
  std::function<bool(Vector3 at, const GameObject* box)> openLawn;
  bool OnOpenLawn() const;

 private:
  void ChangeOrder();
  // A random whole spot; tried again (a few dozen times at most) until it is
  // open lawn.
  void Place();
  // The garden may not stand yet when the box is first shown: its spot is
  // looked at again in its first frame.
  bool checked_ = false;
};
