/*
 * Turns the resource enums into their report names and passes earn reports on to listeners. The
 * names come from tables indexed by the enum's numeric value, and TrackEvent packs its arguments
 * into one ResourceEarnReport for OnTracked. The code below the include compiles only while
 * GAME_HAS_ANALYTICS_ASSETS is undefined.
 */
#include "ui/rewards/EarnReport.h"

#ifndef GAME_HAS_ANALYTICS_ASSETS
#include <array>

#include <spdlog/spdlog.h>

namespace game {

namespace {
// The value is the index, so a table must list its names in the order of the enum's values. A
// value past the end gives an empty view: in the three type names, 1 gives "item" and 3 gives
// nothing.
template <size_t N, class E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E v) {
  const auto i = static_cast<size_t>(v);
  return i < N ? names[i] : std::string_view{};
}
constexpr std::array<std::string_view, 3> kTypeNames{"currency", "item", "booster"};
constexpr std::array<std::string_view, 14> kNameNames{
    "coin",      "heart",           "bomb",                 "time",                "swap",
    "heart_immortal", "star",       "piece",                "hint_tool",           "get_puzzle_tool",
    "show_background_tool",         "display_number_tool",  "skin_king",           "skin_brick"};
constexpr std::array<std::string_view, 7> kReasonNames{"reward", "exchange", "purchase", "use",
                                                       "watch_ads", "default_value", "free"};
}  // namespace

std::string_view ToName(EResourceType v) { return NameIn(kTypeNames, v); }
std::string_view ToName(EResourceName v) { return NameIn(kNameNames, v); }
std::string_view ToName(EResourceReason v) { return NameIn(kReasonNames, v); }

void TrackingResourceEarnAnalytics::TrackEvent(TrackText resourceType, TrackText resourceName, int32_t resourceAmount,
                                               TrackText reason, TrackText placement) {
  // Checked before the report is built, so a disabled asset tells no listener.
  if (!isTrackingEnabled) return;
  ResourceEarnReport report{std::move(resourceType), std::move(resourceName), resourceAmount, std::move(reason),
                            std::move(placement)};
  // An exception from a listener is logged under the asset's key.
  OnTracked.ForEach(false, [this](const char* what) {
    spdlog::error("[TrackingResourceEarnAnalytics] listener of '{}' threw: {}", key(), what);
  }, report);
}

void TrackingResourceEarnAnalytics::Reflect(engine::TypeBuilder<TrackingResourceEarnAnalytics>& t) {
  t.Field("isTrackingEnabled", &TrackingResourceEarnAnalytics::isTrackingEnabled)
      .Field("eventName", &TrackingResourceEarnAnalytics::eventName);
}

}  // namespace game
#endif
