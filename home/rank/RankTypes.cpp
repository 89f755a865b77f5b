// Registers the rank boards' types: the boards, their rows and list views, the rank screen and its
// popups, the weekly counts, the offline weekly league and its manager.
#include "engine/reflect/Registry.h"
#include "home/rank/RankBoards.h"
#include "home/rank/RankScreens.h"
#include "home/rank/WeeklyData.h"
#include "home/rank/WeeklyPlayers.h"

namespace game {

// Fills the registry it is handed in three groups: enums with a text name per value, then data
// assets, then scene components. Each text repeats the C++ identifier by hand, so renaming a class
// or an enumerator here leaves the registered name as it was until the string is edited too.
// Nothing is kept between calls; the registry holds the result.
void RegisterHomeRankTypes(engine::Registry& r) {
  r.Enum<EPlayerBotType>({{"easy", EPlayerBotType::easy},
                          {"normal", EPlayerBotType::normal},
                          {"hard", EPlayerBotType::hard},
                          {"very_hard", EPlayerBotType::very_hard}});
  r.Enum<EPlayerBotNameType>({{"only_first_name", EPlayerBotNameType::only_first_name},
                              {"full_name", EPlayerBotNameType::full_name},
                              {"first_name_number", EPlayerBotNameType::first_name_number},
                              {"nick_name", EPlayerBotNameType::nick_name}});
  r.Enum<ELeaderboardTab>(
      {{"AllTime", ELeaderboardTab::AllTime}, {"Weekly", ELeaderboardTab::Weekly}, {"League", ELeaderboardTab::League}});
  r.Asset<PlayerBotConfig>("PlayerBotConfig");
  r.Asset<PlayerBotNameConfig>("PlayerBotNameConfig");
  r.Asset<WeeklyPlayersData>("WeeklyPlayersData");
  r.Asset<WeeklyData>("WeeklyData");
  r.Asset<RankRewardData>("RankRewardData");
  // The base count and the two classes derived from it are registered separately. They differ in
  // RollOver, and RankManager refers to its weekly counts through the base type.
  r.Asset<WeeklyScoreVariable>("WeeklyScoreVariable");
  r.Asset<OnlineWeeklyScore>("OnlineWeeklyScore");
  r.Asset<LeagueWeeklyScore>("LeagueWeeklyScore");
  r.Component<WeeklyRankBotManager>("WeeklyRankBotManager");
  r.Component<PlayerBot>("PlayerBot");
  r.Component<RankElementUI>("RankElementUI");
  r.Component<RankUIViewBase>("RankUIViewBase");
  r.Component<RankBoardUIBase>("RankBoardUIBase");
  r.Component<RankUIScrollView>("RankUIScrollView");
  r.Component<RankUIPageView>("RankUIPageView");
  r.Component<AllTimeRankBoardUI>("AllTimeRankBoardUI");
  r.Component<WeeklyRankBoardUI>("WeeklyRankBoardUI");
  r.Component<WeeklyRankBoardLocalUI>("WeeklyRankBoardLocalUI");
  // Registered as a component in its own right despite the name: RankPopup and RankView both point
  // to one through their rankUI field.
  r.Component<RankUIBase>("RankUIBase");
  r.Component<RankButton>("RankButton");
  r.Component<RankPopup>("RankPopup");
  r.Component<RankView>("RankView");
  r.Component<RankRewardPopup>("RankRewardPopup");
  r.Component<RankRewardUI>("RankRewardUI");
  r.Component<RankManager>("RankManager");
}

}  // namespace game
