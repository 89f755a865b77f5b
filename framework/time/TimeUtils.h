#pragma once
// TimeUtils: time arithmetic on the device clock, counted in 100-ns ticks from 1970-01-01.
// The clock is injectable so daily resets and countdowns can be checked on a virtual clock.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/data/DateTime.h"

namespace game {

class TimeUtils {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;

  static const DateTime Epoch;
  static const DateTime EpochUtc;
  static float TargetTimeScale;

  /// Replaces the device clock (a function giving the local now); nullptr restores it.
  static void SetClock(std::function<DateTime()> localNow);

  static DateTime Now();
  static int64_t CurrentTicks();
  static int64_t CurrentTicksUtc();
  static int64_t CurrentDays();
  static double CurrentSeconds();
  static double CurrentSecondsUtc();
  /// 1 for Monday ... 7 for Sunday.
  static int CurrentDayOfWeek();
  static int64_t CurrentWeeks();
  static DateTime TicksToDateTime(int64_t ticks);
  static DateTime SecondsToDateTime(double seconds);
  static double TimespanSeconds(int64_t ticks, int64_t lastTicks);
  static double TimespanHours(int64_t ticks, int64_t lastTicks);
  static int64_t SecondsToTicks(double seconds);
  static double TicksToSeconds(int64_t ticks);
  static int64_t SecondsToDays(double seconds);
  static double DaysToSeconds(double days);
  static std::string FormatTimeSpan(double seconds);
  static std::string FormatTimeSpanExcludeSecond(double seconds);

  /// Local midnight at the start of the day of `t`.
  static DateTime StartOfDay(const DateTime& t);
  /// Day of week of a date-time, 1 for Monday ... 7 for Sunday.
  static int DayOfWeek(const DateTime& t);
};

}  // namespace game
