/*
 * Does date arithmetic on tick counts: Now reads a replaceable clock, the Current methods measure
 * from the 1970 epoch, and the rest convert, split or format values passed in. The clock is shared
 * program-wide and read without a lock.
 */
#include "framework/time/TimeUtils.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {
// A function-local static is built on first use, so the clock can be reached even during static
// initialisation elsewhere.
std::function<DateTime()>& Clock() {
  static std::function<DateTime()> clock;
  return clock;
}
// Rounds down where plain division truncates towards zero: for -1 and 7, 0 less 1 gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::string Two(long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}
}  // namespace

const DateTime TimeUtils::Epoch = DateTime::FromFields(1970, 1, 1);
const DateTime TimeUtils::EpochUtc = DateTime::FromFields(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
float TimeUtils::TargetTimeScale = 1;

void TimeUtils::SetClock(std::function<DateTime()> localNow) { Clock() = std::move(localNow); }

DateTime TimeUtils::Now() {
  if (Clock()) {
    DateTime t = Clock()();
    // Overrides whatever kind the injected function set.
    t.kind = DateTimeKind::Local;
    return t;
  }
  return DateTime::Now();
}
int64_t TimeUtils::CurrentTicks() { return Now().ticks - Epoch.ticks; }
int64_t TimeUtils::CurrentTicksUtc() { return Now().ToUtc().ticks - EpochUtc.ticks; }
int64_t TimeUtils::CurrentDays() { return CurrentTicks() / kTicksPerDay; }
double TimeUtils::CurrentSeconds() { return double(CurrentTicks()) / double(kTicksPerSecond); }
double TimeUtils::CurrentSecondsUtc() { return double(CurrentTicksUtc()) / double(kTicksPerSecond); }
int TimeUtils::DayOfWeek(const DateTime& t) {
  // 1970-01-01 was a Thursday (4).
  const int64_t days = FloorDiv(t.ticks, kTicksPerDay);
  // Day 0 gives 3 + 1 = 4. Adding 7 lifts negative remainders: day -4 gives -1, then 6, then 7 for
  // Sunday.
  return int(((days + 3) % 7 + 7) % 7) + 1;
}
int TimeUtils::CurrentDayOfWeek() { return DayOfWeek(Now()); }
// Counts blocks of seven days from a Thursday, so the number steps on Thursdays.
int64_t TimeUtils::CurrentWeeks() { return CurrentDays() / 7; }
DateTime TimeUtils::TicksToDateTime(int64_t ticks) {
  // The count is read as UTC and shifted to local time, unlike SecondsToDateTime, which applies no
  // shift.
  DateTime u{Epoch.ticks + ticks, DateTimeKind::Utc};
  return u.ToLocal();
}
DateTime TimeUtils::SecondsToDateTime(double seconds) { return DateTime{Epoch.ticks + SecondsToTicks(seconds), DateTimeKind::Unspecified}; }
double TimeUtils::TimespanSeconds(int64_t ticks, int64_t lastTicks) { return TicksToSeconds(ticks - lastTicks); }
double TimeUtils::TimespanHours(int64_t ticks, int64_t lastTicks) { return TicksToSeconds(ticks - lastTicks) / 3600.0; }
// The cast drops any fraction of a tick.
int64_t TimeUtils::SecondsToTicks(double seconds) { return int64_t(seconds * double(kTicksPerSecond)); }
double TimeUtils::TicksToSeconds(int64_t ticks) { return double(ticks) / double(kTicksPerSecond); }
int64_t TimeUtils::SecondsToDays(double seconds) { return SecondsToTicks(seconds) / kTicksPerDay; }
double TimeUtils::DaysToSeconds(double days) { return days * 86400.0; }

std::string TimeUtils::FormatTimeSpan(double seconds) {
  // Negative and NaN input both fail the test and show as zero.
  const long long total = seconds > 0 ? (long long)std::floor(seconds) : 0;
  const long long d = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
  // 90061 seconds gives "1d:01h:01m", without seconds; 3661 gives "01:01:01" and 61 gives "01:01".
  if (d > 0) return std::to_string(d) + "d:" + Two(h) + "h:" + Two(m) + "m";
  if (h > 0) return Two(h) + ":" + Two(m) + ":" + Two(s);
  return Two(m) + ":" + Two(s);
}

std::string TimeUtils::FormatTimeSpanExcludeSecond(double seconds) {
  const long long total = seconds > 0 ? (long long)std::floor(seconds) : 0;
  const long long h = total / 3600 % 24, m = total / 60 % 60;
  if (h > 0) return Two(h) + "h:" + Two(m) + "min";
  // Under a minute this gives "00min".
  return Two(m) + "min";
}

DateTime TimeUtils::StartOfDay(const DateTime& t) {
  // Flooring keeps times before day 0 on their own day: tick -1 goes back to -kTicksPerDay, not
  // forward to 0.
  return DateTime{FloorDiv(t.ticks, kTicksPerDay) * kTicksPerDay, t.kind};
}

}  // namespace game
