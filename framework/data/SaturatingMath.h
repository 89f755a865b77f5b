#pragma once
// Integer additions for stored counters: the sum is clamped to the int range instead of wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + std::clamp<int64_t>(b, INT64_MIN / 2, INT64_MAX / 2);
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace game
