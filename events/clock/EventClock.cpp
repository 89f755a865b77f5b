/*
 * Keeps one function-local record of the latest local moment and answers questions about time from
 * it. Now() loads the record when it has to, takes the device's time unless that is earlier, and
 * writes it back once it has advanced by a second. NextMidnight and SecondsUntil both go through
 * Now(), so merely asking for a countdown can advance and store the moment.
 */
#include "events/clock/EventClock.h"

#include <spdlog/spdlog.h>

#include <limits>

#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"

namespace game {
namespace {

struct Seen {
  const IDataService* store = nullptr;  // the store the moment was read from
  bool loaded = false;
  DateTime latest{};
  int64_t written = std::numeric_limits<int64_t>::min();
  bool warned = false;
};

Seen& State() {
  static Seen s;
  return s;
}

void Load(Seen& s) {
  const IDataService* store = Data::Service();
  // One read per store: a different service pointer makes the record load again, so moments from
  // two stores are not mixed.
  if (s.loaded && s.store == store) return;
  s.store = store;
  s.loaded = true;
  s.latest = EventClock::Min();
  s.written = std::numeric_limits<int64_t>::min();
  if (!store) return;
  try {
    DateTime stored = Data::Get<DateTime>(EventClock::kLatestKey, EventClock::Min());
    // Later comparisons look at raw ticks, which carry no kind, so a UTC moment has to become
    // local first.
    if (stored.kind == DateTimeKind::Utc) stored = stored.ToLocal();
    s.latest = DateTime{stored.ticks, DateTimeKind::Local};
    s.written = s.latest.ticks;
  } catch (const std::exception& e) {
    spdlog::warn("[EventClock] reading {}: {}", EventClock::kLatestKey, e.what());
  }
}

}  // namespace

DateTime EventClock::Min() { return DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local); }

DateTime EventClock::Now() {
  Seen& s = State();
  Load(s);
  const DateTime device = TimeUtils::Now();
  if (device.ticks >= s.latest.ticks) {
    s.latest = DateTime{device.ticks, DateTimeKind::Local};
    // The store keeps the moment to the second; writing every frame would only wake the auto-save.
    if (s.store && s.latest.ticks - s.written >= TimeUtils::kTicksPerSecond) {
      try {
        Data::Set(kLatestKey, s.latest);
        // Moved only after Set has returned, so a write that throws is tried again on the next
        // call.
        s.written = s.latest.ticks;
      } catch (const std::exception& e) {
        spdlog::warn("[EventClock] writing {}: {}", kLatestKey, e.what());
      }
    }
    return s.latest;
  }
  if (!s.warned) {
    s.warned = true;
    spdlog::warn("[EventClock] the device clock ({}) is behind the latest moment seen ({}); the events keep to the latter",
                 device.ToIsoString(), s.latest.ToIsoString());
  }
  return s.latest;
}

DateTime EventClock::NextMidnight() {
  DateTime d = TimeUtils::StartOfDay(Now());
  d.ticks += TimeUtils::kTicksPerDay;
  d.kind = DateTimeKind::Local;
  return d;
}

int64_t EventClock::SecondsUntil(const DateTime& moment) {
  const int64_t diff = moment.ticks - Now().ticks;
  // With 0.9 seconds left this gives 0, and 1.5 seconds after the moment it gives -1.
  return diff / TimeUtils::kTicksPerSecond;  // toward zero
}

int32_t EventClock::ToCountdown(int64_t seconds) {
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(seconds);
}

int32_t EventClock::SecondsToMidnight() { return ToCountdown(SecondsUntil(NextMidnight())); }

// Clears the loaded and warned flags too, so the next Now() reads the store again.
void EventClock::Forget() { State() = Seen{}; }

}  // namespace game
