#pragma once
// EventRandom: the live events' own draws (mission picks, chest contents, race steps and rosters,
// the avatars' timings). It is seeded from the game's seed (--seed) but keeps a stream of its own,
// so drawing missions at the home screen leaves the levels' randomness, and with it a recorded
// replay, as it was.
#include <cstdint>

namespace game {

class EventRandom {
 public:
  /// Integer in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max].
  static float Range(float min, float max);
};

}  // namespace game
