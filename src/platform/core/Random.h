#pragma once

#include <cstdint>
#include <random>

// The one random generator of the game. Seeded once at start (or by a test);
// every random choice goes through it so a seed replays a run, with any
// compiler and standard library: the engine is fully specified and the
// ranges are drawn from it by our own code, not the standard distributions.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive]; a reversed range gives a
  // value between the two all the same.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float value();
  static std::mt19937_64& Engine();
};
