#pragma once

#include "platform/core/Component.h"

class Collider2D;
class SpriteRenderer;

// A tuft of grass that hides while any footprint covers it.
class Grass : public Behaviour<Grass> {
 public:
  // The "Block" colliders touching it now.
  int count = 0;
  SpriteRenderer* spr = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};
