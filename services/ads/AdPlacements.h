#pragma once
// The game's ad placements: what game code shows ads through. Around the cores they add the
// analytics placement of a request, the reports of each paid impression (impression events,
// attribution ad revenue, running totals, milestones), the banner's own reload timer, the
// interstitial's level gate and the rewarded ad's short delay before the reward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/variables/Variables.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/Ad.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "framework/variables/MissionVariable.h"

namespace game {

/// What every placement does with a paid impression after its own reports: grow the revenue
/// total and the impression count, and report the milestone at each tenth impression.
struct AdRevenueBook {
  engine::AssetRef<IntVariable> adImpressionCount;
  engine::AssetRef<FloatVariable> adTotalRevenue;
  engine::AssetRef<TrackingAdjustAnalytics> adImpression10ReachedAnalytics;

  void Add(double revenue);
};

class BannerAd : public BannerAdCore {
 public:
  engine::AssetRef<IntVariable> timeRefresh;
  engine::AssetRef<TrackingAdImpressionAnalytics> trackingAdImpressionAnalytics;
  engine::AssetRef<TrackingAdBannerImpressionRemoteAnalytics> trackingAdBannerImpressionRemoteAnalytics;
  engine::AssetRef<IntVariable> adImpressionCount;
  engine::AssetRef<FloatVariable> adTotalRevenue;
  engine::AssetRef<TrackingAdjustAnalytics> adImpression10ReachedAnalytics;

  /// The mediation refreshes by itself (no own reload timer).
  bool IsAutoRefresh();
  /// "refresh_in_{n}_seconds" for an own timer of n seconds, else "auto_refresh".
  std::string BannerRefreshType();
  EPlacement Placement() const { return placement_; }

  void Initialize() override;
  void CleanUp() override;
  void Show(EPlacement placement);
  void Hide() override;
  void Destroy() override;
  void OnRemoveAd(const bool& value);

  void UpdateRefreshAd();
  void StopRefreshAd();
  bool IsRefreshRunning() const { return routineRefreshAd_.IsRunning(); }

  void OnAdRevenuePaidEvent(const std::string& unitId, const platform::AdInfo& info);
  void OnAdLoadedEvent(const std::string& unitId, const platform::AdInfo& info);
  void OnAdLoadFailedEvent(const std::string& unitId, const platform::AdError& error);

  static void Reflect(engine::TypeBuilder<BannerAd>& t);

 private:
  using BannerAdCore::Show;
  engine::Routine RefreshRoutine();
  EPlacement placement_ = EPlacement::none;
  EAdPlatform adPlatForm_ = EAdPlatform::max;
  bool isCanRefresh_ = false;
  engine::RoutineHandle routineRefreshAd_;
  std::vector<Subscription> unitSubscriptions_;  // the ad unit's events, while initialised
  Subscription removeAdSubscription_;
};

class InterAd : public InterAdCore {
 public:
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<IntVariable> levelShow;
  engine::AssetRef<TrackingAdImpressionAnalytics> trackingAdImpressionAnalytics;
  engine::AssetRef<IntVariable> adImpressionCount;
  engine::AssetRef<FloatVariable> adTotalRevenue;
  engine::AssetRef<TrackingAdjustAnalytics> adImpression10ReachedAnalytics;

  /// A loaded interstitial and the current level at or past the first level that shows them.
  bool IsCanShow() override;
  void Show(EPlacement placement, AdCallback onAdDisplayFailed, AdCallback onAdHidden);
  EAdShowType AdShowType() const { return adShowType_; }

  void Initialize() override;
  void CleanUp() override;
  void OnAdRevenuePaidEvent(const std::string& unitId, const platform::AdInfo& info);
  void OnAdDisplayedEvent(const std::string& unitId, const platform::AdInfo& info);
  void OnAdHiddenEvent(const std::string& unitId, const platform::AdInfo& info);

  static void Reflect(engine::TypeBuilder<InterAd>& t);

 private:
  using InterAdCore::Show;
  EPlacement placement_ = EPlacement::none;
  EAdPlatform adPlatForm_ = EAdPlatform::max;
  EAdShowType adShowType_ = EAdShowType::fail;
  std::vector<Subscription> unitSubscriptions_;  // the ad unit's events, while initialised
};

class RewardAd : public RewardAdCore {
 public:
  /// Seconds of unscaled time between the service's reward report and the caller's reward.
  static constexpr float kRewardDelay = 0.1f;

  engine::AssetRef<TrackingAdImpressionAnalytics> trackingAdImpressionAnalytics;
  engine::AssetRef<IntVariable> adImpressionCount;
  engine::AssetRef<FloatVariable> adTotalRevenue;
  engine::AssetRef<TrackingAdjustAnalytics> rewardAdImpressionAnalytics;
  engine::AssetRef<TrackingAdjustAnalytics> adImpression10ReachedAnalytics;
  /// Counts every rewarded ad watched to its reward (optional).
  engine::AssetRef<MissionVariable> watchAdMission;

  /// Shows a rewarded ad for `placement`. The reward reaches the caller kRewardDelay seconds after
  /// the service reports it (the watch-ad mission counts it then), on unscaled time (so also while
  /// the game is paused); hidden always
  /// comes after it. With an `owner` (the screen that asked), no callback runs once the owner is
  /// destroyed.
  void Show(EPlacement placement, AdCallback onAdDisplayed, AdCallback onAdReceivedReward, AdCallback onAdHidden,
            engine::Object* owner = nullptr);
  void Show(const std::string& placement, AdCallback onAdDisplayed, AdCallback onAdReceivedReward,
            AdCallback onAdHidden, engine::Object* owner = nullptr);
  const std::string& Placement() const { return placement_; }
  EAdShowType AdShowType() const { return adShowType_; }

  void Initialize() override;
  void CleanUp() override;
  void OnAdRevenuePaidEvent(const std::string& unitId, const platform::AdInfo& info);
  void OnAdDisplayedEvent(const std::string& unitId, const platform::AdInfo& info);
  void OnAdHiddenEvent(const std::string& unitId, const platform::AdInfo& info);

  static void Reflect(engine::TypeBuilder<RewardAd>& t);

 private:
  using RewardAdCore::Show;
  std::string placement_;
  EAdPlatform adPlatForm_ = EAdPlatform::max;
  EAdShowType adShowType_ = EAdShowType::fail;
  std::vector<Subscription> unitSubscriptions_;  // the ad unit's events, while initialised
};

}  // namespace game
