// Registers the mission pools, the daily missions with their weekly track, and their screens.
#include "engine/reflect/Registry.h"
#include "events/missions/DailyMission.h"
#include "events/missions/DailyMissionScreens.h"
#include "events/missions/MissionData.h"
#include "events/missions/MissionScreens.h"

namespace game {

void RegisterMissionTypes(engine::Registry& r) {
  // Pairs each difficulty with its text name. A value added to EMissionType has no name here until
  // its pair is added.
  r.Enum<EMissionType>({{"easy", EMissionType::easy}, {"normal", EMissionType::normal}, {"hard", EMissionType::hard}});
  // Data types go in through Asset, each under its own class name; MissionData and MissionSource
  // are EntityAssets.
  r.Asset<MissionData>("MissionData");
  r.Asset<MissionSource>("MissionSource");
  r.Asset<DailyMissionWeeklyItemData>("DailyMissionWeeklyItemData");
  r.Asset<DailyMissionWeeklyData>("DailyMissionWeeklyData");
  r.Asset<DailyMissionSource>("DailyMissionSource");
  // From here on the types are components: MissionElementUI is a SceneEntity and MissionPopup a
  // PopupUI.
  r.Component<MissionElementUI>("MissionElementUI");
  r.Component<MissionPopup>("MissionPopup");
  r.Component<DailyMissionElementUI>("DailyMissionElementUI");
  r.Component<DailyMissionPopup>("DailyMissionPopup");
  r.Component<DailyMissionWeeklyElementUI>("DailyMissionWeeklyElementUI");
  r.Component<DailyMissionWeeklyUI>("DailyMissionWeeklyUI");
  r.Component<MissionManager>("MissionManager");
  r.Component<DailyMissionButton>("DailyMissionButton");
}

}  // namespace game
