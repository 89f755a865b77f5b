#pragma once
// The one random source of the game. Seeded once (--seed) so a headless run repeats exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1).
  static float Value();
  static std::mt19937_64& Engine();
};

}  // namespace engine
