#pragma once
// The typed analytics assets: one per kind of report. Each turns its arguments into a record with
// fixed parameter names (per-asset fields, defaults below) and raises it toward the sink. Texts may
// be nothing (std::nullopt); they are then sent as a parameter without value.
#include <cstdint>
#include <optional>
#include <string>

#include "services/analytics/TrackingData.h"
#include "services/analytics/TrackingEnum.h"
#include "services/analytics/TrackingSources.h"

namespace game {

using TrackText = std::optional<std::string>;

/// A vocabulary member as a report text.
template <class E>
TrackText TrackName(E value) {
  return std::string(ToName(value));
}

class TrackingResourceEarnAnalytics : public TrackingAnalytics {
 public:
  std::string resourceTypeParameterName = "resource_type";
  std::string resourceNameParameterName = "resource_name";
  std::string resourceAmountParameterName = "resource_amount";
  std::string reasonParameterName = "reason";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount, TrackText reason,
                  TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingResourceEarnAnalytics>& t);
};

class TrackingResourceSpendAnalytics : public TrackingAnalytics {
 public:
  std::string resourceTypeParameterName = "resource_type";
  std::string resourceNameParameterName = "resource_name";
  std::string resourceAmountParameterName = "resource_amount";
  std::string reasonParameterName = "reason";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount, TrackText reason,
                  TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingResourceSpendAnalytics>& t);
};

class TrackingFeatureOpenAnalytics : public TrackingAnalytics {
 public:
  std::string featureNameParameterName = "feature_name";
  std::string placementParameterName = "placement";
  std::string indexParameterName = "open_index";
  void TrackEvent(TrackText featureName, TrackText placement, double index);
  static void Reflect(engine::TypeBuilder<TrackingFeatureOpenAnalytics>& t);
};

class TrackingFeatureCloseAnalytics : public TrackingAnalytics {
 public:
  std::string featureNameParameterName = "feature_name";
  std::string indexParameterName = "open_index";
  std::string typeParameterName = "close_type";
  std::string durationParameterName = "feature_duration";
  void TrackEvent(TrackText featureName, double index, TrackText type, double duration);
  static void Reflect(engine::TypeBuilder<TrackingFeatureCloseAnalytics>& t);
};

class TrackingFeatureFirstShowAnalytics : public TrackingAnalytics {
 public:
  std::string featureNameParameterName = "feature_name";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText featureName, TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingFeatureFirstShowAnalytics>& t);
};

class TrackingIapShowAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  std::string showTypeParameterName = "show_type";
  std::string packNameParameterName = "pack_name";
  void TrackEvent(TrackText placement, TrackText showType, TrackText packName);
  static void Reflect(engine::TypeBuilder<TrackingIapShowAnalytics>& t);
};

class TrackingIapClickAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  std::string showTypeParameterName = "show_type";
  std::string packNameParameterName = "pack_name";
  void TrackEvent(TrackText placement, TrackText showType, TrackText packName);
  static void Reflect(engine::TypeBuilder<TrackingIapClickAnalytics>& t);
};

class TrackingIapPurchaseAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  std::string showTypeParameterName = "show_type";
  std::string packNameParameterName = "pack_name";
  std::string priceParameterName = "price";
  std::string currencyParameterName = "currency";
  void TrackEvent(TrackText placement, TrackText showType, TrackText packName, double price, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingIapPurchaseAnalytics>& t);
};

class TrackingAdImpressionAnalytics : public TrackingAnalytics {
 public:
  std::string adFormatParameterName = "ad_format";
  std::string adPlatformParameterName = "ad_platform";
  std::string adNetworkParameterName = "ad_network";
  std::string placementParameterName = "placement";
  std::string isShowParameterName = "is_show";
  std::string valueParameterName = "value";
  std::string currencyParameterName = "currency";
  void TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText placement, int32_t isShow,
                  double value, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingAdImpressionAnalytics>& t);
};

class TrackingAdBannerImpressionRemoteAnalytics : public TrackingAnalytics {
 public:
  std::string adFormatParameterName = "ad_format";
  std::string adPlatformParameterName = "ad_platform";
  std::string adNetworkParameterName = "ad_network";
  std::string placementParameterName = "placement";
  std::string isShowParameterName = "is_show";
  std::string valueParameterName = "value";
  std::string currencyParameterName = "currency";
  std::string refreshTypeParameterName = "refresh_type";
  void TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText placement, int32_t isShow,
                  double value, TrackText refreshType, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingAdBannerImpressionRemoteAnalytics>& t);
};

class TrackingAdCompleteAnalytics : public TrackingAnalytics {
 public:
  std::string adFormatParameterName = "ad_format";
  std::string adPlatformParameterName = "ad_platform";
  std::string adNetworkParameterName = "ad_network";
  std::string endTypeParameterName = "end_type";
  std::string adDurationParameterName = "ad_duration";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText endType, int32_t adDuration,
                  TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingAdCompleteAnalytics>& t);
};

class TrackingAdRequestAnalytics : public TrackingAnalytics {
 public:
  std::string adFormatParameterName = "ad_format";
  std::string adPlatformParameterName = "ad_platform";  // declared, not sent
  std::string adNetworkParameterName = "ad_network";    // declared, not sent
  std::string placementParameterName = "placement";
  std::string isLoadParameterName = "is_load";
  std::string loadTimeParameterName = "load_time";
  void TrackEvent(TrackText adFormat, TrackText placement, int32_t isLoad, int32_t loadTime);
  static void Reflect(engine::TypeBuilder<TrackingAdRequestAnalytics>& t);
};

class TrackingAdjustAnalytics : public TrackingAnalytics {
 public:
  std::string totalRevenueParameterName = "total_revenue";
  std::string currencyParameterName = "currency";
  void TrackEvent(double totalRevenue, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingAdjustAnalytics>& t);
};

class TrackingLoadingStartAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingLoadingStartAnalytics>& t);
};

class TrackingLoadingFinishAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  std::string statusParameterName = "is_load";
  std::string loadTimeParameterName = "load_time";
  void TrackEvent(TrackText placement, int32_t isLoad, int32_t loadTime);
  static void Reflect(engine::TypeBuilder<TrackingLoadingFinishAnalytics>& t);
};

/// loop_by of a level report: the level id when it is smaller than the level number, else 0.
inline int32_t LoopBy(int32_t level, int32_t loop) { return loop < level ? loop : 0; }

class TrackingLevelStartAnalytics : public TrackingAnalytics {
 public:
  std::string levelParameterName = "level";
  std::string loopByParameterName = "loop_by";
  std::string playTypeParameterName = "play_type";
  std::string playIndexParameterName = "play_index";
  std::string loseIndexParameterName = "lose_index";
  std::string totalDurationStartParameterName = "total_duration_start";
  std::string maxItemParameterName = "max_item";
  std::string totalItemParameterName = "total_item";
  std::string modeStartParameterName = "mode";
  /// Key of the game-mode holder (an ITrackingModeSource).
  std::string gameModeSetup;
  engine::AssetRef<StringVariable> playType;
  engine::AssetRef<StringVariable> currentMode;

  /// Level and loop from the current mode, play type and mode from the variables.
  void TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart, int32_t maxItem, int32_t totalItem);
  void TrackEvent(int32_t level, int32_t loopBy, TrackText playType, int32_t playIndex, int32_t loseIndex,
                  int32_t totalDurationStart, TrackText modeStart, int32_t maxItem, int32_t totalItem);
  static void Reflect(engine::TypeBuilder<TrackingLevelStartAnalytics>& t);
};

class TrackingLevelEndAnalytics : public TrackingAnalytics {
 public:
  std::string levelParameterName = "level";
  std::string loopByParameterName = "loop_by";
  std::string modeParameterName = "mode";
  std::string playTypeParameterName = "play_type";
  std::string playIndexParameterName = "play_index";
  std::string loseIndexParameterName = "lose_index";
  std::string playDurationParameterName = "play_duration";
  std::string resultParameterName = "result";
  std::string loseByParameterName = "lose_by";
  std::string maxItemParameterName = "max_item";
  std::string totalItemParameterName = "total_item";
  std::string clearedItemParameterName = "cleared_item";
  std::string totalDurationStartParameterName = "total_duration_start";
  std::string totalDurationEndParameterName = "total_duration_end";
  std::string remainDurationParameterName = "remain_duration";
  std::string matchTotalParameterName = "match_total";
  std::string comboCountParameterName = "combo_count";
  /// Key of the game-mode holder (an ITrackingModeSource).
  std::string gameModeSetup;
  engine::AssetRef<StringVariable> currentMode;
  engine::AssetRef<StringVariable> playType;

  void TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart, int32_t totalDurationEnd,
                  float playDuration, float remainDuration, int32_t maxItems, int32_t totalItems, int32_t clearedItems,
                  TrackText result, TrackText loseBy, int32_t matchTotal, int32_t comboCount);
  void TrackEvent(int32_t level, int32_t loopBy, TrackText mode, TrackText playType, int32_t playIndex,
                  int32_t loseIndex, int32_t totalDurationStart, int32_t totalDurationEnd, float playDuration,
                  float remainDuration, int32_t maxItem, int32_t totalItems, int32_t clearedItems, TrackText result,
                  TrackText loseBy, int32_t matchTotal, int32_t comboCount);
  static void Reflect(engine::TypeBuilder<TrackingLevelEndAnalytics>& t);
};

/// The current mode's level number and level id through the mode holder at `key`; 1 and 1 (the
/// stored defaults of a mode) while no holder is found.
std::pair<int32_t, int32_t> CurrentModeLevel(const std::string& key);

}  // namespace game
