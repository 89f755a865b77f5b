/*
 * Turns the events' clock into calendar dates and keeps a status per day and a claim mark per
 * chest in the key-value store. Date arithmetic runs through day numbers, on which today, weekdays
 * and the month grid rest. A status read combines the saved value with today's date and writes the
 * result back if it differs, so building a grid also updates the store. Milestones are resolved
 * for each month into sorted chests whose day count and ordinal form the claim key. The selected
 * day lives in static memory and links a started level to the status stored on its win.
 */
#include "events/calendar/ChallengeCalendar.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"
#include "ui/wallet/UserData.h"

namespace game {

// ---- dates ----

int64_t CalendarDate::DayNumber() const {
  // Days from civil (proleptic Gregorian), 1970-01-01 = 0.
  const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to round down; yoe then
  // stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Counts months from March = 0, which puts the leap day at the end of the counted year. January
  // and February therefore belong to the year before.
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
  // 2024-03-01: era 5, yoe 24, doy 0, doe 8766, giving 730485 + 8766 - 719468 = 19783.
  return era * 146097 + doe - 719468;
}

// Inverse of DayNumber, with the same March-based year. Day 0 gives era 4, yoe 369, doy 306, mp
// 10, hence day 1, month 1 and year 1600 + 369 + 1 = 1970.
CalendarDate CalendarDate::FromDayNumber(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {int32_t(yoe + era * 400 + (m <= 2 ? 1 : 0)), int32_t(m), int32_t(d)};
}

int32_t CalendarDate::DayOfWeek() const {
  const int64_t z = DayNumber();
  // The second branch keeps the remainder of earlier dates in 0 to 6: day -5 gives 0 + 6, a
  // Saturday.
  return int32_t(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);  // 1970-01-01 was a Thursday
}

int32_t CalendarDate::DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month has 0 days, so a loop over its days does not run.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

CalendarDate CalendarDate::AddMonths(int32_t delta) const {
  // Counts months from year 0 so that a year change needs no special case: January 2026 minus 1 is
  // 24311, which splits into year 2025 and month 12.
  const int64_t index = int64_t(year) * 12 + (month - 1) + delta;
  const int64_t y = index >= 0 ? index / 12 : (index - 11) / 12;
  return {int32_t(y), int32_t(index - y * 12 + 1), 1};
}

// ---- the store ----

std::string ChallengeCalendar::GetDayKey(int32_t year, int32_t month, int32_t day) {
  return fmt::format("{}_cal_status_{}_{}_{}", UserData::Id(), year, month, day);
}

std::string ChallengeCalendar::GetRewardKey(int32_t year, int32_t month, int32_t val, int32_t ordinal) {
  if (ordinal > 1) return fmt::format("{}_cal_rew_{}_{}_{}_{}", UserData::Id(), year, month, val, ordinal);
  return fmt::format("{}_cal_rew_{}_{}_{}", UserData::Id(), year, month, val);
}

CalendarDate ChallengeCalendar::Today() {
  const int64_t ticks = EventClock::Now().ticks;
  // Rounds down for negative ticks too: tick -1 belongs to day -1, not day 0.
  const int64_t days = ticks >= 0 ? ticks / TimeUtils::kTicksPerDay : -((-ticks - 1) / TimeUtils::kTicksPerDay) - 1;
  return CalendarDate::FromDayNumber(days);
}

void ChallengeCalendar::SetStatus(int32_t year, int32_t month, int32_t day, DayEleType type) {
  Data::Set(GetDayKey(year, month, day), int32_t(type));
}

DayEleType ChallengeCalendar::Stored(int32_t year, int32_t month, int32_t day) {
  const int32_t v = Data::Get<int32_t>(GetDayKey(year, month, day), 0);
  // Checked before the cast because the number comes from saved data. The bound is the highest
  // DayEleType value and must grow with the enum.
  if (v < 0 || v > 3) {
    spdlog::warn("[ChallengeCalendar] {}-{}-{} holds status {}, which is none; read as not played", year, month, day, v);
    return DayEleType::Inactive;
  }
  return DayEleType(v);
}

DayEleType ChallengeCalendar::CalculateAutoStatus(int32_t year, int32_t month, int32_t day, DayEleType currentSavedStatus) {
  // Completed is final and wins over the date; the other statuses follow from the date alone.
  if (currentSavedStatus == DayEleType::Completed) return DayEleType::Completed;
  const CalendarDate d{year, month, day};
  const CalendarDate today = Today();
  if (d > today) return DayEleType::Inactive;
  if (d == today) return DayEleType::Inprogress;
  return DayEleType::UnComplete;
}

DayEleType ChallengeCalendar::GetStatus(int32_t year, int32_t month, int32_t day) {
  const DayEleType saved = Stored(year, month, day);
  const DayEleType now = CalculateAutoStatus(year, month, day, saved);
  // An untouched future day reads as Inactive, equal to the default, and is not written.
  // Yesterday's Inprogress becomes UnComplete here on its next read.
  if (now != saved) SetStatus(year, month, day, now);
  return now;
}

void ChallengeCalendar::ClaimReward(int32_t year, int32_t month, int32_t milestoneValue, int32_t ordinal) {
  // Stores the mark alone; checking for an earlier claim and paying the reward are left to the
  // caller.
  Data::Set(GetRewardKey(year, month, milestoneValue, ordinal), int32_t(1));
}

bool ChallengeCalendar::IsRewardClaimed(int32_t year, int32_t month, int32_t milestoneValue, int32_t ordinal) {
  return Data::Get<int32_t>(GetRewardKey(year, month, milestoneValue, ordinal), 0) == 1;
}

int32_t ChallengeCalendar::GetCompletedCount(int32_t year, int32_t month) {
  int32_t n = 0;
  // Reading the raw status is enough, since recomputing neither adds nor removes Completed, and it
  // keeps counting free of writes.
  for (int32_t d = 1, days = CalendarDate::DaysInMonth(year, month); d <= days; ++d)
    if (Stored(year, month, d) == DayEleType::Completed) ++n;
  return n;
}

int32_t ChallengeCalendar::GetCurrentMonthCompletedCount() {
  const CalendarDate t = Today();
  return GetCompletedCount(t.year, t.month);
}

void ChallengeCalendar::SetDaySelectedDataComplete() {
  if (!daySelectedData) return;
  SetCompleted(daySelectedData->year, daySelectedData->month, daySelectedData->day);
}

bool ChallengeCalendar::GetDaySelectedDataIsComplete() {
  return daySelectedData &&
         GetStatus(daySelectedData->year, daySelectedData->month, daySelectedData->day) == DayEleType::Completed;
}

bool ChallengeCalendar::GetCurrentDayIsComplete() {
  const CalendarDate t = Today();
  return GetStatus(t.year, t.month, t.day) == DayEleType::Completed;
}

// ---- configuration ----

DailyModeConfig::DailyModeConfig() {
  dailyModeConfigs.reserve(31);
  for (int32_t d = 1; d <= 31; ++d) dailyModeConfigs.push_back({d, DailyModeConfigType::Normal});
}

DailyModeConfigData DailyModeConfig::GetDailyModeConfigData(int32_t day) const {
  if (day < 1 || size_t(day) > dailyModeConfigs.size()) {
    spdlog::warn("[DailyModeConfig] {}: no entry for day {} (the table holds {}); the day plays Normal", id, day,
                 dailyModeConfigs.size());
    return {day, DailyModeConfigType::Normal};
  }
  // Looks up by position: day 5 reads entry 4, whatever that entry's own day field says.
  return dailyModeConfigs[size_t(day - 1)];
}

void DailyModeConfig::Reflect(engine::TypeBuilder<DailyModeConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("dailyModeConfigs", &DailyModeConfig::dailyModeConfigs);
}

bool CalendarSettings::IsValidDate(const CalendarDate& date) const {
  if (useMinYear && date.year < minYear) return false;
  // With maxYear 0 the limit moves along with the events' clock. Only the year is tested, not
  // month or day.
  if (useMaxYear && date.year > (maxYear == 0 ? ChallengeCalendar::Today().year : maxYear)) return false;
  return true;
}

int32_t CalendarSettings::GetDayOffset(int32_t dayOfWeek) const {
  // With a Monday start, Monday 1 becomes column 0 and Sunday 0 becomes column 6.
  return weekStartDay == WeekStartDay::Monday ? (dayOfWeek + 6) % 7 : dayOfWeek;
}

// The results point into `milestones`, so they are valid only while that list is unchanged.
std::vector<MonthMilestone> ChallengeProgressConfig::GetActualMilestones(int32_t month, int32_t year) const {
  const int32_t days = CalendarDate::DaysInMonth(year, month);
  std::vector<MonthMilestone> out;
  for (const MilestoneData& m : milestones) {
    if (m.type == MilestoneType::FixedValue) {
      // A count the month cannot reach is dropped: a chest at 30 does not appear in February.
      if (m.value <= days) out.push_back({m.value, 1, &m});
    } else if (m.type == MilestoneType::LastDayOfMonth) {
      out.push_back({days, 1, &m});
    }
  }
  // The sort must be stable: list order among equal counts decides the ordinal, and the ordinal is
  // part of the claim key. In April a FixedValue of 30 and a LastDayOfMonth both land on 30 and
  // become chests 1 and 2 in list order.
  std::stable_sort(out.begin(), out.end(), [](const MonthMilestone& a, const MonthMilestone& b) { return a.day < b.day; });
  for (size_t i = 1; i < out.size(); ++i)
    if (out[i].day == out[i - 1].day) out[i].ordinal = out[i - 1].ordinal + 1;
  return out;
}

std::vector<int32_t> ChallengeProgressConfig::GetActualMilestoneValues(int32_t month, int32_t year) const {
  std::vector<int32_t> out;
  for (const MonthMilestone& m : GetActualMilestones(month, year)) out.push_back(m.day);
  return out;
}

const MilestoneData* ChallengeProgressConfig::Find(int32_t milestoneDay, int32_t month, int32_t year, int32_t ordinal) const {
  for (const MonthMilestone& m : GetActualMilestones(month, year))
    if (m.day == milestoneDay && m.ordinal == ordinal) return m.milestone;
  return nullptr;
}

std::vector<RewardData*> ChallengeProgressConfig::GetRewardsForMilestone(int32_t milestoneDay, int32_t month, int32_t year,
                                                                        int32_t ordinal) const {
  std::vector<RewardData*> out;
  if (const MilestoneData* m = Find(milestoneDay, month, year, ordinal))
    for (const auto& r : m->reward)
      if (r) out.push_back(r.Get());
  return out;
}

engine::Sprite* ChallengeProgressConfig::GetSprite(int32_t milestoneDay, int32_t month, int32_t year, int32_t ordinal) const {
  const MilestoneData* m = Find(milestoneDay, month, year, ordinal);
  return m ? m->icon.Get() : nullptr;
}

void ChallengeProgressConfig::Reflect(engine::TypeBuilder<ChallengeProgressConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("milestones", &ChallengeProgressConfig::milestones);
}

// ---- the month grid ----

std::vector<CalendarCell> BuildMonthGrid(int32_t year, int32_t month, const CalendarSettings& settings,
                                         const DailyModeConfig* modes) {
  const CalendarDate first{year, month, 1};
  // At most 6 leading cells and 31 days make 37, so 42 cells fit any month. April 2026 with a
  // Sunday start has lead 3: cells 0 to 2 show March 29 to 31, cell 3 is April 1 and cell 33 is
  // May 1.
  const int32_t lead = settings.GetDayOffset(first.DayOfWeek());
  const int32_t n = CalendarDate::DaysInMonth(year, month);
  const CalendarDate prev = first.AddMonths(-1);
  const CalendarDate next = first.AddMonths(1);
  const int32_t p = CalendarDate::DaysInMonth(prev.year, prev.month);
  const CalendarDate today = ChallengeCalendar::Today();
  std::vector<CalendarCell> cells(42);
  for (int32_t i = 0; i < 42; ++i) {
    CalendarCell& c = cells[size_t(i)];
    if (i < lead) {
      c.data = {p - lead + 1 + i, prev.month, prev.year, DayType::PreviousMonth};
      // Hidden neighbour days keep their cell and date, so the month's days stay under the right
      // weekday. Their status and mode remain at the defaults.
      c.visible = settings.showNeighborDays;
    } else if (i < lead + n) {
      const int32_t d = i + 1 - lead;
      const CalendarDate date{year, month, d};
      c.data = {d, month, year, date < today ? DayType::CurrentMonth_Past
                                             : date == today ? DayType::CurrentMonth_Today : DayType::CurrentMonth_Future};
      c.data.dailyModeType = modes ? modes->GetDailyModeConfigData(d).configType : DailyModeConfigType::Normal;
      c.data.dayEleType = ChallengeCalendar::GetStatus(year, month, d);
      c.visible = true;
    } else {
      c.data = {i + 1 - lead - n, next.month, next.year, DayType::NextMonth};
      c.visible = settings.showNeighborDays;
    }
  }
  return cells;
}

}  // namespace game
