/*
 * Defines a small hierarchy of report assets. Intermediate classes hold the parameter names that
 * several reports share, together with a common TrackEvent, a Build method or a level lookup, and
 * the leaf classes add what is particular to one report. A caller uses the typed TrackEvent of the
 * concrete class, which assembles a TrackingData and passes it to the base class
 * TrackingAnalytics. Those typed methods are not virtual and hide one another by name, so the
 * static type of the object decides which one runs. The templated Reflect functions let a derived
 * type register inherited fields as its own.
 */
#pragma once
// The typed analytics assets: one per kind of report. Each turns its arguments into a record with
// fixed parameter names (per-asset fields, defaults below) and raises it toward the sink. Texts may
// be nothing (std::nullopt); they are then sent as a parameter without value.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "services/analytics/TrackingData.h"
#include "services/analytics/TrackingEnum.h"
#include "services/analytics/TrackingSources.h"

namespace game {

using TrackText = std::optional<std::string>;

/// A vocabulary member as a report text.
template <class E>
TrackText TrackName(E value) {
  // Needs a ToName overload for E. The result always holds a value, so a text made this way is
  // never sent as a parameter without value.
  return std::string(ToName(value));
}

/// Declares `member`, which T may inherit from a shared shape, as a serialised field of T.
template <class T, class B, class V>
void TrackField(engine::TypeBuilder<T>& t, const char* name, V B::*member) {
  // The address of an inherited member has the base's type:
  // &TrackingIapPurchaseAnalytics::placementParameterName is a std::string
  // TrackingIapAnalytics::*. The cast turns it into a pointer to a member of T, and it fails to
  // compile when B is neither T nor an accessible, unambiguous base of T.
  t.Field(name, static_cast<V T::*>(member));
}

/// The shape shared by the resource earn and spend reports.
class TrackingResourceAnalytics : public TrackingAnalytics {
 public:
  // These fields hold the names under which values are sent, not the values themselves; the values
  // arrive as arguments of TrackEvent.
  std::string resourceTypeParameterName = "resource_type";
  std::string resourceNameParameterName = "resource_name";
  std::string resourceAmountParameterName = "resource_amount";
  std::string reasonParameterName = "reason";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount, TrackText reason,
                  TrackText placement);
  // A template, because the earn and spend types declare no Reflect of their own: each uses this
  // body with itself as T. The strings repeat the member names and must be kept in step with them
  // by hand.
  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    TrackField(t, "resourceTypeParameterName", &T::resourceTypeParameterName);
    TrackField(t, "resourceNameParameterName", &T::resourceNameParameterName);
    TrackField(t, "resourceAmountParameterName", &T::resourceAmountParameterName);
    TrackField(t, "reasonParameterName", &T::reasonParameterName);
    TrackField(t, "placementParameterName", &T::placementParameterName);
  }
};

// Adds nothing to the shared shape; it exists as a separate type, and its records differ from the
// spend ones through the asset's event name.
class TrackingResourceEarnAnalytics : public TrackingResourceAnalytics {};

class TrackingResourceSpendAnalytics : public TrackingResourceAnalytics {};

// Reports a feature being opened, with the place it was opened from and an index supplied by the
// caller.
class TrackingFeatureOpenAnalytics : public TrackingAnalytics {
 public:
  std::string featureNameParameterName = "feature_name";
  std::string placementParameterName = "placement";
  // The close report uses the same default name, so the two records of one visit can be matched by
  // this value when the caller passes the same index to both.
  std::string indexParameterName = "open_index";
  void TrackEvent(TrackText featureName, TrackText placement, double index);
  static void Reflect(engine::TypeBuilder<TrackingFeatureOpenAnalytics>& t);
};

// Counterpart of the open report. It remembers nothing from the opening, so the caller has to
// supply both the index and the duration.
class TrackingFeatureCloseAnalytics : public TrackingAnalytics {
 public:
  std::string featureNameParameterName = "feature_name";
  std::string indexParameterName = "open_index";
  std::string typeParameterName = "close_type";
  std::string durationParameterName = "feature_duration";
  void TrackEvent(TrackText featureName, double index, TrackText type, double duration);
  static void Reflect(engine::TypeBuilder<TrackingFeatureCloseAnalytics>& t);
};

// Same names as the open report without the index; whether a showing is the first is decided by
// the caller.
class TrackingFeatureFirstShowAnalytics : public TrackingAnalytics {
 public:
  std::string featureNameParameterName = "feature_name";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText featureName, TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingFeatureFirstShowAnalytics>& t);
};

/// The shape shared by the shop reports: where, how and which pack.
class TrackingIapAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  std::string showTypeParameterName = "show_type";
  std::string packNameParameterName = "pack_name";
  // Used as it is by the show and click reports. The purchase report declares a TrackEvent with
  // other arguments, which hides this one on that type.
  void TrackEvent(TrackText placement, TrackText showType, TrackText packName);
  // Serves the show and click types directly, and is called by the purchase type's own Reflect
  // before it adds its fields.
  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    TrackField(t, "placementParameterName", &T::placementParameterName);
    TrackField(t, "showTypeParameterName", &T::showTypeParameterName);
    TrackField(t, "packNameParameterName", &T::packNameParameterName);
  }

 protected:
  // Returns the record without raising it, so that a derived report can append parameters first.
  TrackingData Build(TrackText placement, TrackText showType, TrackText packName) const;
};

// The same shape as the click report; the asset's event name tells their records apart.
class TrackingIapShowAnalytics : public TrackingIapAnalytics {};

class TrackingIapClickAnalytics : public TrackingIapAnalytics {};

// Through a reference to TrackingIapAnalytics just the three-argument TrackEvent is reachable,
// which sends no price or currency; call this report through its own type.
class TrackingIapPurchaseAnalytics : public TrackingIapAnalytics {
 public:
  std::string priceParameterName = "price";
  std::string currencyParameterName = "currency";
  void TrackEvent(TrackText placement, TrackText showType, TrackText packName, double price, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingIapPurchaseAnalytics>& t);
};

/// The fields every ad report starts with.
class TrackingAdAnalytics : public TrackingAnalytics {
 public:
  // Being a member here does not put a name in the record: each derived report chooses which of
  // these three it sends.
  std::string adFormatParameterName = "ad_format";
  std::string adPlatformParameterName = "ad_platform";
  std::string adNetworkParameterName = "ad_network";
  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    TrackField(t, "adFormatParameterName", &T::adFormatParameterName);
    TrackField(t, "adPlatformParameterName", &T::adPlatformParameterName);
    TrackField(t, "adNetworkParameterName", &T::adNetworkParameterName);
  }
};

/// The shape shared by the ad impression reports.
class TrackingAdShownAnalytics : public TrackingAdAnalytics {
 public:
  std::string placementParameterName = "placement";
  std::string isShowParameterName = "is_show";
  std::string valueParameterName = "value";
  std::string currencyParameterName = "currency";
  // Registers the base's three fields and then these four. The impression type has no Reflect of
  // its own and uses this one as it stands.
  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    // Passing t on keeps T as the most derived type, so the ad fields are registered on the
    // concrete report and not on the base.
    TrackingAdAnalytics::Reflect(t);
    TrackField(t, "placementParameterName", &T::placementParameterName);
    TrackField(t, "isShowParameterName", &T::isShowParameterName);
    TrackField(t, "valueParameterName", &T::valueParameterName);
    TrackField(t, "currencyParameterName", &T::currencyParameterName);
  }

 protected:
  // The record has its parameters in the order of these arguments, with currency last; the banner
  // report depends on that.
  TrackingData Build(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText placement,
                     int32_t isShow, double value, TrackText currency) const;
};

// Sends the shared record with nothing added, so it needs only a public TrackEvent around the
// protected Build.
class TrackingAdImpressionAnalytics : public TrackingAdShownAnalytics {
 public:
  void TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText placement, int32_t isShow,
                  double value, TrackText currency);
};

// The impression report with one more parameter, the refresh type.
class TrackingAdBannerImpressionRemoteAnalytics : public TrackingAdShownAnalytics {
 public:
  std::string refreshTypeParameterName = "refresh_type";
  // refreshType and currency are both TrackText and adjacent, so exchanging them compiles and
  // sends each under the other's name.
  void TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText placement, int32_t isShow,
                  double value, TrackText refreshType, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingAdBannerImpressionRemoteAnalytics>& t);
};

// Has a placement of its own because it derives from the ad base and not from the impression
// shape.
class TrackingAdCompleteAnalytics : public TrackingAdAnalytics {
 public:
  std::string endTypeParameterName = "end_type";
  std::string adDurationParameterName = "ad_duration";
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText adFormat, TrackText adPlatform, TrackText adNetwork, TrackText endType, int32_t adDuration,
                  TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingAdCompleteAnalytics>& t);
};

/// Sends ad_format but neither ad_platform nor ad_network, which it still declares.
class TrackingAdRequestAnalytics : public TrackingAdAnalytics {
 public:
  std::string placementParameterName = "placement";
  // The loading finish report uses the same two default names, "is_load" and "load_time", for its
  // own status and time.
  std::string isLoadParameterName = "is_load";
  std::string loadTimeParameterName = "load_time";
  void TrackEvent(TrackText adFormat, TrackText placement, int32_t isLoad, int32_t loadTime);
  static void Reflect(engine::TypeBuilder<TrackingAdRequestAnalytics>& t);
};

// Carries a revenue total and its currency and nothing about a single ad; no adding up takes place
// in this class.
class TrackingAdjustAnalytics : public TrackingAnalytics {
 public:
  std::string totalRevenueParameterName = "total_revenue";
  std::string currencyParameterName = "currency";
  void TrackEvent(double totalRevenue, TrackText currency);
  static void Reflect(engine::TypeBuilder<TrackingAdjustAnalytics>& t);
};

// The start of a loading; the matching finish report repeats the placement and adds the outcome
// and the time, which the caller measures.
class TrackingLoadingStartAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  void TrackEvent(TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingLoadingStartAnalytics>& t);
};

class TrackingLoadingFinishAnalytics : public TrackingAnalytics {
 public:
  std::string placementParameterName = "placement";
  // The member name and the sent name differ: the asset field is statusParameterName, while the
  // record carries "is_load".
  std::string statusParameterName = "is_load";
  std::string loadTimeParameterName = "load_time";
  void TrackEvent(TrackText placement, int32_t isLoad, int32_t loadTime);
  static void Reflect(engine::TypeBuilder<TrackingLoadingFinishAnalytics>& t);
};

/// loop_by of a level report: the level id when it is smaller than the level number, else 0.
inline int32_t LoopBy(int32_t level, int32_t loop) { return loop < level ? loop : 0; }

/// The fields and the mode lookup shared by the level start and end reports.
class TrackingLevelAnalytics : public TrackingAnalytics {
 public:
  std::string levelParameterName = "level";
  std::string loopByParameterName = "loop_by";
  std::string playTypeParameterName = "play_type";
  std::string playIndexParameterName = "play_index";
  std::string loseIndexParameterName = "lose_index";
  std::string totalDurationStartParameterName = "total_duration_start";
  std::string maxItemParameterName = "max_item";
  std::string totalItemParameterName = "total_item";
  /// Key of the game-mode holder (an ITrackingModeSource).
  std::string gameModeSetup;
  // Read afresh by each short TrackEvent, so the variable must be up to date before the report.
  // While unset, the play type is sent without value; the long overload ignores this reference.
  engine::AssetRef<StringVariable> playType;
  // The source of the mode text in the short overloads, with the same handling when unset.
  engine::AssetRef<StringVariable> currentMode;

 protected:
  /// The level number and loop_by of the mode at `gameModeSetup`.
  std::pair<int32_t, int32_t> LevelAndLoopBy() const;
};

// The same class offers a short form that looks up the level and a long form for callers that
// already know it.
class TrackingLevelStartAnalytics : public TrackingLevelAnalytics {
 public:
  // The end report also sends "mode" by default but keeps the name in a field called
  // modeParameterName, so the two assets have different serialised names for it.
  std::string modeStartParameterName = "mode";

  /// Level and loop from the current mode, play type and mode from the variables.
  void TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart, int32_t maxItem, int32_t totalItem);
  // loopBy is sent unchanged; pass it through LoopBy first if it comes straight from a mode's
  // level id.
  void TrackEvent(int32_t level, int32_t loopBy, TrackText playType, int32_t playIndex, int32_t loseIndex,
                  int32_t totalDurationStart, TrackText modeStart, int32_t maxItem, int32_t totalItem);
  static void Reflect(engine::TypeBuilder<TrackingLevelStartAnalytics>& t);
};

// Repeats the shared start values, including the total duration at the start, and adds the result,
// so an end record can be read without its start record.
class TrackingLevelEndAnalytics : public TrackingLevelAnalytics {
 public:
  std::string modeParameterName = "mode";
  std::string playDurationParameterName = "play_duration";
  std::string resultParameterName = "result";
  std::string loseByParameterName = "lose_by";
  std::string clearedItemParameterName = "cleared_item";
  std::string totalDurationEndParameterName = "total_duration_end";
  std::string remainDurationParameterName = "remain_duration";
  std::string matchTotalParameterName = "match_total";
  std::string comboCountParameterName = "combo_count";

  // Looks up level, loop, mode and play type itself, so call it before the mode moves on to
  // another level.
  void TrackEvent(int32_t playIndex, int32_t loseIndex, int32_t totalDurationStart, int32_t totalDurationEnd,
                  float playDuration, float remainDuration, int32_t maxItems, int32_t totalItems, int32_t clearedItems,
                  TrackText result, TrackText loseBy, int32_t matchTotal, int32_t comboCount);
  // Takes mode before playType, unlike the long start overload, where playType comes first and the
  // mode follows the start duration.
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
