/*
 * Holds the one generator behind the static functions, so the order of draws across all callers
 * decides the numbers each one gets.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t gSeed = 12345;
std::mt19937_64 gRng(gSeed);
}  // namespace

void Random::Seed(uint64_t seed) {
  gSeed = seed;
  gRng.seed(seed);
}
uint64_t Random::CurrentSeed() { return gSeed; }
int Random::Range(int minInclusive, int maxExclusive) {
  // Returning early also keeps maxExclusive - 1 from falling below the minimum. The distribution
  // includes both ends, so Range(0, 3) yields 0, 1 or 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gRng);
}
float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(gRng);
}
float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gRng); }
std::mt19937_64& Random::Engine() { return gRng; }

}  // namespace engine
