#pragma once

#include "support/Harness.h"

// The whole game, booted as a player starts it (see Harness).
class GameHarness : public Harness {
 public:
  GameHarness() : GameHarness(Options{}) {}
  explicit GameHarness(const Options& options);
};
