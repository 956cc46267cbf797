#pragma once

#include "support/Harness.h"

// The economy alone, booted as the game boots it: the camera, the start
// sequence and the economy's managers on objects of their own, with no
// window, screens or garden (their hooks stay unwired). See Harness.
class EconomyHarness : public Harness {
 public:
  // The economy's part of the game scene, in the game's order.
  static void BuildScene();

  EconomyHarness() : EconomyHarness(Options{}) {}
  explicit EconomyHarness(const Options& options);
};
