#include "services/analytics/TrackingAnalyticsAssets.h"

#include "engine/assets/AssetDatabase.h"

namespace game {
namespace {

template <class... P>
TrackingData Record(const std::string& eventName, P&&... parameters) {
  TrackingData d;
  d.eventName = eventName;
  d.parameters.reserve(sizeof...(P));
  (d.parameters.push_back(std::forward<P>(parameters)), ...);
  return d;
}

TrackText TextOf(const engine::AssetRef<StringVariable>& v) {
  if (!v) return std::nullopt;
  return v->GetValue();
}

}  // namespace

std::pair<int32_t, int32_t> CurrentModeLevel(const std::string& key) {
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  auto* source = db && !key.empty() ? dynamic_cast<ITrackingModeSource*>(db->Find(key)) : nullptr;
  if (!source && db && !key.empty()) source = dynamic_cast<ITrackingModeSource*>(db->Load(key));
  if (!source) {
    static bool warned = false;
    if (!warned) spdlog::warn("[TrackingLevelAnalytics] no game mode at '{}'; level 1 is reported", key);
    warned = true;
    return {1, 1};
  }
  return {source->LevelShowedCurrent(), source->LevelLoopByCurrent()};
}

void TrackingResourceEarnAnalytics::TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount,
                                               TrackText reason, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(resourceTypeParameterName, std::move(resourceType)),
                                       TrackingParameter(resourceNameParameterName, std::move(resourceName)),
                                       TrackingParameter(resourceAmountParameterName, int64_t{resourceAmount}),
                                       TrackingParameter(reasonParameterName, std::move(reason)),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

void TrackingResourceSpendAnalytics::TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount,
                                                TrackText reason, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(resourceTypeParameterName, std::move(resourceType)),
                                       TrackingParameter(resourceNameParameterName, std::move(resourceName)),
                                       TrackingParameter(resourceAmountParameterName, int64_t{resourceAmount}),
                                       TrackingParameter(reasonParameterName, std::move(reason)),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

void TrackingFeatureOpenAnalytics::TrackEvent(TrackText featureName, TrackText placement, double index) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(featureNameParameterName, std::move(featureName)),
                                       TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(indexParameterName, index)));
}

void TrackingFeatureCloseAnalytics::TrackEvent(TrackText featureName, double index, TrackText type, double duration) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(featureNameParameterName, std::move(featureName)),
                                       TrackingParameter(indexParameterName, index),
                                       TrackingParameter(typeParameterName, std::move(type)),
                                       TrackingParameter(durationParameterName, duration)));
}

void TrackingFeatureFirstShowAnalytics::TrackEvent(TrackText featureName, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(featureNameParameterName, std::move(featureName)),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

void TrackingIapShowAnalytics::TrackEvent(TrackText placement, TrackText showType, TrackText packName) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(showTypeParameterName, std::move(showType)),
                                       TrackingParameter(packNameParameterName, std::move(packName))));
}

void TrackingIapClickAnalytics::TrackEvent(TrackText placement, TrackText showType, TrackText packName) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(showTypeParameterName, std::move(showType)),
                                       TrackingParameter(packNameParameterName, std::move(packName))));
}

void TrackingIapPurchaseAnalytics::TrackEvent(TrackText placement, TrackText showType, TrackText packName, double price,
                                              TrackText currency) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(showTypeParameterName, std::move(showType)),
                                       TrackingParameter(packNameParameterName, std::move(packName)),
                                       TrackingParameter(priceParameterName, price),
                                       TrackingParameter(currencyParameterName, std::move(currency))));
}

void TrackingAdImpressionAnalytics::TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork,
                                               TrackText placement, int32_t isShow, double value, TrackText currency) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                                       TrackingParameter(adPlatformParameterName, std::move(adPlatform)),
                                       TrackingParameter(adNetworkParameterName, std::move(adNetwork)),
                                       TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(isShowParameterName, int64_t{isShow}),
                                       TrackingParameter(valueParameterName, value),
                                       TrackingParameter(currencyParameterName, std::move(currency))));
}

void TrackingAdBannerImpressionRemoteAnalytics::TrackEvent(TrackText adFormat, TrackText adPlatform,
                                                           TrackText adNetwork, TrackText placement, int32_t isShow,
                                                           double value, TrackText refreshType, TrackText currency) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                                       TrackingParameter(adPlatformParameterName, std::move(adPlatform)),
                                       TrackingParameter(adNetworkParameterName, std::move(adNetwork)),
                                       TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(isShowParameterName, int64_t{isShow}),
                                       TrackingParameter(valueParameterName, value),
                                       TrackingParameter(refreshTypeParameterName, std::move(refreshType)),
                                       TrackingParameter(currencyParameterName, std::move(currency))));
}

void TrackingAdCompleteAnalytics::TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork,
                                             TrackText endType, int32_t adDuration, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                                       TrackingParameter(adPlatformParameterName, std::move(adPlatform)),
                                       TrackingParameter(adNetworkParameterName, std::move(adNetwork)),
                                       TrackingParameter(endTypeParameterName, std::move(endType)),
                                       TrackingParameter(adDurationParameterName, int64_t{adDuration}),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

void TrackingAdRequestAnalytics::TrackEvent(TrackText adFormat, TrackText placement, int32_t isLoad, int32_t loadTime) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                                       TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(isLoadParameterName, int64_t{isLoad}),
                                       TrackingParameter(loadTimeParameterName, int64_t{loadTime})));
}

void TrackingAdjustAnalytics::TrackEvent(double totalRevenue, TrackText currency) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(totalRevenueParameterName, totalRevenue),
                                       TrackingParameter(currencyParameterName, std::move(currency))));
}

void TrackingLoadingStartAnalytics::TrackEvent(TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement))));
}

void TrackingLoadingFinishAnalytics::TrackEvent(TrackText placement, int32_t isLoad, int32_t loadTime) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(statusParameterName, int64_t{isLoad}),
                                       TrackingParameter(loadTimeParameterName, int64_t{loadTime})));
}

void TrackingLevelStartAnalytics::TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart,
                                             int32_t maxItem, int32_t totalItem) {
  auto [level, loop] = CurrentModeLevel(gameModeSetup);
  TrackEvent(level, LoopBy(level, loop), TextOf(playType), playIndex, loseIndex, totalDurationStart,
             TextOf(currentMode), maxItem, totalItem);
}

void TrackingLevelStartAnalytics::TrackEvent(int32_t level, int32_t loopBy, TrackText playTypeText, int32_t playIndex,
                                             int32_t loseIndex, int32_t totalDurationStart, TrackText modeStart,
                                             int32_t maxItem, int32_t totalItem) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(levelParameterName, int64_t{level}),
                                       TrackingParameter(loopByParameterName, int64_t{loopBy}),
                                       TrackingParameter(playTypeParameterName, std::move(playTypeText)),
                                       TrackingParameter(playIndexParameterName, int64_t{playIndex}),
                                       TrackingParameter(loseIndexParameterName, int64_t{loseIndex}),
                                       TrackingParameter(totalDurationStartParameterName, int64_t{totalDurationStart}),
                                       TrackingParameter(modeStartParameterName, std::move(modeStart)),
                                       TrackingParameter(maxItemParameterName, int64_t{maxItem}),
                                       TrackingParameter(totalItemParameterName, int64_t{totalItem})));
}

void TrackingLevelEndAnalytics::TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart,
                                           int32_t totalDurationEnd, float playDuration, float remainDuration,
                                           int32_t maxItems, int32_t totalItems, int32_t clearedItems, TrackText result,
                                           TrackText loseBy, int32_t matchTotal, int32_t comboCount) {
  auto [level, loop] = CurrentModeLevel(gameModeSetup);
  TrackEvent(level, LoopBy(level, loop), TextOf(currentMode), TextOf(playType), playIndex, loseIndex,
             totalDurationStart, totalDurationEnd, playDuration, remainDuration, maxItems, totalItems, clearedItems,
             std::move(result), std::move(loseBy), matchTotal, comboCount);
}

void TrackingLevelEndAnalytics::TrackEvent(int32_t level, int32_t loopBy, TrackText mode, TrackText playTypeText,
                                           int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart,
                                           int32_t totalDurationEnd, float playDuration, float remainDuration,
                                           int32_t maxItem, int32_t totalItems, int32_t clearedItems, TrackText result,
                                           TrackText loseBy, int32_t matchTotal, int32_t comboCount) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(levelParameterName, int64_t{level}),
                                       TrackingParameter(loopByParameterName, int64_t{loopBy}),
                                       TrackingParameter(modeParameterName, std::move(mode)),
                                       TrackingParameter(playTypeParameterName, std::move(playTypeText)),
                                       TrackingParameter(playIndexParameterName, int64_t{playIndex}),
                                       TrackingParameter(loseIndexParameterName, int64_t{loseIndex}),
                                       TrackingParameter(totalDurationStartParameterName, int64_t{totalDurationStart}),
                                       TrackingParameter(totalDurationEndParameterName, int64_t{totalDurationEnd}),
                                       TrackingParameter(playDurationParameterName, double{playDuration}),
                                       TrackingParameter(remainDurationParameterName, double{remainDuration}),
                                       TrackingParameter(maxItemParameterName, int64_t{maxItem}),
                                       TrackingParameter(totalItemParameterName, int64_t{totalItems}),
                                       TrackingParameter(clearedItemParameterName, int64_t{clearedItems}),
                                       TrackingParameter(resultParameterName, std::move(result)),
                                       TrackingParameter(loseByParameterName, std::move(loseBy)),
                                       TrackingParameter(matchTotalParameterName, int64_t{matchTotal}),
                                       TrackingParameter(comboCountParameterName, int64_t{comboCount})));
}

// ---- fields, in declaration order ----

#define NAME_FIELD(T, f) .Field(#f, &T::f)

void TrackingResourceEarnAnalytics::Reflect(engine::TypeBuilder<TrackingResourceEarnAnalytics>& t) {
  using T = TrackingResourceEarnAnalytics;
  t NAME_FIELD(T, resourceTypeParameterName) NAME_FIELD(T, resourceNameParameterName)
      NAME_FIELD(T, resourceAmountParameterName) NAME_FIELD(T, reasonParameterName) NAME_FIELD(T, placementParameterName);
}
void TrackingResourceSpendAnalytics::Reflect(engine::TypeBuilder<TrackingResourceSpendAnalytics>& t) {
  using T = TrackingResourceSpendAnalytics;
  t NAME_FIELD(T, resourceTypeParameterName) NAME_FIELD(T, resourceNameParameterName)
      NAME_FIELD(T, resourceAmountParameterName) NAME_FIELD(T, reasonParameterName) NAME_FIELD(T, placementParameterName);
}
void TrackingFeatureOpenAnalytics::Reflect(engine::TypeBuilder<TrackingFeatureOpenAnalytics>& t) {
  using T = TrackingFeatureOpenAnalytics;
  t NAME_FIELD(T, featureNameParameterName) NAME_FIELD(T, placementParameterName) NAME_FIELD(T, indexParameterName);
}
void TrackingFeatureCloseAnalytics::Reflect(engine::TypeBuilder<TrackingFeatureCloseAnalytics>& t) {
  using T = TrackingFeatureCloseAnalytics;
  t NAME_FIELD(T, featureNameParameterName) NAME_FIELD(T, indexParameterName) NAME_FIELD(T, typeParameterName)
      NAME_FIELD(T, durationParameterName);
}
void TrackingFeatureFirstShowAnalytics::Reflect(engine::TypeBuilder<TrackingFeatureFirstShowAnalytics>& t) {
  using T = TrackingFeatureFirstShowAnalytics;
  t NAME_FIELD(T, featureNameParameterName) NAME_FIELD(T, placementParameterName);
}
void TrackingIapShowAnalytics::Reflect(engine::TypeBuilder<TrackingIapShowAnalytics>& t) {
  using T = TrackingIapShowAnalytics;
  t NAME_FIELD(T, placementParameterName) NAME_FIELD(T, showTypeParameterName) NAME_FIELD(T, packNameParameterName);
}
void TrackingIapClickAnalytics::Reflect(engine::TypeBuilder<TrackingIapClickAnalytics>& t) {
  using T = TrackingIapClickAnalytics;
  t NAME_FIELD(T, placementParameterName) NAME_FIELD(T, showTypeParameterName) NAME_FIELD(T, packNameParameterName);
}
void TrackingIapPurchaseAnalytics::Reflect(engine::TypeBuilder<TrackingIapPurchaseAnalytics>& t) {
  using T = TrackingIapPurchaseAnalytics;
  t NAME_FIELD(T, placementParameterName) NAME_FIELD(T, showTypeParameterName) NAME_FIELD(T, packNameParameterName)
      NAME_FIELD(T, priceParameterName) NAME_FIELD(T, currencyParameterName);
}
void TrackingAdImpressionAnalytics::Reflect(engine::TypeBuilder<TrackingAdImpressionAnalytics>& t) {
  using T = TrackingAdImpressionAnalytics;
  t NAME_FIELD(T, adFormatParameterName) NAME_FIELD(T, adPlatformParameterName) NAME_FIELD(T, adNetworkParameterName)
      NAME_FIELD(T, placementParameterName) NAME_FIELD(T, isShowParameterName) NAME_FIELD(T, valueParameterName)
          NAME_FIELD(T, currencyParameterName);
}
void TrackingAdBannerImpressionRemoteAnalytics::Reflect(
    engine::TypeBuilder<TrackingAdBannerImpressionRemoteAnalytics>& t) {
  using T = TrackingAdBannerImpressionRemoteAnalytics;
  t NAME_FIELD(T, adFormatParameterName) NAME_FIELD(T, adPlatformParameterName) NAME_FIELD(T, adNetworkParameterName)
      NAME_FIELD(T, placementParameterName) NAME_FIELD(T, isShowParameterName) NAME_FIELD(T, valueParameterName)
          NAME_FIELD(T, currencyParameterName) NAME_FIELD(T, refreshTypeParameterName);
}
void TrackingAdCompleteAnalytics::Reflect(engine::TypeBuilder<TrackingAdCompleteAnalytics>& t) {
  using T = TrackingAdCompleteAnalytics;
  t NAME_FIELD(T, adFormatParameterName) NAME_FIELD(T, adPlatformParameterName) NAME_FIELD(T, adNetworkParameterName)
      NAME_FIELD(T, endTypeParameterName) NAME_FIELD(T, adDurationParameterName) NAME_FIELD(T, placementParameterName);
}
void TrackingAdRequestAnalytics::Reflect(engine::TypeBuilder<TrackingAdRequestAnalytics>& t) {
  using T = TrackingAdRequestAnalytics;
  t NAME_FIELD(T, adFormatParameterName) NAME_FIELD(T, adPlatformParameterName) NAME_FIELD(T, adNetworkParameterName)
      NAME_FIELD(T, placementParameterName) NAME_FIELD(T, isLoadParameterName) NAME_FIELD(T, loadTimeParameterName);
}
void TrackingAdjustAnalytics::Reflect(engine::TypeBuilder<TrackingAdjustAnalytics>& t) {
  using T = TrackingAdjustAnalytics;
  t NAME_FIELD(T, totalRevenueParameterName) NAME_FIELD(T, currencyParameterName);
}
void TrackingLoadingStartAnalytics::Reflect(engine::TypeBuilder<TrackingLoadingStartAnalytics>& t) {
  using T = TrackingLoadingStartAnalytics;
  t NAME_FIELD(T, placementParameterName);
}
void TrackingLoadingFinishAnalytics::Reflect(engine::TypeBuilder<TrackingLoadingFinishAnalytics>& t) {
  using T = TrackingLoadingFinishAnalytics;
  t NAME_FIELD(T, placementParameterName) NAME_FIELD(T, statusParameterName) NAME_FIELD(T, loadTimeParameterName);
}
void TrackingLevelStartAnalytics::Reflect(engine::TypeBuilder<TrackingLevelStartAnalytics>& t) {
  using T = TrackingLevelStartAnalytics;
  t NAME_FIELD(T, levelParameterName) NAME_FIELD(T, loopByParameterName) NAME_FIELD(T, playTypeParameterName)
      NAME_FIELD(T, playIndexParameterName) NAME_FIELD(T, loseIndexParameterName)
          NAME_FIELD(T, totalDurationStartParameterName) NAME_FIELD(T, maxItemParameterName)
              NAME_FIELD(T, totalItemParameterName) NAME_FIELD(T, modeStartParameterName) NAME_FIELD(T, gameModeSetup)
                  NAME_FIELD(T, playType) NAME_FIELD(T, currentMode);
}
void TrackingLevelEndAnalytics::Reflect(engine::TypeBuilder<TrackingLevelEndAnalytics>& t) {
  using T = TrackingLevelEndAnalytics;
  t NAME_FIELD(T, levelParameterName) NAME_FIELD(T, loopByParameterName) NAME_FIELD(T, modeParameterName)
      NAME_FIELD(T, playTypeParameterName) NAME_FIELD(T, playIndexParameterName) NAME_FIELD(T, loseIndexParameterName)
          NAME_FIELD(T, playDurationParameterName) NAME_FIELD(T, resultParameterName) NAME_FIELD(T, loseByParameterName)
              NAME_FIELD(T, maxItemParameterName) NAME_FIELD(T, totalItemParameterName)
                  NAME_FIELD(T, clearedItemParameterName) NAME_FIELD(T, totalDurationStartParameterName)
                      NAME_FIELD(T, totalDurationEndParameterName) NAME_FIELD(T, remainDurationParameterName)
                          NAME_FIELD(T, matchTotalParameterName) NAME_FIELD(T, comboCountParameterName)
                              NAME_FIELD(T, gameModeSetup) NAME_FIELD(T, currentMode) NAME_FIELD(T, playType);
}

#undef NAME_FIELD

}  // namespace game
