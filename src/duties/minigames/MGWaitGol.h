#pragma once

#include <vector>

#include "duties/minigames/WaitGame.h"

// Hearts appear around the cat one every 0.5 s; the eighth wins.
class MGWaitGol : public Behaviour<MGWaitGol, WaitGame> {
 public:
  static constexpr int kShown = 8;
  std::vector<GameObject*> objgol;

  void RemapReferences(const CopyMap& map) override;

 protected:
  void StartGame() override;
  Routine ieWait() override;
};
