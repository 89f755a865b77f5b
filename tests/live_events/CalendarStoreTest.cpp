// The calendar's store and month rules on a virtual clock: statuses follow the calendar and are
// stored, milestones of a month (two chests at one count keep their own claim and reward), the
// month grid, the mode table's bound, and the clock guard.
#include <gtest/gtest.h>

#include "support/LogCheck.h"

#include "LiveFixture.h"
#include "events/calendar/ChallengeCalendar.h"

using namespace game;

namespace {

// Checks the calendar's rules against a virtual date that starts at 14 February 2026 and moves
// only through AddDays and SetNow. GetStatus works a day's status out and may also write it, so
// the tests call it first and then look at the raw store with Stored. The order of reads and date
// changes is therefore part of each scenario. The milestone and mode tests write a config asset
// before they load it, while the grid tests call BuildMonthGrid directly and find days by cell
// index.
class CalendarStoreTest : public livetest::LiveTest {
 protected:
  // Reads the day's key without going through GetStatus, which could store a status itself. The
  // default of -1 tells an absent key from a stored one.
  int Stored(int y, int m, int d) { return Data::Get<int32_t>(ChallengeCalendar::GetDayKey(y, m, d), -1); }
};

TEST_F(CalendarStoreTest, DayStatusFollowsTheCalendarAndIsStoredWhenRead) {
  EXPECT_EQ(ChallengeCalendar::GetDayKey(2026, 3, 7), UserData::Id() + "_cal_status_2026_3_7");
  struct Case {
    int day;
    DayEleType status;
  };
  // Today is 14 February 2026.
  for (const Case& c : {Case{20, DayEleType::Inactive}, Case{14, DayEleType::Inprogress}, Case{3, DayEleType::UnComplete}}) {
    // This read has to come before the look at the store: it is what writes UnComplete for day 3
    // and leaves day 20 without a key.
    EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, c.day), c.status) << "day " << c.day;
    // Inactive is what an absent key reads as; the other statuses are stored when first read.
    EXPECT_EQ(Stored(2026, 2, c.day), c.status == DayEleType::Inactive ? -1 : int(c.status)) << "day " << c.day;
  }
  // Completed while the 14th is still today; the next line makes it a past day, which would
  // otherwise turn UnComplete.
  ChallengeCalendar::SetCompleted(2026, 2, 14);
  AddDays(1);
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, 14), DayEleType::Completed) << "Completed stays";
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, 20), DayEleType::Inactive);
  // 15 + 5 makes it 20 February, so the day that read Inactive twice is now today. Those early
  // reads must not have fixed its status.
  AddDays(5);
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, 20), DayEleType::Inprogress);
  EXPECT_EQ(Stored(2026, 2, 20), int(DayEleType::Inprogress));
  // On the 21st the stored Inprogress gives way to UnComplete. Unlike Completed, it is not final
  // and is worked out again on a later read.
  AddDays(1);
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, 20), DayEleType::UnComplete);
  // Day 14 is the one counted. Days 3 and 20 also have stored statuses by now, but both are
  // UnComplete.
  EXPECT_EQ(ChallengeCalendar::GetCompletedCount(2026, 2), 1) << "only stored Completed days count";
}

TEST_F(CalendarStoreTest, AClockSetBackNeverMakesAPastDayTodayAgain) {
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, 13), DayEleType::UnComplete);
  // The clock now reads the 13th, yet Today() stays at the 14th. If it followed the clock back,
  // day 13 would match today and become Inprogress.
  SetNow(2026, 2, 13, 9);  // the device's clock is moved back a day
  EXPECT_EQ(ChallengeCalendar::Today(), (CalendarDate{2026, 2, 14}));
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 2, 13), DayEleType::UnComplete) << "yesterday does not play free again";
}

TEST_F(CalendarStoreTest, SelectedDayIsMarkedOnlyOnceADayWasPlayed) {
  // The selection is static and outlives a test, so it is cleared here and again at the end to
  // keep one test's day out of another.
  ChallengeCalendar::daySelectedData.reset();
  // With no day selected the call must be harmless and store nothing, so the month's count stays
  // 0.
  ChallengeCalendar::SetDaySelectedDataComplete();
  EXPECT_EQ(ChallengeCalendar::GetCompletedCount(2026, 2), 0);
  DayData d;
  d.day = 9;
  d.month = 2;
  d.year = 2026;
  ChallengeCalendar::SetSelectedDayData(d);
  ChallengeCalendar::SetDaySelectedDataComplete();
  EXPECT_TRUE(ChallengeCalendar::GetDaySelectedDataIsComplete());
  // The selected day is the 9th and today is the 14th: the two queries look at different days, and
  // completing an old day leaves today open.
  EXPECT_FALSE(ChallengeCalendar::GetCurrentDayIsComplete());
  ChallengeCalendar::daySelectedData.reset();
}

TEST_F(CalendarStoreTest, MilestonesOfAMonthAndTwoChestsAtOneCount) {
  const std::string a = Coin(10), b = Coin(20), c = Coin(30), d = Coin(40);
  // Four different coin counts, so that a reward found later shows which milestone it came from.
  // The last entry has no value of its own; it takes the length of the month asked for.
  WriteAsset("lv/progress", {{"type", "ChallengeProgressConfig"}, {"milestones", {
      {{"type", "FixedValue"}, {"value", 7}, {"reward", {a}}},
      {{"type", "FixedValue"}, {"value", 15}, {"reward", {b}}},
      {{"type", "FixedValue"}, {"value", 31}, {"reward", {c}}},
      {{"type", "LastDayOfMonth"}, {"reward", {d}}}}}});
  auto* config = Load<ChallengeProgressConfig>("lv/progress");
  ASSERT_NE(config, nullptr);
  // February 2027 has 28 days: the fixed 31 is left out and the last-day milestone becomes 28,
  // which gives 7, 15, 28. In March both the fixed 31 and the last day give 31, so the value is
  // listed twice.
  EXPECT_EQ(config->GetActualMilestoneValues(2, 2027), (std::vector<int32_t>{7, 15, 28})) << "31 does not fit February";
  EXPECT_EQ(config->GetActualMilestoneValues(3, 2026), (std::vector<int32_t>{7, 15, 31, 31}));
  // Looked up in the month asked for, whatever today's month (February 2026) is.
  auto first = config->GetRewardsForMilestone(31, 3, 2026, 1);
  // The last argument picks among milestones of equal value, counted from 1 in the config's order:
  // 1 is the fixed 31 with 30 coins, 2 is the last day with 40.
  auto second = config->GetRewardsForMilestone(31, 3, 2026, 2);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0]->Count(), 30);
  EXPECT_EQ(second[0]->Count(), 40) << "the second chest at 31 pays its own reward";
  // In March the last-day milestone is 31, so nothing stands at 28 and the list comes back empty.
  EXPECT_TRUE(config->GetRewardsForMilestone(28, 3, 2026).empty());
  EXPECT_EQ(ChallengeCalendar::GetRewardKey(2026, 3, 31, 1), UserData::Id() + "_cal_rew_2026_3_31");
  // The first chest's key carries no number and the second adds "_2". Without it both chests would
  // share one claim.
  EXPECT_EQ(ChallengeCalendar::GetRewardKey(2026, 3, 31, 2), UserData::Id() + "_cal_rew_2026_3_31_2");
  ChallengeCalendar::ClaimReward(2026, 3, 31, 1);
  EXPECT_TRUE(ChallengeCalendar::IsRewardClaimed(2026, 3, 31, 1));
  EXPECT_FALSE(ChallengeCalendar::IsRewardClaimed(2026, 3, 31, 2)) << "two chests, two claims";
}

TEST_F(CalendarStoreTest, MonthGrids) {
  struct Case {
    const char* name;
    int year, month;
    WeekStartDay start;
    bool neighbours;
    int firstDayCell;      // the cell of day 1
    int leadFirstDay;      // the day shown in cell 0 when it is the month before (0: none)
    int trailFirstDay;     // the day shown right after the month's last day
  };
  // 1 February 2026 is a Sunday: it takes cell 0 in a week from Sunday and cell 6 in a week from
  // Monday, where cell 0 goes back six days to 26 January. 1 May 2026 is a Friday, so it takes
  // cell 5 and cell 0 is 26 April.
  const Case cases[] = {
      {"February 2026 from Sunday", 2026, 2, WeekStartDay::Sunday, true, 0, 0, 1},
      {"February 2026 from Monday", 2026, 2, WeekStartDay::Monday, true, 6, 26, 1},
      {"March 2026 from Sunday", 2026, 3, WeekStartDay::Sunday, true, 0, 0, 1},
      {"May 2026 from Sunday, no neighbours", 2026, 5, WeekStartDay::Sunday, false, 5, 26, 1},
  };
  for (const Case& c : cases) {
    CalendarSettings s;
    s.weekStartDay = c.start;
    s.showNeighborDays = c.neighbours;
    const auto grid = BuildMonthGrid(c.year, c.month, s, nullptr);
    // Six weeks of seven days, whatever the month. This stops the test on a wrong size, because
    // the lines below index the grid directly.
    ASSERT_EQ(grid.size(), 42u) << c.name;
    const int days = CalendarDate::DaysInMonth(c.year, c.month);
    EXPECT_EQ(grid[size_t(c.firstDayCell)].data.day, 1) << c.name;
    EXPECT_EQ(grid[size_t(c.firstDayCell)].data.month, c.month) << c.name;
    EXPECT_EQ(grid[size_t(c.firstDayCell + days - 1)].data.day, days) << c.name;
    // When day 1 sits in cell 0 there are no leading days to check.
    if (c.firstDayCell > 0) {
      EXPECT_EQ(grid[0].data.type, DayType::PreviousMonth) << c.name;
      EXPECT_EQ(grid[0].data.day, c.leadFirstDay) << c.name;
      // Neighbour days that are not shown are still in the grid, only marked invisible, so a day's
      // cell index does not depend on the setting.
      EXPECT_EQ(grid[0].visible, c.neighbours) << c.name;
    }
    // This stays inside the 42 cells in each case: the furthest is May with 5 + 31 = 36.
    const CalendarCell& after = grid[size_t(c.firstDayCell + days)];
    EXPECT_EQ(after.data.type, DayType::NextMonth) << c.name;
    EXPECT_EQ(after.data.day, c.trailFirstDay) << c.name;
    EXPECT_EQ(after.visible, c.neighbours) << c.name;
    EXPECT_EQ(after.data.dayEleType, DayEleType::Inactive) << c.name;
  }
  // February 2026 from Sunday: cells 28 to 41 are 1 to 14 March.
  const auto feb = BuildMonthGrid(2026, 2, CalendarSettings{}, nullptr);
  EXPECT_EQ(feb[41].data.day, 14);
  EXPECT_EQ(feb[41].data.month, 3);
  // With day 1 in cell 0, a day's cell is its number less one, so the 14th is cell 13.
  EXPECT_EQ(feb[13].data.type, DayType::CurrentMonth_Today) << "today is the 14th";
  EXPECT_EQ(feb[12].data.type, DayType::CurrentMonth_Past);
  EXPECT_EQ(feb[12].data.dayEleType, DayEleType::UnComplete);
  EXPECT_EQ(feb[14].data.type, DayType::CurrentMonth_Future);
}

TEST_F(CalendarStoreTest, AShortModeTablePlaysTheMissingDaysNormal) {
  WriteAsset("lv/modes", {{"type", "DailyModeConfig"}, {"dailyModeConfigs", {{{"day", 1}, {"configType", "Hard"}}}}});
  auto* modes = Load<DailyModeConfig>("lv/modes");
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->GetDailyModeConfigData(1).configType, DailyModeConfigType::Hard);
  // Days count from 1. Day 30 lies past the single row and day 0 before it; both give Normal
  // instead of reading outside the table.
  EXPECT_EQ(modes->GetDailyModeConfigData(30).configType, DailyModeConfigType::Normal);
  EXPECT_EQ(modes->GetDailyModeConfigData(0).configType, DailyModeConfigType::Normal);
  const auto grid = BuildMonthGrid(2026, 2, CalendarSettings{}, modes);
  // The grid takes its modes from the same table: cell 0 is day 1 with its Hard row, cell 20 is
  // day 21 without one.
  EXPECT_EQ(grid[0].data.dailyModeType, DailyModeConfigType::Hard);
  EXPECT_EQ(grid[20].data.dailyModeType, DailyModeConfigType::Normal);
  EXPECT_EQ(DailyModeConfig().dailyModeConfigs.size(), 31u) << "a new table holds every day";
}

TEST_F(CalendarStoreTest, ArrowsStopAtTheYearBounds) {
  // December is the last month of the current year, so one step forward crosses the upper bound.
  SetNow(2026, 12, 20);
  CalendarSettings s;  // from 2026 to the current year
  EXPECT_FALSE(s.IsValidDate((CalendarDate{2026, 1, 1}).AddMonths(-1))) << "no month before January 2026";
  EXPECT_TRUE(s.IsValidDate((CalendarDate{2026, 1, 1}).AddMonths(1)));
  EXPECT_FALSE(s.IsValidDate((CalendarDate{2026, 12, 1}).AddMonths(1))) << "no month after December of this year";
  // AddMonths carries over the year both ways, so the refusals above come from IsValidDate and not
  // from a date that failed to move.
  EXPECT_EQ((CalendarDate{2026, 12, 1}).AddMonths(1), (CalendarDate{2027, 1, 1}));
  EXPECT_EQ((CalendarDate{2026, 1, 1}).AddMonths(-1), (CalendarDate{2025, 12, 1}));
}

}  // namespace
