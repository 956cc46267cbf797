#include "platform/core/Random.h"

#include <cmath>
#include <limits>

namespace {
std::mt19937_64& TheEngine() {
  static std::mt19937_64 engine(20261223);
  return engine;
}

// A uniform draw in [0, bound) for bound > 0. The engine's output is the same
// everywhere; the standard distributions are not, so we bound it ourselves:
// draws from the incomplete top block are thrown away.
uint64_t Below(uint64_t bound) {
  const uint64_t top = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = top - (top % bound + 1) % bound;
  uint64_t draw;
  do draw = TheEngine()();
  while (draw > limit);
  return draw % bound;
}
}  // namespace

void Random::InitState(uint64_t seed) { TheEngine().seed(seed); }

std::mt19937_64& Random::Engine() { return TheEngine(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  return int(int64_t(minInclusive) + int64_t(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // A reversed range is the same range: the result lies between the two.
  if (maxInclusive == minInclusive) return minInclusive;
  // One of 2^24 + 1 evenly spaced points from 0 to 1, both ends included;
  // lerp gives each end exactly.
  constexpr uint64_t kSteps = 1ull << 24;
  float t = float(double(Below(kSteps + 1)) / double(kSteps));
  return std::lerp(minInclusive, maxInclusive, t);
}

float Random::value() { return Range(0.0f, 1.0f); }
