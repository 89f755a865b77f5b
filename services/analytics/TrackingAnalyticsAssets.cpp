/*
 * Turns the typed arguments of each report into a TrackingData and hands it to
 * TrackingAnalytics::TrackEvent, which is the one way out of these methods. Record builds the
 * parameter list in argument order; the Build methods return such a record unsent, so that a
 * richer report can extend it before raising it. The short level reports first look up the level,
 * the play type and the mode, then call their long overloads. The Reflect functions at the end
 * register the parameter-name fields and the level reports' references under their C++ member
 * names.
 */
#include "services/analytics/TrackingAnalyticsAssets.h"

#include "engine/assets/AssetDatabase.h"

namespace game {
namespace {

// Builds a record from any number of parameters. The comma fold pushes them from left to right, so
// the order of the arguments at the call is the order in the record. The event name is copied,
// because the asset keeps its own for the next report, while temporaries among the parameters are
// moved in.
template <class... P>
TrackingData Record(const std::string& eventName, P&&... parameters) {
  TrackingData d;
  d.eventName = eventName;
  // One allocation is enough, since the number of parameters is known at compile time.
  d.parameters.reserve(sizeof...(P));
  (d.parameters.push_back(std::forward<P>(parameters)), ...);
  return d;
}

// An unset reference gives a text without value, whereas a set variable gives its current text
// even when that is empty, so the two cases stay distinct in the record.
TrackText TextOf(const engine::AssetRef<StringVariable>& v) {
  if (!v) return std::nullopt;
  return v->GetValue();
}

}  // namespace

// Returns the level number first and the level id second; LevelAndLoopBy relies on that order. No
// current database, an empty key, a key that finds nothing and an asset that is not an
// ITrackingModeSource all end in the same fallback, so a report is still sent.
std::pair<int32_t, int32_t> CurrentModeLevel(const std::string& key) {
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  // The conditional covers the whole test: without a database or with an empty key, source is null
  // and Find is not called. dynamic_cast also gives null for an asset of another type.
  auto* source = db && !key.empty() ? dynamic_cast<ITrackingModeSource*>(db->Find(key)) : nullptr;
  // Load is tried just when Find gave no usable source, and under the same two conditions, so db
  // is not dereferenced when null.
  if (!source && db && !key.empty()) source = dynamic_cast<ITrackingModeSource*>(db->Load(key));
  if (!source) {
    // The flag is shared by all keys and lasts for the whole run, so the log names the first
    // failing key and later failures, even for other keys, stay silent.
    static bool warned = false;
    if (!warned) spdlog::warn("[TrackingLevelAnalytics] no game mode at '{}'; level 1 is reported", key);
    warned = true;
    return {1, 1};
  }
  return {source->LevelShowedCurrent(), source->LevelLoopByCurrent()};
}

// The qualified call in the body is needed: this TrackEvent hides the base method of the same
// name, so an unqualified call with a record would not compile. The amount is widened explicitly
// to int64_t, as are the int32_t arguments of the other reports.
void TrackingResourceAnalytics::TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount,
                                           TrackText reason, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(resourceTypeParameterName, std::move(resourceType)),
                                       TrackingParameter(resourceNameParameterName, std::move(resourceName)),
                                       TrackingParameter(resourceAmountParameterName, int64_t{resourceAmount}),
                                       TrackingParameter(reasonParameterName, std::move(reason)),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

// The index is a double and is recorded as a float value, not as an integer, even when it is
// whole.
void TrackingFeatureOpenAnalytics::TrackEvent(TrackText featureName, TrackText placement, double index) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(featureNameParameterName, std::move(featureName)),
                                       TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(indexParameterName, index)));
}

// The order differs from the open report: the index comes second here, and there is no placement.
// The duration is passed on in whatever unit the caller uses.
void TrackingFeatureCloseAnalytics::TrackEvent(TrackText featureName, double index, TrackText type, double duration) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(featureNameParameterName, std::move(featureName)),
                                       TrackingParameter(indexParameterName, index),
                                       TrackingParameter(typeParameterName, std::move(type)),
                                       TrackingParameter(durationParameterName, duration)));
}

// Nothing here checks that the feature is shown for the first time; each call raises a record, so
// the caller decides when to call.
void TrackingFeatureFirstShowAnalytics::TrackEvent(TrackText featureName, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(featureNameParameterName, std::move(featureName)),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

// Makes the three shared parameters without raising anything. The event name is that of the asset
// it is called on, which is how reports of the same shape differ.
TrackingData TrackingIapAnalytics::Build(TrackText placement, TrackText showType, TrackText packName) const {
  return Record(eventName, TrackingParameter(placementParameterName, std::move(placement)),
                TrackingParameter(showTypeParameterName, std::move(showType)),
                TrackingParameter(packNameParameterName, std::move(packName)));
}

void TrackingIapAnalytics::TrackEvent(TrackText placement, TrackText showType, TrackText packName) {
  TrackingAnalytics::TrackEvent(Build(std::move(placement), std::move(showType), std::move(packName)));
}

// Extends the shared record instead of calling the three-argument TrackEvent, which would raise a
// separate record without the price. The result has five parameters: the three from Build, then
// price, then currency.
void TrackingIapPurchaseAnalytics::TrackEvent(TrackText placement, TrackText showType, TrackText packName, double price,
                                              TrackText currency) {
  // These three texts are moved from here and must not be read afterwards; currency is still
  // intact until it is appended below.
  TrackingData d = Build(std::move(placement), std::move(showType), std::move(packName));
  d.parameters.emplace_back(priceParameterName, price);
  d.parameters.emplace_back(currencyParameterName, std::move(currency));
  TrackingAnalytics::TrackEvent(d);
}

// Produces seven parameters with currency last. The banner report inserts relative to that last
// place, so a parameter appended after currency here would shift its insertion point.
TrackingData TrackingAdShownAnalytics::Build(TrackText adFormat, TrackText adPlatform, TrackText adNetwork,
                                             TrackText placement, int32_t isShow, double value,
                                             TrackText currency) const {
  return Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                TrackingParameter(adPlatformParameterName, std::move(adPlatform)),
                TrackingParameter(adNetworkParameterName, std::move(adNetwork)),
                TrackingParameter(placementParameterName, std::move(placement)),
                TrackingParameter(isShowParameterName, int64_t{isShow}), TrackingParameter(valueParameterName, value),
                TrackingParameter(currencyParameterName, std::move(currency)));
}

// Sends the shared record unchanged; the arguments are in the same order as those of Build.
void TrackingAdImpressionAnalytics::TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork,
                                               TrackText placement, int32_t isShow, double value, TrackText currency) {
  TrackingAnalytics::TrackEvent(Build(std::move(adFormat), std::move(adPlatform), std::move(adNetwork),
                                      std::move(placement), isShow, value, std::move(currency)));
}

// The signature has refreshType before currency, matching the order in the record, while Build
// takes currency as its last argument.
void TrackingAdBannerImpressionRemoteAnalytics::TrackEvent(TrackText adFormat, TrackText adPlatform,
                                                           TrackText adNetwork, TrackText placement, int32_t isShow,
                                                           double value, TrackText refreshType, TrackText currency) {
  // Build returns seven parameters, so currency is at index 6 and end() - 1 is valid. After the
  // insertion refresh_type is at index 6 and currency at index 7, eight parameters in all.
  TrackingData d = Build(std::move(adFormat), std::move(adPlatform), std::move(adNetwork), std::move(placement), isShow,
                         value, std::move(currency));
  // refresh_type goes just before currency, the last parameter.
  d.parameters.insert(d.parameters.end() - 1, TrackingParameter(refreshTypeParameterName, std::move(refreshType)));
  TrackingAnalytics::TrackEvent(d);
}

// Starts with the same three ad parameters as the impression reports, but placement comes last
// here, after the end type and the duration.
void TrackingAdCompleteAnalytics::TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork,
                                             TrackText endType, int32_t adDuration, TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                                       TrackingParameter(adPlatformParameterName, std::move(adPlatform)),
                                       TrackingParameter(adNetworkParameterName, std::move(adNetwork)),
                                       TrackingParameter(endTypeParameterName, std::move(endType)),
                                       TrackingParameter(adDurationParameterName, int64_t{adDuration}),
                                       TrackingParameter(placementParameterName, std::move(placement))));
}

// Both numbers are recorded as given: isLoad is not reduced to 0 or 1, and loadTime is not
// converted.
void TrackingAdRequestAnalytics::TrackEvent(TrackText adFormat, TrackText placement, int32_t isLoad, int32_t loadTime) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(adFormatParameterName, std::move(adFormat)),
                                       TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(isLoadParameterName, int64_t{isLoad}),
                                       TrackingParameter(loadTimeParameterName, int64_t{loadTime})));
}

// The revenue is recorded exactly as passed; no sum is kept here, so the caller must supply the
// total.
void TrackingAdjustAnalytics::TrackEvent(double totalRevenue, TrackText currency) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(totalRevenueParameterName, totalRevenue),
                                       TrackingParameter(currencyParameterName, std::move(currency))));
}

void TrackingLoadingStartAnalytics::TrackEvent(TrackText placement) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement))));
}

// isLoad goes out under the name held in statusParameterName, whose default is "is_load".
void TrackingLoadingFinishAnalytics::TrackEvent(TrackText placement, int32_t isLoad, int32_t loadTime) {
  TrackingAnalytics::TrackEvent(Record(eventName, TrackingParameter(placementParameterName, std::move(placement)),
                                       TrackingParameter(statusParameterName, int64_t{isLoad}),
                                       TrackingParameter(loadTimeParameterName, int64_t{loadTime})));
}

// Reduces the mode's level id with LoopBy. A mode at level 12 with id 5 gives 12 and 5; at level
// 12 with id 12 it gives 12 and 0. The fallback of 1 and 1 gives 1 and 0.
std::pair<int32_t, int32_t> TrackingLevelAnalytics::LevelAndLoopBy() const {
  auto [level, loop] = CurrentModeLevel(gameModeSetup);
  return {level, LoopBy(level, loop)};
}

// Looks up the values the caller did not pass and forwards to the nine-argument overload; the
// number of arguments alone selects between the two. The lookup happens at the call, so it must be
// made while the mode still stands at the level to report.
void TrackingLevelStartAnalytics::TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart,
                                             int32_t maxItem, int32_t totalItem) {
  auto [level, loopBy] = LevelAndLoopBy();
  TrackEvent(level, loopBy, TextOf(playType), playIndex, loseIndex, totalDurationStart,
             TextOf(currentMode), maxItem, totalItem);
}

// Records the level and loopBy as given, without LoopBy or any lookup, so a direct caller must
// pass a loop value that is already reduced. The mode is recorded after the start duration, not
// next to the play type.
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

// Like the short start report, this reads the level at the time of the call: if the mode has
// already advanced to the next level, that next level is reported.
void TrackingLevelEndAnalytics::TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart,
                                           int32_t totalDurationEnd, float playDuration, float remainDuration,
                                           int32_t maxItems, int32_t totalItems, int32_t clearedItems, TrackText result,
                                           TrackText loseBy, int32_t matchTotal, int32_t comboCount) {
  auto [level, loopBy] = LevelAndLoopBy();
  // Mode comes before play type here, the reverse of the start report. Both are TrackText, so
  // swapping them would still compile and put each text under the other's name.
  TrackEvent(level, loopBy, TextOf(currentMode), TextOf(playType), playIndex, loseIndex,
             totalDurationStart, totalDurationEnd, playDuration, remainDuration, maxItems, totalItems, clearedItems,
             std::move(result), std::move(loseBy), matchTotal, comboCount);
}

// Records seventeen parameters in the order written below. Many neighbouring arguments share a
// type, so a misplaced one is not caught by the compiler; check the order on both sides when
// adding one.
void TrackingLevelEndAnalytics::TrackEvent(int32_t level, int32_t loopBy, TrackText mode, TrackText playTypeText,
                                           int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart,
                                           int32_t totalDurationEnd, float playDuration, float remainDuration,
                                           int32_t maxItem, int32_t totalItems, int32_t clearedItems, TrackText result,
                                           TrackText loseBy, int32_t matchTotal, int32_t comboCount) {
  // The two float durations are widened to double without rounding, so a float's own inexactness
  // becomes visible: 0.1f is recorded as 0.10000000149011612.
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

// ---- fields, in declaration order (shared shapes first) ----

#define NAME_FIELD(f) TrackField(t, #f, &T::f);

// NAME_FIELD expects a builder named t and a type alias T in scope, and it carries its own
// semicolon, so uses can follow one another without separators. The registered name is the
// member's spelling, so renaming a member also renames its serialised field.
void TrackingFeatureOpenAnalytics::Reflect(engine::TypeBuilder<TrackingFeatureOpenAnalytics>& t) {
  using T = TrackingFeatureOpenAnalytics;
  NAME_FIELD(featureNameParameterName) NAME_FIELD(placementParameterName) NAME_FIELD(indexParameterName)
}
// The registration order follows the declarations and has no effect on the order of parameters in
// a record, which TrackEvent sets.
void TrackingFeatureCloseAnalytics::Reflect(engine::TypeBuilder<TrackingFeatureCloseAnalytics>& t) {
  using T = TrackingFeatureCloseAnalytics;
  NAME_FIELD(featureNameParameterName) NAME_FIELD(indexParameterName) NAME_FIELD(typeParameterName)
  NAME_FIELD(durationParameterName)
}
void TrackingFeatureFirstShowAnalytics::Reflect(engine::TypeBuilder<TrackingFeatureFirstShowAnalytics>& t) {
  using T = TrackingFeatureFirstShowAnalytics;
  NAME_FIELD(featureNameParameterName) NAME_FIELD(placementParameterName)
}
// Needs its own Reflect for the two fields it adds to the shared shop shape.
void TrackingIapPurchaseAnalytics::Reflect(engine::TypeBuilder<TrackingIapPurchaseAnalytics>& t) {
  using T = TrackingIapPurchaseAnalytics;
  // T is deduced from the builder, so the shared fields are registered on the purchase type
  // itself. Calling this first puts them ahead of price and currency.
  TrackingIapAnalytics::Reflect(t);
  NAME_FIELD(priceParameterName) NAME_FIELD(currencyParameterName)
}
void TrackingAdBannerImpressionRemoteAnalytics::Reflect(
    engine::TypeBuilder<TrackingAdBannerImpressionRemoteAnalytics>& t) {
  using T = TrackingAdBannerImpressionRemoteAnalytics;
  // Registers seven fields through two levels, the three ad fields and then the four impression
  // fields. The refresh type follows them here, although in the record it stands before currency.
  TrackingAdShownAnalytics::Reflect(t);
  NAME_FIELD(refreshTypeParameterName)
}
void TrackingAdCompleteAnalytics::Reflect(engine::TypeBuilder<TrackingAdCompleteAnalytics>& t) {
  using T = TrackingAdCompleteAnalytics;
  // Calls the ad base directly because this report does not derive from the impression shape; it
  // therefore registers its own placement field.
  TrackingAdAnalytics::Reflect(t);
  NAME_FIELD(endTypeParameterName) NAME_FIELD(adDurationParameterName) NAME_FIELD(placementParameterName)
}
void TrackingAdRequestAnalytics::Reflect(engine::TypeBuilder<TrackingAdRequestAnalytics>& t) {
  using T = TrackingAdRequestAnalytics;
  // Brings in the platform and network names as well, so they are serialised fields of this asset
  // although its TrackEvent does not use them.
  TrackingAdAnalytics::Reflect(t);
  NAME_FIELD(placementParameterName) NAME_FIELD(isLoadParameterName) NAME_FIELD(loadTimeParameterName)
}
void TrackingAdjustAnalytics::Reflect(engine::TypeBuilder<TrackingAdjustAnalytics>& t) {
  using T = TrackingAdjustAnalytics;
  NAME_FIELD(totalRevenueParameterName) NAME_FIELD(currencyParameterName)
}
void TrackingLoadingStartAnalytics::Reflect(engine::TypeBuilder<TrackingLoadingStartAnalytics>& t) {
  using T = TrackingLoadingStartAnalytics;
  NAME_FIELD(placementParameterName)
}
// The field is registered as "statusParameterName"; "is_load" is just its default value.
void TrackingLoadingFinishAnalytics::Reflect(engine::TypeBuilder<TrackingLoadingFinishAnalytics>& t) {
  using T = TrackingLoadingFinishAnalytics;
  NAME_FIELD(placementParameterName) NAME_FIELD(statusParameterName) NAME_FIELD(loadTimeParameterName)
}
// TrackingLevelAnalytics has no Reflect of its own, so the shared level fields are listed here and
// again in the end report. A new shared field has to be added to both lists.
void TrackingLevelStartAnalytics::Reflect(engine::TypeBuilder<TrackingLevelStartAnalytics>& t) {
  using T = TrackingLevelStartAnalytics;
  // Most of these members are inherited, so &T::f has the base's pointer type; TrackField converts
  // it to T before registering.
  NAME_FIELD(levelParameterName) NAME_FIELD(loopByParameterName) NAME_FIELD(playTypeParameterName)
  NAME_FIELD(playIndexParameterName) NAME_FIELD(loseIndexParameterName) NAME_FIELD(totalDurationStartParameterName)
  NAME_FIELD(maxItemParameterName) NAME_FIELD(totalItemParameterName) NAME_FIELD(modeStartParameterName)
  NAME_FIELD(gameModeSetup) NAME_FIELD(playType) NAME_FIELD(currentMode)
}
// Lists the same shared fields as the start report, mixed with its own and in another order; for
// instance currentMode comes before playType here.
void TrackingLevelEndAnalytics::Reflect(engine::TypeBuilder<TrackingLevelEndAnalytics>& t) {
  using T = TrackingLevelEndAnalytics;
  NAME_FIELD(levelParameterName) NAME_FIELD(loopByParameterName) NAME_FIELD(modeParameterName)
  NAME_FIELD(playTypeParameterName) NAME_FIELD(playIndexParameterName) NAME_FIELD(loseIndexParameterName)
  NAME_FIELD(playDurationParameterName) NAME_FIELD(resultParameterName) NAME_FIELD(loseByParameterName)
  NAME_FIELD(maxItemParameterName) NAME_FIELD(totalItemParameterName) NAME_FIELD(clearedItemParameterName)
  NAME_FIELD(totalDurationStartParameterName) NAME_FIELD(totalDurationEndParameterName)
  NAME_FIELD(remainDurationParameterName) NAME_FIELD(matchTotalParameterName) NAME_FIELD(comboCountParameterName)
  NAME_FIELD(gameModeSetup) NAME_FIELD(currentMode) NAME_FIELD(playType)
}

#undef NAME_FIELD

}  // namespace game
