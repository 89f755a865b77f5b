#pragma once
// The challenge calendar's store and configuration: one challenge level per day of the month, a
// stored status per day ("<app id>_cal_status_<y>_<m>_<d>"), milestone chests per month claimed once
// ("<app id>_cal_rew_<y>_<m>_<days>", "_2", "_3" ... for a second and third chest at the same day
// count), the Normal or Hard mode of each day and the milestone table. Today is the events' clock
// (EventClock): a device clock set back never turns a past day into today again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "shell/services/RecordCodec.h"
#include "ui/rewards/RewardData.h"

namespace game {

enum class DayEleType { Inactive = 0, Inprogress = 1, Completed = 2, UnComplete = 3 };
enum class DayType { PreviousMonth = 0, NextMonth = 1, CurrentMonth_Past = 2, CurrentMonth_Today = 3, CurrentMonth_Future = 4 };
enum class DailyModeConfigType { Normal = 0, Hard = 1 };
enum class WeekStartDay { Sunday = 0, Monday = 1 };
enum class MilestoneType { FixedValue = 0, LastDayOfMonth = 1 };
enum class ECalenderCheckPointState { Locked = 0, Unlocked = 1, Claimed = 2 };

/// A calendar date of the local calendar.
struct CalendarDate {
  int32_t year = 1;
  int32_t month = 1;
  int32_t day = 1;

  /// Days since 1970-01-01.
  int64_t DayNumber() const;
  static CalendarDate FromDayNumber(int64_t days);
  /// Sunday 0 .. Saturday 6.
  int32_t DayOfWeek() const;
  static int32_t DaysInMonth(int32_t year, int32_t month);
  /// Day 1 of the month `delta` months away.
  CalendarDate AddMonths(int32_t delta) const;
  bool operator==(const CalendarDate& o) const = default;
  auto operator<=>(const CalendarDate& o) const = default;
};

/// One cell of the month grid.
struct DayData {
  int32_t day = 0;
  int32_t month = 0;
  int32_t year = 0;
  DayType type = DayType::PreviousMonth;
  DayEleType dayEleType = DayEleType::Inactive;
  DailyModeConfigType dailyModeType = DailyModeConfigType::Normal;

  CalendarDate Date() const { return {year, month, day}; }
};

/// One milestone chest of the progress bar.
struct CalenderCheckPointData {
  int32_t dayMilestone = 0;
  /// 1 for the first chest at this day count, 2 for a second one ...
  int32_t ordinal = 1;
  int32_t month = 0;
  int32_t year = 0;
  ECalenderCheckPointState state = ECalenderCheckPointState::Locked;
  std::vector<RewardData*> rewardData;
  engine::Sprite* iconSprite = nullptr;
};

/// The store of day statuses and chest claims (no instances).
class ChallengeCalendar {
 public:
  ChallengeCalendar() = delete;

  /// The day whose level is being played; held in memory only.
  static inline std::optional<DayData> daySelectedData;

  static std::string GetDayKey(int32_t year, int32_t month, int32_t day);
  /// The claim key of the `ordinal`-th chest at day count `val` of the month.
  static std::string GetRewardKey(int32_t year, int32_t month, int32_t val, int32_t ordinal = 1);
  static void SetStatus(int32_t year, int32_t month, int32_t day, DayEleType type);
  static void SetCompleted(int32_t year, int32_t month, int32_t day) { SetStatus(year, month, day, DayEleType::Completed); }
  /// The day's status, recomputed against today and stored when it changed.
  static DayEleType GetStatus(int32_t year, int32_t month, int32_t day);
  static DayEleType CalculateAutoStatus(int32_t year, int32_t month, int32_t day, DayEleType currentSavedStatus);
  static void ClaimReward(int32_t year, int32_t month, int32_t milestoneValue, int32_t ordinal = 1);
  static bool IsRewardClaimed(int32_t year, int32_t month, int32_t milestoneValue, int32_t ordinal = 1);
  /// Days of the month stored as Completed (nothing recomputed).
  static int32_t GetCompletedCount(int32_t year, int32_t month);
  static int32_t GetCurrentMonthCompletedCount();
  static void SetSelectedDayData(const DayData& data) { daySelectedData = data; }
  /// Marks the day being played Completed; nothing before a day was played.
  static void SetDaySelectedDataComplete();
  static bool GetDaySelectedDataIsComplete();
  static bool GetCurrentDayIsComplete();

  /// Today on the events' clock.
  static CalendarDate Today();

 private:
  static DayEleType Stored(int32_t year, int32_t month, int32_t day);
};

struct DailyModeConfigData {
  int32_t day = 1;
  DailyModeConfigType configType = DailyModeConfigType::Normal;
};

/// The Normal or Hard mode of each day of the month; entry i is day i + 1.
class DailyModeConfig : public EntityAsset {
 public:
  std::vector<DailyModeConfigData> dailyModeConfigs;

  DailyModeConfig();
  /// The entry of `day`; a day the table does not hold is Normal (logged).
  DailyModeConfigData GetDailyModeConfigData(int32_t day) const;

  static void Reflect(engine::TypeBuilder<DailyModeConfig>& t);
};

/// The grid and navigation options of the calendar screen (its weekday header template is the
/// screen's own `weekDayHeaderTemplate`).
struct CalendarSettings {
  WeekStartDay weekStartDay = WeekStartDay::Sunday;
  bool showNeighborDays = true;
  bool showWeekHeaders = true;
  bool useMinYear = true;
  int32_t minYear = 2026;
  bool useMaxYear = true;
  /// 0: the current year.
  int32_t maxYear = 0;

  bool IsValidDate(const CalendarDate& date) const;
  /// The grid column of a weekday (Sunday 0).
  int32_t GetDayOffset(int32_t dayOfWeek) const;
};

struct MilestoneData {
  engine::AssetRef<engine::Sprite> icon;
  MilestoneType type = MilestoneType::FixedValue;
  int32_t value = 0;
  std::vector<engine::AssetRef<RewardData>> reward;
};

/// One chest of a month: its day count, which chest it is at that count, and its milestone.
struct MonthMilestone {
  int32_t day = 0;
  int32_t ordinal = 1;
  const MilestoneData* milestone = nullptr;
};

class ChallengeProgressConfig : public EntityAsset {
 public:
  std::vector<MilestoneData> milestones;

  /// The month's chests, by day count (list order among equal counts).
  std::vector<MonthMilestone> GetActualMilestones(int32_t month, int32_t year) const;
  /// Their day counts, ascending; equal counts both stay.
  std::vector<int32_t> GetActualMilestoneValues(int32_t month, int32_t year) const;
  /// The rewards of the `ordinal`-th chest at day count `milestoneDay` of that month; empty for none.
  std::vector<RewardData*> GetRewardsForMilestone(int32_t milestoneDay, int32_t month, int32_t year, int32_t ordinal = 1) const;
  engine::Sprite* GetSprite(int32_t milestoneDay, int32_t month, int32_t year, int32_t ordinal = 1) const;

  static void Reflect(engine::TypeBuilder<ChallengeProgressConfig>& t);

 private:
  const MilestoneData* Find(int32_t milestoneDay, int32_t month, int32_t year, int32_t ordinal) const;
};

/// One cell of a month grid: its day and whether it shows.
struct CalendarCell {
  DayData data;
  bool visible = false;
};

/// The 42 cells of month `month` of `year` (six weeks), statuses recomputed and stored.
std::vector<CalendarCell> BuildMonthGrid(int32_t year, int32_t month, const CalendarSettings& settings,
                                         const DailyModeConfig* modes);

}  // namespace game

template <>
struct engine::Codec<game::DailyModeConfigData>
    : game::RecordCodec<game::DailyModeConfigData, engine::Codec<game::DailyModeConfigData>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("day", &game::DailyModeConfigData::day),
                           game::F("configType", &game::DailyModeConfigData::configType));
  }
};
template <>
struct engine::Codec<game::MilestoneData> : game::RecordCodec<game::MilestoneData, engine::Codec<game::MilestoneData>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("icon", &game::MilestoneData::icon), game::F("type", &game::MilestoneData::type),
                           game::F("value", &game::MilestoneData::value), game::F("reward", &game::MilestoneData::reward));
  }
};
template <>
struct engine::Codec<game::CalendarSettings> : game::RecordCodec<game::CalendarSettings, engine::Codec<game::CalendarSettings>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("weekStartDay", &game::CalendarSettings::weekStartDay),
                           game::F("showNeighborDays", &game::CalendarSettings::showNeighborDays),
                           game::F("showWeekHeaders", &game::CalendarSettings::showWeekHeaders),
                           game::F("useMinYear", &game::CalendarSettings::useMinYear),
                           game::F("minYear", &game::CalendarSettings::minYear),
                           game::F("useMaxYear", &game::CalendarSettings::useMaxYear),
                           game::F("maxYear", &game::CalendarSettings::maxYear));
  }
};
