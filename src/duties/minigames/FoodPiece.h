#pragma once

#include "duties/minigames/MiniGame.h"

// A piece of food that falls until it lands on the pile at restY (local).
class FoodPiece : public Behaviour<FoodPiece> {
 public:
  float restY = 0.0f;
  float speed = 0.0f;

  void Update() override;
};
