// Registers the challenge calendar: its enums, configuration, screens and home button, and its
// popup as a screen the home start opens by name after a daily level.
#include "engine/reflect/Registry.h"
#include "events/calendar/CalendarScreens.h"
#include "events/calendar/ChallengeCalendar.h"
#include "level/config/GamePlayConfigs.h"
#include "level/screens/DriverScreen.h"

namespace game {

// Names each enum, asset and component for the registry, then opens the two ways in from outside:
// the popup by its name and the win of a daily level.
void RegisterCalendarTypes(engine::Registry& r) {
  // Day statuses are saved as the numbers of these enumerators, so renumbering them would change
  // what existing saves mean.
  r.Enum<DayEleType>({{"Inactive", DayEleType::Inactive}, {"Inprogress", DayEleType::Inprogress},
                      {"Completed", DayEleType::Completed}, {"UnComplete", DayEleType::UnComplete}});
  r.Enum<DayType>({{"PreviousMonth", DayType::PreviousMonth}, {"NextMonth", DayType::NextMonth},
                   {"CurrentMonth_Past", DayType::CurrentMonth_Past}, {"CurrentMonth_Today", DayType::CurrentMonth_Today},
                   {"CurrentMonth_Future", DayType::CurrentMonth_Future}});
  r.Enum<DailyModeConfigType>({{"Normal", DailyModeConfigType::Normal}, {"Hard", DailyModeConfigType::Hard}});
  r.Enum<WeekStartDay>({{"Sunday", WeekStartDay::Sunday}, {"Monday", WeekStartDay::Monday}});
  // FixedValue places a chest at the milestone's own value; LastDayOfMonth ignores that value and
  // takes the month's length.
  r.Enum<MilestoneType>({{"FixedValue", MilestoneType::FixedValue}, {"LastDayOfMonth", MilestoneType::LastDayOfMonth}});
  r.Enum<ECalenderCheckPointState>({{"Locked", ECalenderCheckPointState::Locked}, {"Unlocked", ECalenderCheckPointState::Unlocked},
                                    {"Claimed", ECalenderCheckPointState::Claimed}});
  r.Asset<DailyModeConfig>("DailyModeConfig");
  r.Asset<ChallengeProgressConfig>("ChallengeProgressConfig");
  r.Component<WeekDayUI>("WeekDayUI");
  r.Component<DayEleUI>("DayEleUI");
  r.Component<ChestCheckPointAnimation>("ChestCheckPointAnimation");
  r.Component<CalenderCheckPoint>("CalenderCheckPoint");
  r.Component<ChallengeCalenderProgress>("ChallengeCalenderProgress");
  r.Component<ChallengeCalenderPopup>("ChallengeCalenderPopup");
  r.Component<CalenderBtn>("CalenderBtn");
  DriverScreen<ChallengeCalenderPopup>("ChallengeCalenderPopup");
  // Assigning replaces any handler the hook held before. The lambda captures nothing: the day
  // comes from daySelectedData at the moment of the win, so the day has to be selected before its
  // level ends, and without a selection the call stores nothing.
  GamePlayRuntimeData::onDailyLevelWon = [] { ChallengeCalendar::SetDaySelectedDataComplete(); };
}

}  // namespace game
