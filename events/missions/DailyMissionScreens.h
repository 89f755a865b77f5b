#pragma once
// The daily missions on the home screen: the manager that initialises the daily pool and offers the
// handlers of the missions' go-to links, the feature button (locked below its level, a countdown to
// local midnight, a dot while something can be claimed), the daily mission popup (the mission list
// for the daily pool, with feature analytics) and the weekly points track drawn as a bar with chest
// markers at their thresholds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "events/missions/DailyMission.h"
#include "events/missions/MissionScreens.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/features/FeatureUpdate.h"

namespace game {

class DailyMissionPopup : public MissionPopup {
 public:
  EFeatureName featureName = EFeatureName::daily_mission;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<TrackingFeatureFirstShowAnalytics> trackingFeatureFirstShowAnalytics;
  engine::AssetRef<BoolVariable> isFirstShowFeature;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<TrackingFeatureCloseAnalytics> trackingFeatureCloseAnalytics;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;

  void Initialize() override;
  /// The close button.
  void Hide() { CloseFeature(EFeatureCloseType::none); }
  void CloseFeature(EFeatureCloseType closeType);
  void OnItemClaim(MissionData* mission) override;
  DailyMissionSource* DailySource() const { return dailyMissionSource_.Get(); }

  static void Reflect(engine::TypeBuilder<DailyMissionPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  engine::Ref<DailyMissionSource> dailyMissionSource_;
};

class DailyMissionElementUI : public MissionElementUI {
 public:
  void Claim() override;
  static void Reflect(engine::TypeBuilder<DailyMissionElementUI>& t);
};

/// One chest marker of the weekly bar.
class DailyMissionWeeklyElementUI : public SceneEntity {
 public:
  engine::ObjectRef<ButtonActiveUI> GroupGiftActiveUI;
  engine::ObjectRef<engine::GameObject> effect;
  engine::ObjectRef<ButtonActiveUI> claimActiveUI;
  engine::ObjectRef<ButtonActiveUI> collectActiveUI;
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<engine::Image> iconDeactiveUI;
  engine::ObjectRef<engine::Text> txtCount;
  std::string stringTextCountFormat = "{0}";
  engine::ObjectRef<ChestRewardUI> chestRewardUI;

  /// Told after a claim, with the chest (the bar grants it).
  CallbackList<void(DailyMissionWeeklyItemData*)> OnClaimedEvent;

  void Setup(DailyMissionWeeklyItemData* data, IntVariable* pointCurrent);
  void DefaultUI();
  void RefreshUI();
  /// The marker's claim button: only an unclaimed chest whose threshold is reached.
  void Claim();
  DailyMissionWeeklyItemData* Data() const { return data_.Get(); }

  static void Reflect(engine::TypeBuilder<DailyMissionWeeklyElementUI>& t);

 private:
  int32_t Points() const;
  engine::Ref<DailyMissionWeeklyItemData> data_;
  engine::Ref<IntVariable> pointCurrent_;
};

class DailyMissionWeeklyUI : public SceneEntity {
 public:
  engine::AssetRef<DailyMissionWeeklyData> weeklyData;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::Image> processValue;
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<DailyMissionWeeklyElementUI> markerTemplate;
  engine::AssetRef<RewardManager> rewardManager;
  EPlacement placement = EPlacement::weekly_daily_mission_popup;

  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;

  void DefaultUI();
  void RefreshUI();
  void PositionElement(DailyMissionWeeklyElementUI* element, int32_t point);
  void OnClaimItem(DailyMissionWeeklyItemData* chest);
  const std::vector<engine::Ref<DailyMissionWeeklyElementUI>>& Items() const { return items_; }

  static void Reflect(engine::TypeBuilder<DailyMissionWeeklyUI>& t);

 private:
  engine::Routine RepositionNextFrame();
  std::vector<engine::Ref<DailyMissionWeeklyElementUI>> items_;
  std::vector<Subscription> itemSubscriptions_;
  Subscription pointSubscription_;
  int32_t builtGeneration_ = -1;
  bool built_ = false;
};

class MissionManager : public FeatureUpdate {
 public:
  EPopupManagerType popupType = EPopupManagerType::Menu;
  engine::AssetRef<DailyMissionSource> missionData;
  engine::AssetRef<GameEvent> onStartEvent;
  engine::AssetRef<GameEvent> onOpenBuildEvent;
  engine::AssetRef<GameEvent> onOpenRankEvent;
  engine::AssetRef<GameEvent> onOpenJigsawEvent;
  engine::AssetRef<IntGameEvent> onViewChangeEvent;
  /// The home tab the skin link switches to.
  int32_t skinTabIndex = 4;
  /// The home tab the rank link switches to.
  int32_t rankTabIndex = 4;
  /// The home tab the jigsaw link switches to.
  int32_t jigsawTabIndex = 3;

  void Awake() override;
  void Initialize() override;
  void CleanUp() override;
  void Check() override {}

  void GotoPlayLevel();
  void GoToBuild();
  void GoToSkin();
  void GoToRank();
  void GoToJigsaw();

  static void Reflect(engine::TypeBuilder<MissionManager>& t);

 private:
  void ClosePopup();
  engine::Ref<PopupManagerBase> popupManager_;
  bool poolInitialized_ = false;
};

class DailyMissionButton : public ButtonFeatureUI {
 public:
  engine::ObjectRef<ButtonActiveUI> unlockUI;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::GameObject> noti;
  engine::AssetRef<DailyMissionSource> source;
  engine::ObjectRef<engine::Text> txtUnlock;
  std::string stringFormatTextUnlock = "Level {0}";
  engine::AssetRef<StringGameEvent> sendMessageEvent;
  std::string stringFormatTextNoti = "Unlock at level {0}";

  virtual int32_t TimeRemained() const;
  void UpdateNoti();
  void ShowMessage();
  void OnClick() override;
  void DoEnable() override;

  static void Reflect(engine::TypeBuilder<DailyMissionButton>& t);

 private:
  engine::Routine Open(PopupManagerBase* manager);
  Subscription closedSubscription_;
};

}  // namespace game
