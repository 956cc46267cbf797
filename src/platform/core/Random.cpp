#include "platform/core/Random.h"

namespace {
std::mt19937_64& TheEngine() {
  static std::mt19937_64 engine(20261223);
  return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) { TheEngine().seed(seed); }

std::mt19937_64& Random::Engine() { return TheEngine(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(TheEngine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  // A reversed range is the same range: the result lies between the two.
  if (maxInclusive == minInclusive) return minInclusive;
  // 24 random bits over [0, 2^24] so both ends can come out.
  uint64_t bits = TheEngine()() % ((1ull << 24) + 1);
  float t = float(double(bits) / double(1ull << 24));
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }
