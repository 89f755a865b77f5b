/*
 * Declares the analytics vocabularies as macro lists and expands each into a scoped enum, with
 * ToName overloads that give the text for a value. A list applies the macro it receives to each of
 * its names: here that emits enumerators, and the implementation file passes a quoting macro to
 * the same lists, which keeps numbers and names in step. Values follow list position, so inserting
 * or reordering names renumbers the ones after them, while renaming changes the reported text. The
 * aliases below the struct let callers drop the TrackingEnum prefix.
 */
#pragma once
// The analytics vocabularies. Every report sends a member's name as text, exactly as spelled here
// (a few names carry historical misspellings that the reports depend on).
#include <cstdint>
#include <string_view>

namespace game {

// Appending keeps existing numbers: currency stays 0, item 1 and booster 2 when a fourth name
// follows them.
#define GAME_TRACKING_E_RESOURCE_TYPE(X) X(currency) X(item) X(booster)
// Runs from coin = 0 to skin_brick = 13. Each backslash must end its line, and a // comment inside
// the list would swallow the names after it, because lines are joined before comments are removed.
#define GAME_TRACKING_E_RESOURCE_NAME(X)                                                                         \
  X(coin) X(heart) X(bomb) X(time) X(swap) X(heart_immortal) X(star) X(piece) X(hint_tool) X(get_puzzle_tool) \
  X(show_background_tool) X(display_number_tool) X(skin_king) X(skin_brick)
// Entries become enumerators, so each must be a valid identifier and not a keyword; a plain
// "default" could not stand here.
#define GAME_TRACKING_E_RESOURCE_REASON(X) X(reward) X(exchange) X(purchase) X(use) X(watch_ads) X(default_value) X(free)
#define GAME_TRACKING_E_PLAY_TYPE(X) X(home) X(win_continue) X(restart)
#define GAME_TRACKING_E_LEVEL_RESULT(X) X(win) X(lose) X(quit) X(exit) X(replay) X(tutorial)
#define GAME_TRACKING_E_LEVEL_LOSE_BY(X) X(out_of_time)
#define GAME_TRACKING_E_IAP_SHOW_TYPE(X) X(shop) X(pack)
// quit is 0 here but 2 among the level results. Scoped enums let both exist and keep one from
// being passed as the other without a cast.
#define GAME_TRACKING_E_AD_END_TYPE(X) X(quit) X(done)
// fail comes first, so a zero-initialized value reads as a failure, not a success.
#define GAME_TRACKING_E_LOAD_TYPE(X) X(fail) X(success)
#define GAME_TRACKING_E_AD_SHOW_TYPE(X) X(fail) X(success)
#define GAME_TRACKING_E_AD_PLATFORM(X) X(max) X(admob)
// none comes first, so a zero-initialized value reports the text "none" and not an empty string.
// The close types and placements below follow the same pattern.
#define GAME_TRACKING_E_FEATURE_NAME(X) X(none) X(building) X(jigsaw) X(noel) X(blossom) X(daily_mission)
#define GAME_TRACKING_E_FEATURE_CLOSE_TYPE(X) X(none) X(play_level) X(go_to_mission)
// A name added or removed here needs the same change to kPlacementCount at the end of this header,
// or the implementation file's static assertion fails. The numbers run from none = 0 to
// home_world_cup_pack_button = 78.
#define GAME_TRACKING_E_PLACEMENT(X)                                                                              \
  X(none) X(app_open) X(win_popup) X(get_more_heart_popup) X(start_button_in_menu) X(replay_button_in_gameplay)   \
  X(replay_button_in_lose_popup) X(plus_coin_button) X(plus_heart_button) X(gameplay) X(buy_booster_popup)        \
  X(out_of_time_popup) X(debug_popup) X(shop) X(menu) X(building) X(unlocked_building) X(begin_reward)            \
  X(level_bonus_popup) X(rank_reward_popup) X(coin_buy_booster_popup) X(ads_buy_booster_popup) X(win_extra_reward) \
  X(home_remove_ad_button) X(home_starter_pack_button) X(home_shop) X(tool_background_jigsaw_button)              \
  X(tool_hint_jigsaw_button) X(tool_more_piece_jigsaw_button) X(tool_number_jigsaw_button) X(remove_ad_popup)     \
  X(stater_pack_popup) X(battle_pass_popup) X(battle_pass_active_popup)                                          \
  X(button_active_in_battle_pass_active_popup) X(button_ultimate_active_in_battle_pass_active_popup)              \
  X(bonus_bank_in_battle_pass_popup) X(piggy_bank_popup) X(noel_shop_popup) X(skin_popup) X(noel_mission_popup)   \
  X(noel_iap_popup) X(button_in_noel_mission_popup) X(button_in_noel_shop_popup) X(button_in_menu) X(fb_button)   \
  X(king_skin_popup) X(brick_skin_popup) X(gift_code_popup) X(diamond_hunt_process) X(continue_popup)             \
  X(blossom_quest_complete_popup) X(home_new_year_pack_button) X(new_year_pack_popup) X(win_new_year_pack_button) \
  X(win_starter__pack_button) X(win_remove_ad_button) X(endless_adventure_popup) X(valentine_popup)               \
  X(home_valentine_button) X(daily_calender_challenge_popup) X(inter_level_win) X(reward_level_booster)           \
  X(ad_revive_booster) X(ucoin_revive_booster) X(ucoin_buy_heart_button) X(ad_buy_heart_button) X(tut_booster)    \
  X(reward_revive) X(tut_coin) X(buy_revive_offer_keep_up_offer) X(home_remove_ad_popup)                         \
  X(home_starter_pack_popup) X(daily_mission_popup) X(weekly_daily_mission_popup) X(battle_pass_finish_popup)     \
  X(iap_batle_pass_in_shop) X(world_cup_pack_popup) X(home_world_cup_pack_button)

// Emits one enumerator and a comma; C++ accepts the comma left after the last one. The helper is
// undefined after the struct, while the lists stay defined because the implementation file expands
// them again.
#define GAME_TRACKING_MEMBER(name) name,

/// The analytics value sets; members count from 0 in the order listed.
struct TrackingEnum {
  // Expands to { currency, item, booster, }. The fixed int32_t base lets the enum hold any 32-bit
  // number, so casting one beyond the list is well defined and ends in ToName's range check.
  enum class EResourceType : int32_t { GAME_TRACKING_E_RESOURCE_TYPE(GAME_TRACKING_MEMBER) };
  enum class EResourceName : int32_t { GAME_TRACKING_E_RESOURCE_NAME(GAME_TRACKING_MEMBER) };
  enum class EResourceReason : int32_t { GAME_TRACKING_E_RESOURCE_REASON(GAME_TRACKING_MEMBER) };
  enum class EPlayType : int32_t { GAME_TRACKING_E_PLAY_TYPE(GAME_TRACKING_MEMBER) };
  enum class ELevelResult : int32_t { GAME_TRACKING_E_LEVEL_RESULT(GAME_TRACKING_MEMBER) };
  enum class ELevelLoseBy : int32_t { GAME_TRACKING_E_LEVEL_LOSE_BY(GAME_TRACKING_MEMBER) };
  enum class EIapShowType : int32_t { GAME_TRACKING_E_IAP_SHOW_TYPE(GAME_TRACKING_MEMBER) };
  enum class EAdEndType : int32_t { GAME_TRACKING_E_AD_END_TYPE(GAME_TRACKING_MEMBER) };
  enum class ELoadType : int32_t { GAME_TRACKING_E_LOAD_TYPE(GAME_TRACKING_MEMBER) };
  enum class EAdShowType : int32_t { GAME_TRACKING_E_AD_SHOW_TYPE(GAME_TRACKING_MEMBER) };
  enum class EAdPlatform : int32_t { GAME_TRACKING_E_AD_PLATFORM(GAME_TRACKING_MEMBER) };
  enum class EFeatureName : int32_t { GAME_TRACKING_E_FEATURE_NAME(GAME_TRACKING_MEMBER) };
  enum class EFeatureCloseType : int32_t { GAME_TRACKING_E_FEATURE_CLOSE_TYPE(GAME_TRACKING_MEMBER) };
  /// Where a report, an ad or an offer comes from (79 members, 0 to 78).
  enum class EPlacement : int32_t { GAME_TRACKING_E_PLACEMENT(GAME_TRACKING_MEMBER) };
};

#undef GAME_TRACKING_MEMBER

using EResourceType = TrackingEnum::EResourceType;
using EResourceName = TrackingEnum::EResourceName;
using EResourceReason = TrackingEnum::EResourceReason;
using EPlayType = TrackingEnum::EPlayType;
using ELevelResult = TrackingEnum::ELevelResult;
using ELevelLoseBy = TrackingEnum::ELevelLoseBy;
using EIapShowType = TrackingEnum::EIapShowType;
using EAdEndType = TrackingEnum::EAdEndType;
using ELoadType = TrackingEnum::ELoadType;
using EAdShowType = TrackingEnum::EAdShowType;
using EAdPlatform = TrackingEnum::EAdPlatform;
using EFeatureName = TrackingEnum::EFeatureName;
using EFeatureCloseType = TrackingEnum::EFeatureCloseType;
using EPlacement = TrackingEnum::EPlacement;

/// The member's name as reports send it; an out-of-range value gives "".
std::string_view ToName(EResourceType v);
std::string_view ToName(EResourceName v);
std::string_view ToName(EResourceReason v);
std::string_view ToName(EPlayType v);
std::string_view ToName(ELevelResult v);
std::string_view ToName(ELevelLoseBy v);
// The argument's enum type selects the table, so a raw integer must be cast to the right enum
// first. For example, "shop" is value 0 as an EIapShowType but 13 as an EPlacement.
std::string_view ToName(EIapShowType v);
std::string_view ToName(EAdEndType v);
std::string_view ToName(ELoadType v);
std::string_view ToName(EAdShowType v);
std::string_view ToName(EAdPlatform v);
std::string_view ToName(EFeatureName v);
std::string_view ToName(EFeatureCloseType v);
std::string_view ToName(EPlacement v);

/// Number of members of EPlacement.
inline constexpr int32_t kPlacementCount = 79;

}  // namespace game
