#pragma once
// The resource-earn report as the grant and the resource owners send it: the analytics
// vocabularies it uses and the typed report asset TrackingResourceEarnAnalytics. When the
// analytics service's own headers are in the tree they are used; otherwise this minimal version
// of the same names stands in and hands each report to its subscribers.
#if __has_include("services/analytics/TrackingAnalyticsAssets.h")
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#define GAME_HAS_ANALYTICS_ASSETS 1
#else
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/reflect/Registry.h"
#include "framework/runner/CallbackList.h"

namespace game {

enum class EResourceType : int32_t { currency, item, booster };
enum class EResourceName : int32_t {
  coin, heart, bomb, time, swap, heart_immortal, star, piece, hint_tool, get_puzzle_tool,
  show_background_tool, display_number_tool, skin_king, skin_brick
};
enum class EResourceReason : int32_t { reward, exchange, purchase, use, watch_ads, default_value, free };

/// The member's name as reports send it; an out-of-range value gives "".
std::string_view ToName(EResourceType v);
std::string_view ToName(EResourceName v);
std::string_view ToName(EResourceReason v);

using TrackText = std::optional<std::string>;

/// A vocabulary member as a report text.
template <class E>
TrackText TrackName(E value) {
  return std::string(ToName(value));
}

/// One resource-earn report.
struct ResourceEarnReport {
  TrackText resourceType, resourceName;
  int32_t resourceAmount = 0;
  TrackText reason, placement;
};

class TrackingResourceEarnAnalytics : public engine::Asset {
 public:
  bool isTrackingEnabled = true;
  std::string eventName = "resource_earn";
  /// Receives every report while tracking is enabled.
  CallbackList<void(const ResourceEarnReport&)> OnTracked;

  void TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount, TrackText reason,
                  TrackText placement);
  static void Reflect(engine::TypeBuilder<TrackingResourceEarnAnalytics>& t);
};

}  // namespace game
#endif
