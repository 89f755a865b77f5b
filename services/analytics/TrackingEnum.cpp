/*
 * Turns analytics enum values into report text by indexing name tables built from the same macro
 * lists that declare the enums. Because one list yields both, slot i of a table holds the name of
 * the member with value i. The ToName overloads differ only in the table they hand to the shared
 * lookup. The views they return point at string literals, so they stay valid for the whole run.
 */
#include "services/analytics/TrackingEnum.h"

#include <array>

namespace game {
namespace {

// Turns a list entry into a quoted array element, so X(win) becomes "win" and a comma.
#define GAME_TRACKING_NAME(name) #name,

template <size_t N, class E>
std::string_view Lookup(const std::array<const char*, N>& names, E v) {
  // A negative value wraps to a huge size_t, so the single upper-bound test covers both ends: with
  // three play types, -1 and 3 both give an empty view.
  auto i = static_cast<size_t>(static_cast<int32_t>(v));
  return i < N ? std::string_view(names[i]) : std::string_view();
}

// The array sizes are deduced, so a name added to a list grows its table with no edit here.
constexpr std::array kResourceType{GAME_TRACKING_E_RESOURCE_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kResourceName{GAME_TRACKING_E_RESOURCE_NAME(GAME_TRACKING_NAME)};
constexpr std::array kResourceReason{GAME_TRACKING_E_RESOURCE_REASON(GAME_TRACKING_NAME)};
constexpr std::array kPlayType{GAME_TRACKING_E_PLAY_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kLevelResult{GAME_TRACKING_E_LEVEL_RESULT(GAME_TRACKING_NAME)};
constexpr std::array kLevelLoseBy{GAME_TRACKING_E_LEVEL_LOSE_BY(GAME_TRACKING_NAME)};
constexpr std::array kIapShowType{GAME_TRACKING_E_IAP_SHOW_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kAdEndType{GAME_TRACKING_E_AD_END_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kLoadType{GAME_TRACKING_E_LOAD_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kAdShowType{GAME_TRACKING_E_AD_SHOW_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kAdPlatform{GAME_TRACKING_E_AD_PLATFORM(GAME_TRACKING_NAME)};
constexpr std::array kFeatureName{GAME_TRACKING_E_FEATURE_NAME(GAME_TRACKING_NAME)};
constexpr std::array kFeatureCloseType{GAME_TRACKING_E_FEATURE_CLOSE_TYPE(GAME_TRACKING_NAME)};
constexpr std::array kPlacement{GAME_TRACKING_E_PLACEMENT(GAME_TRACKING_NAME)};

#undef GAME_TRACKING_NAME

// Stops the build when the placement list changes and kPlacementCount does not.
static_assert(kPlacement.size() == kPlacementCount);

}  // namespace

std::string_view ToName(EResourceType v) { return Lookup(kResourceType, v); }
std::string_view ToName(EResourceName v) { return Lookup(kResourceName, v); }
std::string_view ToName(EResourceReason v) { return Lookup(kResourceReason, v); }
std::string_view ToName(EPlayType v) { return Lookup(kPlayType, v); }
std::string_view ToName(ELevelResult v) { return Lookup(kLevelResult, v); }
std::string_view ToName(ELevelLoseBy v) { return Lookup(kLevelLoseBy, v); }
std::string_view ToName(EIapShowType v) { return Lookup(kIapShowType, v); }
std::string_view ToName(EAdEndType v) { return Lookup(kAdEndType, v); }
std::string_view ToName(ELoadType v) { return Lookup(kLoadType, v); }
std::string_view ToName(EAdShowType v) { return Lookup(kAdShowType, v); }
std::string_view ToName(EAdPlatform v) { return Lookup(kAdPlatform, v); }
std::string_view ToName(EFeatureName v) { return Lookup(kFeatureName, v); }
std::string_view ToName(EFeatureCloseType v) { return Lookup(kFeatureCloseType, v); }
std::string_view ToName(EPlacement v) { return Lookup(kPlacement, v); }

}  // namespace game
