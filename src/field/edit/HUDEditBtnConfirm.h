#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

class Button;
class HUDEditBtnMove;
class Image;

// The edit HUD's confirm button: saves the edited object's place, but only
// while none of its cells touches another footprint, and recomputes its draw
// order either way. It looks disabled while the place is taken. A press
// while the object is still gliding waits for it to land.
class HUDEditBtnConfirm : public Behaviour<HUDEditBtnConfirm>, public IPointerDownHandler {
 public:
  // Scene wiring: the button whose look follows the place, and the move
  // button that knows whether the object has landed.
  Button* button = nullptr;
  Image* imgIcon = nullptr;
  HUDEditBtnMove* move = nullptr;

  void RemapReferences(const CopyMap& map) override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;

 private:
  // Confirms once the object has landed; false while it has not.
  bool TryConfirm();

  bool pending_ = false;
  int movesAtPress_ = 0;
};
