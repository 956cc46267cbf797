#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"
#include "platform/core/Routine.h"

// The throw button of the fishing screen: while it is held, a bobber is cast
// every 0.05 s (at most one a frame) until the water is full.
class ThrowingBobber : public Behaviour<ThrowingBobber>, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr float kCoolSeconds = 0.05f;

  bool bTouched = false;
  bool bBobberCoolTime = false;
  RoutineHandle crCoolTime;

  void OnPointerDown(PointerEventData&) override { bTouched = true; }
  void OnPointerUp(PointerEventData&) override { bTouched = false; }
  void Update() override;
  // A hidden button is let go, and its cool time ends with its routines.
  void OnDisable() override;

  void TryThrowingBobber();

 private:
  Routine ieCoolTime();
};
