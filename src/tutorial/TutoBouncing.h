#pragma once

#include "platform/core/Component.h"

// Pulses its object gently for ever, between its scene scale and 95 % of it.
class TutoBouncing : public Behaviour<TutoBouncing> {
 public:
  void Start() override;
};
