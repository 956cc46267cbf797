#pragma once

#include <vector>

#include "duties/minigames/RubGame.h"

// Scrubs the dirt spots off with a sponge held under the finger.
class MGSwipeDirt : public Behaviour<MGSwipeDirt, RubGame> {
 public:
  std::vector<GameObject*> Dirts;

  void RemapReferences(const CopyMap& map) override;

 protected:
  float CursorLift() const override { return -3.0f; }
  void StartGame() override;
  void Stage(int n) override;
  void Won() override;
};
