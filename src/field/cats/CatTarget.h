#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Collider2D;

// The point a cat walks to. It never rests on a footprint: while its
// collider touches one it jumps to another spot of the garden. Each time it
// is shown (0.1 s after its cat landed, with the marker placed on the cat)
// it picks a spot of its own, so the cat sets off: its walker only walks
// when its target moves, and would otherwise wait for ever after the cat is
// made.
//
// Footprints stand still while cats are out (edit mode hides them), so a
// marker that has landed clear stays clear: its collider is in the physics
// world only from the step it moves or is shown until the first step it
// rests clear, which spares a thousand resting markers a contact test every
// physics step.
class CatTarget : public Behaviour<CatTarget> {
 public:
  Collider2D* col = nullptr;  // taken when the marker wakes

  CatTarget() = default;
  CatTarget(const CatTarget& other) : Behaviour<CatTarget>(other) {}

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerStay2D(Collider2D& other) override;
  void RandomMove();

 private:
  Vector3 restingAt_{};
  bool landing_ = false;
};
