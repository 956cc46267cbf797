#pragma once

#include "duties/minigames/RubGame.h"

// Wipes a fogged window clear, a fifth at a time.
class MGSwipe : public Behaviour<MGSwipe, RubGame> {
 public:
  void Complete() override;

 protected:
  void StartGame() override;
  void Stage(int n) override;
  void Won() override;
};
