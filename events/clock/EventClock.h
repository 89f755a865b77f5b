#pragma once
// EventClock: the one clock of the live events' dated rules (weekly tracks, losing countdowns,
// midnight timers). It reads the device clock (TimeUtils, injectable) and remembers the latest local
// moment it has seen, in the store under "event_clock_latest_seen"; now is the later of the two. A
// device clock set back is logged once and then changes nothing: nothing re-opens, resets again or
// lasts longer. A clock moved forward is the device's and counts at once.
#include <cstdint>

#include "framework/data/DateTime.h"

namespace game {

class EventClock {
 public:
  static constexpr const char* kLatestKey = "event_clock_latest_seen";

  /// The later of the device's local now and the latest moment seen.
  static DateTime Now();
  /// The local midnight that starts the day after Now().
  static DateTime NextMidnight();
  /// Whole seconds from Now() to `moment`, the fraction dropped (negative once past).
  static int64_t SecondsUntil(const DateTime& moment);
  /// SecondsUntil(NextMidnight()), as the countdown widgets take it.
  static int32_t SecondsToMidnight();
  /// Clamps a whole-second count to what a countdown widget takes.
  static int32_t ToCountdown(int64_t seconds);
  /// The earliest moment, which every stored moment a rule has never written reads as.
  static DateTime Min();

  /// Forgets what was seen in memory (the store keeps its copy); for a new store.
  static void Forget();
};

}  // namespace game
