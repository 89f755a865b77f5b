/*
 * Draws come from one function-local generator, reseeded when the engine's current seed differs
 * from the one last used. Setting the same seed again therefore continues the stream instead of
 * restarting it.
 */
#include "events/clock/EventRandom.h"

#include <random>

#include "engine/core/Random.h"

namespace game {
namespace {
std::mt19937_64& Stream() {
  static std::mt19937_64 stream;
  static uint64_t seededFrom = 0;
  static bool seeded = false;
  const uint64_t seed = engine::Random::CurrentSeed();
  if (!seeded || seed != seededFrom) {
    stream.seed(seed ^ 0x6576656e74735fULL);  // a stream apart from the game's own
    seededFrom = seed;
    seeded = true;
  }
  return stream;
}
}  // namespace

int EventRandom::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without a draw and leaves the stream where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Stream());
}

float EventRandom::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Stream());
}

}  // namespace game
